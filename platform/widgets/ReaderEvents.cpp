#include "platform/widgets/ReaderEvents.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace platform {

// A window's line to be said: no size, no focus, no mouse; a notification to a reader, named by
// the line.
class SpokenLine : public QWidget {
    Q_OBJECT
public:
    explicit SpokenLine(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("SpokenLine"));
        setFixedSize(0, 0);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
};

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

// Qt's own readers come first for the classes they know, a plain widget among them: the line is
// a class of its own.
QAccessibleInterface *spokenLineReader(const QString &className, QObject *object)
{
    if (className != QLatin1String(SpokenLine::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<SpokenLine *>(object), QAccessible::Notification);
}

SpokenLine *spokenLineOf(QWidget *window)
{
    if (auto *line = window->findChild<SpokenLine *>(QStringLiteral("SpokenLine"), Qt::FindDirectChildrenOnly))
        return line;
    auto *line = new SpokenLine(window);
    // With a reader on, Qt may have made the line's reader while the line was still a plain
    // widget being made: that one goes, and the next is made as a notification's.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(line);
    if (made && made->role() != QAccessible::Notification)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    return line;
}

// Before main(), so before any line is made.
const bool spokenLineReaderInstalled = [] {
    QAccessible::installFactory(spokenLineReader);
    return true;
}();

} // namespace

void SayOf(QWidget *control, const QString &line)
{
    Q_UNUSED(spokenLineReaderInstalled);
    SpokenLine *spoken = spokenLineOf(control->window());
    spoken->hide();
    spoken->setAccessibleName(line);
    // Coming into sight, it is said.
    spoken->show();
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

#include "ReaderEvents.moc"
