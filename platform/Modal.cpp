#include "platform/Modal.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>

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
    window->show();
    if (window->isVisible())
        loop.exec();
    if (guarded) {
        guarded->removeEventFilter(&watcher);
        guarded->setWindowModality(before);
    }
}

} // namespace platform
