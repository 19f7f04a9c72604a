#pragma once
// The wall clock as a program that waits for moments of the day needs it: the time now in the
// user's time zone, and one wake at a moment of that clock. The wait follows the wall clock, not
// the time the machine was awake: a moment that passed while the machine slept wakes the program
// as soon as it resumes. A change of the clock or of the time zone wakes it too, so that it works
// out its moments anew.
#include <QDateTime>
#include <QObject>
#include <QTimeZone>
#include <memory>

namespace platform {

class WallClock : public QObject {
    Q_OBJECT
public:
    explicit WallClock(QObject *parent = nullptr);
    ~WallClock() override;

    QTimeZone zone() const;
    // Now, in zone().
    QDateTime now() const;
    // Wakes once at `moment`, or at once when it has passed; a later call replaces the wait, and
    // an invalid moment waits for nothing.
    void wakeAt(const QDateTime &moment);

signals:
    // The moment came, or the clock or the time zone was set: the time is to be read anew.
    void woke();

private:
    struct Waiting;
    std::unique_ptr<Waiting> m_waiting;
};

} // namespace platform
