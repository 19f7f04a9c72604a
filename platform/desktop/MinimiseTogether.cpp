#include "platform/desktop/MinimiseTogether.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>
#include <algorithm>

namespace platform {

namespace {

bool anyMinimised()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget *window) { return window->isVisible() && window->isMinimized(); });
}

// Answers only what the window manager did (a spontaneous change): the program's own minimising
// and restoring of the other windows must not answer itself, nor the manager's own handling of
// a dialog along with the window it belongs to.
class MinimiseTogether : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::WindowStateChange || !event->spontaneous())
            return false;
        auto *window = qobject_cast<QWidget *>(object);
        QWidget *modal = QApplication::activeModalWidget();
        if (!window || !window->isWindow() || !modal)
            return false;
        const bool wasMinimised = static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized;
        const bool minimised = window->isMinimized();
        // After the window has taken its new state.
        if (minimised && !wasMinimised && window == modal)
            QTimer::singleShot(0, this, [] { MinimizeApplication(); });
        else if (!minimised && wasMinimised)
            QTimer::singleShot(0, this, [] {
                QWidget *onTop = QApplication::activeModalWidget();
                if (onTop && anyMinimised())
                    RestoreApplication(onTop);
            });
        return false;
    }
};

} // namespace

void InstallMinimiseTogether()
{
    qApp->installEventFilter(new MinimiseTogether(qApp));
}

void MinimizeApplication()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->isVisible() && !window->isMinimized())
            window->showMinimized();
}

void RestoreApplication(QWidget *onTop)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->isVisible() && window->isMinimized())
            window->showNormal();
    onTop->raise();
    onTop->activateWindow();
}

} // namespace platform
