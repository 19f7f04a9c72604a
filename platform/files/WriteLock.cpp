#include "platform/files/WriteLock.h"

#include "platform/files/Files.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <cstdlib>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr int lockWaitMs = 10000;
constexpr int attemptMs = 500;

// To take over a stale lock, Qt first takes a lock of its own beside it, "<lock>.rmlock". A writer
// killed just as it made that one leaves it empty, and a synced folder brings another machine's,
// whose process Qt cannot ask about; Qt counts either stale only after 30 s: every write would
// fail for that long. Held only for the moment of a takeover, one as old as a stale lock belongs
// to nobody; as young, by the other machine's clock, is as old by ours.
void removeAbandonedTakeoverLock(const QString &lockFile)
{
    const QFileInfo takeover(lockFile + QStringLiteral(".rmlock"));
    if (takeover.exists() && std::abs(takeover.lastModified().msecsTo(QDateTime::currentDateTime())) > staleLockMs)
        QFile::remove(takeover.filePath());
}
// QLockFile tells no errno; making the lock file by hand once more does, as it would have failed.
FileError unmadeLock(const QString &lockFile)
{
    const QByteArray path = QFile::encodeName(lockFile);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    int error = errno;
    if (fd >= 0) {
        // made this time: what failed before was writing into it, as on a full disk
        ::close(fd);
        ::unlink(path.constData());
        error = ENOSPC;
    }
    return FileError(lockFile + QStringLiteral(": ") + qt_error_string(error), FileError::Cause::System, error);
}
} // namespace

WriteLock::WriteLock(const QString &lockFile) : m_lock(std::make_unique<QLockFile>(lockFile))
{
    m_lock->setStaleLockTime(staleLockMs);
    const QDeadlineTimer deadline(lockWaitMs);
    while (!m_lock->tryLock(std::min<qint64>(attemptMs, deadline.remainingTime()))) {
        // Only another writer's lock is worth the wait: a folder that takes no new file (read-only,
        // full, gone) says so at once, and waiting would not change it.
        if (m_lock->error() != QLockFile::LockFailedError)
            throw unmadeLock(lockFile);
        if (deadline.hasExpired())
            throw FileError(lockFile + QStringLiteral(": locked by another writer"), FileError::Cause::LockHeld);
        removeAbandonedTakeoverLock(lockFile);
    }
}

WriteLock::~WriteLock() = default;

} // namespace platform
