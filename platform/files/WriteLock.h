#pragma once
// A lock file that writers of the same files hold in turn, so that two running processes never
// interleave their writes. The lock is a file of its own: a rename replaces a file under a lock
// taken on it.
#include <QString>
#include <memory>

class QLockFile;

namespace platform {

// A lock file left empty by a writer killed just as it made it names no process to ask about:
// it is taken over once this old (Qt waits 30 s), well past the time any write under a lock takes.
inline constexpr int staleLockMs = 5000;

class WriteLock {
public:
    // Waits a reasonable time for a lock another writer holds (Cause::LockHeld when it is not
    // let go); a lock that cannot be made at all fails at once with the system's reason.
    explicit WriteLock(const QString &lockFile);
    ~WriteLock();
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace platform
