/*
 * Minimises and restores the program's windows as one while a modal window is open. A filter on
 * the whole application watches window state changes: minimising the active modal window calls
 * MinimizeApplication, and a window coming back from minimised calls RestoreApplication. The
 * filter lets the events through, and does its work from a timer once they are handled.
 */
#include "platform/MinimiseTogether.h"

#include "platform/Application.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace platform {

namespace {

class MinimiseTogether : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::WindowStateChange)
            return false;
        auto *window = qobject_cast<QWidget *>(object);
        QWidget *modal = QApplication::activeModalWidget();
        if (!window || !window->isWindow() || !modal)
            return false;
        const bool wasMinimised = static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized;
        const bool minimised = window->isMinimized();
        // After the window has taken its new state; the others' changes come back through here.
        if (minimised && !wasMinimised && window == modal)
            QTimer::singleShot(0, this, [] { MinimizeApplication(); });
        else if (!minimised && wasMinimised)
            QTimer::singleShot(0, this, [] {
                // Asked again, since the modal window may have closed before the timer fired.
                if (QWidget *onTop = QApplication::activeModalWidget())
                    RestoreApplication(onTop);
            });
        return false;
    }
};

} // namespace

void InstallMinimiseTogether()
{
    // Needs an existing QApplication, which owns the filter. Call it once, as a second call would
    // add a second filter.
    qApp->installEventFilter(new MinimiseTogether(qApp));
}

void RestoreApplication(QWidget *onTop)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Windows already restored are passed over, so the state changes made here, which reach the
    // filter again, find nothing left to restore.
    for (QWidget *window : windows)
        if (window->isVisible() && window->isMinimized())
            window->showNormal();
    // Comes last, so that the modal window ends above those just shown.
    onTop->raise();
    onTop->activateWindow();
}

} // namespace platform
