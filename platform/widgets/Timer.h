#pragma once
// A timer that is switched on and off like a flag: switching on a timer that already runs
// leaves its countdown alone (QTimer::start() would begin it again).
#include <QObject>
#include <QTimer>

namespace platform {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);

    int interval() const { return m_timer.interval(); }
    void setInterval(int milliseconds); // a running timer starts its new interval afresh
    bool isEnabled() const { return m_timer.isActive(); }
    int remainingTime() const { return m_timer.remainingTime(); } // milliseconds to go; -1 when off
    void setEnabled(bool enabled);

signals:
    void timeout();

private:
    QTimer m_timer;
};

} // namespace platform
