#include "platform/widgets/ReaderEvents.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace platform {

namespace {

void tellCurrentItem(QAbstractItemView *view)
{
    if (!view->hasFocus() || !view->currentIndex().isValid())
        return;
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
    if (!list)
        return;
    // Qt's views are tables to a reader, a list one of one column; a view of the program's own
    // knows its focused child.
    const QModelIndex index = view->currentIndex();
    QAccessibleTableInterface *table = list->tableInterface();
    QAccessibleInterface *current = table ? table->cellAt(index.row(), index.column()) : list->focusChild();
    if (!current)
        return;
    QAccessibleEvent focus(current, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

class CurrentItemOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt tells of the view's own focus after this event: the item's is told after that.
        if (event->type() == QEvent::FocusIn && QAccessible::isActive()) {
            QPointer view(static_cast<QAbstractItemView *>(watched));
            QTimer::singleShot(0, view, [view] { tellCurrentItem(view); });
        }
        return false;
    }
};

} // namespace

// Qt tells of the description each time it is set, changed or not.
void SayOf(QWidget *control, const QString &line)
{
    control->setAccessibleDescription(line);
}

void Describe(QWidget *control, const QString &line)
{
    if (control->accessibleDescription() != line)
        control->setAccessibleDescription(line);
}

void TellCurrentItemOnFocus(QAbstractItemView *view)
{
    view->installEventFilter(new CurrentItemOnFocus(view));
}

} // namespace platform
