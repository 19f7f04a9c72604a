#include "platform/widgets/AccessibleNames.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QString>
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
    // A label of the program's own: it takes no focus and shows the text it holds.
    if (control->focusPolicy() == Qt::NoFocus)
        return !control->property("text").toString().isEmpty();
    return false;
}

QSet<QString> &classesReadAsWindows()
{
    static QSet<QString> classes;
    return classes;
}

QAccessibleInterface *windowReader(const QString &className, QObject *object)
{
    if (!classesReadAsWindows().contains(className) || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
}

} // namespace

void ReadAsWindow(QWidget *window)
{
    // Qt asks the factories for the most derived class first: the window's own class name is
    // found here before Qt's reader for a plain widget is made.
    static const bool installed = [] {
        QAccessible::installFactory(windowReader);
        return true;
    }();
    Q_UNUSED(installed);
    classesReadAsWindows().insert(QString::fromLatin1(window->metaObject()->className()));
    // With a reader on, Qt may have made the window's reader while the window was still a plain
    // widget being made: that one goes, and the next is made as a window's.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(window);
    if (made && made->role() != QAccessible::Window)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void NameControlsByHints(QWidget *window)
{
    // Qt names a menu by its window title, which a drop-down menu never has: a reader entering
    // it would say its first item and not the menu's name.
    for (QMenu *menu : window->findChildren<QMenu *>()) {
        if (menu->accessibleName().isEmpty() && !menu->title().isEmpty())
            menu->setAccessibleName(WithoutMnemonics(menu->title()));
    }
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

QString WithoutMnemonics(const QString &text)
{
    QString said;
    said.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A line break is no key: an "&" before one stays, as it shows.
        if (text[i] == u'&' && i + 1 < text.size() && text[i + 1] != u'\n')
            ++i;
        said += text[i];
    }
    return said;
}

} // namespace platform
