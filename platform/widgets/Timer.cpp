/*
 * Wraps a QTimer and passes its timeout on as its own signal, with an interval of one second until
 * another is set.
 */
#include "platform/widgets/Timer.h"

namespace platform {

namespace {
constexpr int defaultIntervalMs = 1000;
}

Timer::Timer(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(defaultIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &Timer::timeout);
}

void Timer::setInterval(int milliseconds)
{
    m_timer.setInterval(milliseconds);
}

void Timer::setEnabled(bool enabled)
{
    if (!enabled)
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
}

} // namespace platform
