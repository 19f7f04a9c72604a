#include "tests/support/WhenShown.h"

WhenShown::WhenShown(std::function<QWidget *()> window, std::function<void()> action)
    : m_window(std::move(window)), m_action(std::move(action))
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        QWidget *shown = m_window();
        if (!shown || !shown->isVisible())
            return;
        m_timer.stop();
        m_happened = true;
        m_action();
    });
    m_timer.start();
}
