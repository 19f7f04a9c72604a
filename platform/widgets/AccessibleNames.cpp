#include "platform/widgets/AccessibleNames.h"

#include <QAbstractButton>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

namespace platform {

namespace {

bool hasTextOfItsOwn(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->pixmap().isNull() && !label->movie();
    if (const auto *toolButton = qobject_cast<const QToolButton *>(control))
        if (toolButton->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return false;
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return !button->text().isEmpty();
    return false;
}

} // namespace

void NameControlsByHints(QWidget *window)
{
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        const QString hint = control->toolTip();
        if (hint.isEmpty())
            continue;
        if (control->accessibleDescription().isEmpty())
            control->setAccessibleDescription(hint);
        if (control->accessibleName().isEmpty() && !hasTextOfItsOwn(control))
            control->setAccessibleName(hint);
    }
}

} // namespace platform
