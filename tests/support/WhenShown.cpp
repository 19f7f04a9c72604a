#include "tests/support/WhenShown.h"

#include <QApplication>

WhenShown::WhenShown(QWidget *window, std::function<void()> steps)
    : WhenShown([guarded = QPointer<QWidget>(window)]() -> QWidget * { return guarded; }, std::move(steps))
{
}

WhenShown::WhenShown(std::function<QWidget *()> window, std::function<void()> steps)
    : m_window(std::move(window)), m_steps(std::move(steps))
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &WhenShown::poll);
    m_timer.start();
}

void WhenShown::poll()
{
    QWidget *window = m_window();
    if (!window || !window->isVisible() || QApplication::activeModalWidget() != window)
        return;
    m_timer.stop();
    m_ran = true;
    m_steps();
}
