/*
 * Holds a lock file while the object lives; the constructor waits up to 10 s, then throws
 * FileError.
 */
#include "platform/WriteLock.h"

#include "platform/Files.h"

#include <QLockFile>

namespace platform {

namespace {
// Above staleLockMs, so an abandoned empty lock file can be taken over within the wait.
constexpr int lockWaitMs = 10000;
}

WriteLock::WriteLock(const QString &lockFile) : m_lock(std::make_unique<QLockFile>(lockFile))
{
    m_lock->setStaleLockTime(staleLockMs);
    if (!m_lock->tryLock(lockWaitMs))
        throw FileError(lockFile + QStringLiteral(": locked by another writer"));
}

WriteLock::~WriteLock() = default;

} // namespace platform
