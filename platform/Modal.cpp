#include "platform/Modal.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWindow>

namespace platform {

namespace {

class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop &loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop.quit();
        return false;
    }

private:
    QEventLoop &m_loop;
};

// A window opened from another stays above it and gets no task-bar entry of its own.
void makeTransientForOpener(QWidget *window)
{
    QWidget *opener = QApplication::activeModalWidget();
    if (!opener)
        opener = QApplication::activeWindow();
    if (!opener || opener->window() == window || !opener->window()->isVisible())
        return;
    window->winId(); // creates the native window, so that it has a handle
    window->windowHandle()->setTransientParent(opener->window()->windowHandle());
}

} // namespace

void ShowModal(QWidget *window)
{
    QEventLoop loop;
    HideWatcher watcher(loop);
    QPointer<QWidget> guarded(window);
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    const Qt::WindowModality before = window->windowModality();
    window->setWindowModality(Qt::ApplicationModal);
    makeTransientForOpener(window);
    window->show();
    if (window->isVisible())
        loop.exec();
    if (guarded) {
        guarded->removeEventFilter(&watcher);
        guarded->setWindowModality(before);
    }
}

} // namespace platform
