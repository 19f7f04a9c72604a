#include "platform/widgets/Modal.h"

#include "platform/widgets/Opener.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWindow>

namespace platform {

namespace {

// Ends the modal showing when the program or the user closes the window. A window manager's
// minimise reaches the window as a spontaneous hide: the window is still open, so it goes on.
class CloseWatcher : public QObject {
public:
    explicit CloseWatcher(QEventLoop &loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous())
            m_loop.quit();
        return false;
    }

private:
    QEventLoop &m_loop;
};

// A window opened from another stays above it and gets no task-bar entry of its own.
void makeTransientFor(QWidget *window, QWidget *opener)
{
    window->winId(); // creates the native window, so that it has a handle
    window->windowHandle()->setTransientParent(opener ? opener->windowHandle() : nullptr);
}

} // namespace

void ShowModal(QWidget *window)
{
    const FocusReturn focusReturn(window);
    QEventLoop loop;
    CloseWatcher watcher(loop);
    QPointer<QWidget> guarded(window);
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    const Qt::WindowModality before = window->windowModality();
    window->setWindowModality(Qt::ApplicationModal);
    makeTransientFor(window, focusReturn.opener());
    window->show();
    window->raise();
    AskForFocus(window);
    if (window->isVisible())
        loop.exec();
    if (guarded) {
        guarded->removeEventFilter(&watcher);
        guarded->setWindowModality(before);
    }
}

} // namespace platform
