/*
 * Turns inotify events into one Qt signal. A socket notifier wakes the object when its inotify
 * descriptor has something to read; namesShownFile drains the descriptor, and changed() goes out
 * if a visible name was among the events.
 */
#include "platform/files/FolderWatch.h"

#include <QFile>
#include <QSocketNotifier>

#include <sys/inotify.h>
#include <utility>
#include <unistd.h>

namespace platform {

namespace {
constexpr uint32_t anyChange = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM;
}

FolderWatch::FolderWatch(QObject *parent) : QObject(parent), m_events(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    auto *ready = new QSocketNotifier(m_events, QSocketNotifier::Read, this);
    connect(ready, &QSocketNotifier::activated, this, [this] {
        if (namesShownFile())
            emit changed();
    });
}

FolderWatch::~FolderWatch()
{
    close(m_events);
}

bool FolderWatch::watch(const QString &folder)
{
    const int watch = inotify_add_watch(m_events, QFile::encodeName(folder).constData(), anyChange | IN_ONLYDIR);
    // Watching the same folder again returns the same number, which is kept once.
    if (watch >= 0 && !m_watches.contains(watch))
        m_watches << watch;
    return watch >= 0;
}

void FolderWatch::unwatchAll()
{
    for (const int watch : std::exchange(m_watches, {}))
        inotify_rm_watch(m_events, watch);
    namesShownFile(); // what was told before is no longer asked for
}

// Reads every event waiting; true when one names a file that is not hidden.
bool FolderWatch::namesShownFile()
{
    alignas(inotify_event) char events[8192];
    bool shown = false;
    // Reads until nothing is left, so the notifier does not fire again for the same events; the
    // descriptor is non-blocking, so the last read fails instead of waiting.
    for (ssize_t length; (length = read(m_events, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(events + at);
            shown = shown || (event->len > 0 && event->name[0] != '.');
            // Events differ in size: `len` counts the name with its padding.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    return shown;
}

} // namespace platform
