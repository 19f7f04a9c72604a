#include "platform/widgets/Opener.h"

#include <QApplication>
#include <QEvent>

namespace platform {

QWidget *OpeningWindow()
{
    QWidget *opener = QApplication::activeModalWidget();
    if (!opener)
        opener = QApplication::activeWindow();
    if (!opener || !opener->window()->isVisible())
        return nullptr;
    return opener->window();
}

namespace {

// The window the program asked to be active, until it is.
class PendingFocus : public QObject {
public:
    void wait(QWidget *window)
    {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        window->installEventFilter(this);
    }

    QWidget *window() const { return m_window; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowActivate) {
            m_window->removeEventFilter(this);
            m_window = nullptr;
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

PendingFocus &pendingFocus()
{
    static PendingFocus *pending = new PendingFocus; // lives as long as the windows may
    return *pending;
}

} // namespace

FocusReturn::FocusReturn(const QWidget *opened) : m_opener(OpeningWindow())
{
    if (m_opener == opened)
        m_opener = nullptr;
}

FocusReturn::~FocusReturn()
{
    if (m_opener && m_opener->isVisible())
        AskForFocus(m_opener);
}

void AskForFocus(QWidget *window)
{
    if (!window->isActiveWindow())
        pendingFocus().wait(window);
    window->activateWindow();
}

QWidget *FocusAskedFor()
{
    return pendingFocus().window();
}

} // namespace platform
