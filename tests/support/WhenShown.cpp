#include "tests/support/WhenShown.h"

#include <QApplication>

WhenShown::WhenShown(QWidget *window, std::function<void()> steps) : m_window(window), m_steps(std::move(steps))
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &WhenShown::poll);
    m_timer.start();
}

void WhenShown::poll()
{
    if (!m_window || !m_window->isVisible() || QApplication::activeModalWidget() != m_window)
        return;
    m_timer.stop();
    m_ran = true;
    m_steps();
}
