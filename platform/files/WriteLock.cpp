#include "platform/files/WriteLock.h"

#include "platform/files/Files.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>

namespace platform {

namespace {
constexpr int lockWaitMs = 10000;
constexpr int attemptMs = 500;

// To take over a stale lock, Qt first takes a lock of its own beside it, "<lock>.rmlock". A writer
// killed just as it made that one leaves it empty, and Qt counts it stale only after 30 s: every
// write would fail for that long. Held only for the moment of a takeover, an empty one as old as a
// stale lock belongs to nobody.
void removeAbandonedTakeoverLock(const QString &lockFile)
{
    const QFileInfo takeover(lockFile + QStringLiteral(".rmlock"));
    if (takeover.exists() && takeover.size() == 0
        && takeover.lastModified().msecsTo(QDateTime::currentDateTime()) > staleLockMs)
        QFile::remove(takeover.filePath());
}
} // namespace

WriteLock::WriteLock(const QString &lockFile) : m_lock(std::make_unique<QLockFile>(lockFile))
{
    m_lock->setStaleLockTime(staleLockMs);
    const QDeadlineTimer deadline(lockWaitMs);
    while (!m_lock->tryLock(std::min<qint64>(attemptMs, deadline.remainingTime()))) {
        if (deadline.hasExpired())
            throw FileError(lockFile + QStringLiteral(": locked by another writer"));
        removeAbandonedTakeoverLock(lockFile);
    }
}

WriteLock::~WriteLock() = default;

} // namespace platform
