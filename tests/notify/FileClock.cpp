// The wall clock of the service under test: the time is what the file named by
// DELOPLAN_TEST_CLOCK says ("2026-12-17T15:20:00 Europe/Moscow"), and stands still until the
// test writes another (a suspend, a clock or a zone set, the minutes going by, all alike). Each
// new time wakes the service, as the real clock's setting does; a moment passes only when the
// test moves the time past it. Linked in place of the real clock, so that no test waits for a
// real minute.
#include "platform/session/WallClock.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace platform {

struct WallClock::Waiting {
    QString file = qEnvironmentVariable("DELOPLAN_TEST_CLOCK");
    QFileSystemWatcher watcher;

    // The file holds the local time and the zone's name.
    std::pair<QDateTime, QTimeZone> read() const
    {
        QFile clock(file);
        if (!clock.open(QIODevice::ReadOnly))
            qFatal("no test clock in %s", qPrintable(file));
        const QString text = QString::fromUtf8(clock.readAll()).trimmed();
        const QTimeZone zone(text.section(u' ', 1).toUtf8());
        const QDateTime local = QDateTime::fromString(text.section(u' ', 0, 0), Qt::ISODate);
        return {QDateTime(local.date(), local.time(), zone), zone};
    }
};

WallClock::WallClock(QObject *parent) : QObject(parent), m_waiting(std::make_unique<Waiting>())
{
    // The test replaces the file by renaming a new one over it: the folder tells.
    m_waiting->watcher.addPath(QFileInfo(m_waiting->file).path());
    connect(&m_waiting->watcher, &QFileSystemWatcher::directoryChanged, this, &WallClock::woke);
}

WallClock::~WallClock() = default;

QTimeZone WallClock::zone() const
{
    return m_waiting->read().second;
}

QDateTime WallClock::now() const
{
    return m_waiting->read().first;
}

void WallClock::wakeAt(const QDateTime &moment)
{
    if (moment.isValid() && moment <= now())
        QTimer::singleShot(0, this, &WallClock::woke);
}

} // namespace platform
