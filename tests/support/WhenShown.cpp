#include "tests/support/WhenShown.h"

#include <QApplication>
#include <QTest>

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

void WhenShown::once(QWidget *window, std::function<void()> steps)
{
    auto *watcher = new WhenShown(window, std::move(steps));
    watcher->setParent(window);
    watcher->m_goesAfterwards = true;
}

void WhenShown::poll()
{
    QWidget *window = m_window();
    if (!window || !window->isVisible() || QApplication::activeModalWidget() != window)
        return;
    m_timer.stop();
    m_ran = true;
    if (QTest::qWaitForWindowExposed(window))
        m_steps();
    if (m_goesAfterwards)
        deleteLater();
}
