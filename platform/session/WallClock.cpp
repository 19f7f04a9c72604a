#include "platform/session/WallClock.h"

#include "platform/files/FolderWatch.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace platform {

namespace {
// Where the system keeps its time zone: /etc/localtime, a link replaced when the zone is set.
const QString zoneFolder = QStringLiteral("/etc");

// A wait with nothing to wait for still has to hear the clock being set, which only an armed
// timer does: it is armed for a moment that never comes.
constexpr std::int64_t neverSeconds = std::int64_t(1) << 40;
} // namespace

// A real-time timer that the kernel fires at a moment of the wall clock (whether the machine
// slept meanwhile or not) and cancels when the clock is set.
struct WallClock::Waiting {
    int timer = -1;
    std::int64_t seconds = neverSeconds;
    QSocketNotifier *timerReady = nullptr;

    void arm() const
    {
        itimerspec when{};
        when.it_value.tv_sec = time_t(seconds);
        timerfd_settime(timer, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr);
    }
};

WallClock::WallClock(QObject *parent) : QObject(parent), m_waiting(std::make_unique<Waiting>())
{
    m_waiting->timer = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    m_waiting->arm();
    m_waiting->timerReady = new QSocketNotifier(m_waiting->timer, QSocketNotifier::Read, this);
    connect(m_waiting->timerReady, &QSocketNotifier::activated, this, [this] {
        std::uint64_t expirations = 0;
        // ECANCELED: the clock was set, and the moment is still to be waited for. Once it has
        // come it is not waited for again.
        const bool clockSet = read(m_waiting->timer, &expirations, sizeof expirations) < 0;
        if (clockSet && errno != ECANCELED)
            return;
        if (!clockSet)
            m_waiting->seconds = neverSeconds;
        m_waiting->arm();
        emit woke();
    });
    // Any change there is taken for the zone's: they are rare, and a wake costs little.
    auto *zoneWatch = new FolderWatch(this);
    zoneWatch->watch(zoneFolder);
    connect(zoneWatch, &FolderWatch::changed, this, &WallClock::woke);
}

WallClock::~WallClock()
{
    close(m_waiting->timer);
}

QTimeZone WallClock::zone() const
{
    return QTimeZone::systemTimeZone();
}

QDateTime WallClock::now() const
{
    return QDateTime::currentDateTime().toTimeZone(zone());
}

void WallClock::wakeAt(const QDateTime &moment)
{
    m_waiting->seconds = moment.isValid() ? moment.toSecsSinceEpoch() : neverSeconds;
    m_waiting->arm();
}

} // namespace platform
