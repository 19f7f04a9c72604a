#pragma once
// The file functions the program uses, on names relative to the working directory.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

class QLockFile;

namespace platform {

// A file that could not be opened, read or written; the callers report it in their own words.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString &message);
};

// True for anything of that name but a directory (a link counts by what it points to).
bool fileExists(const QString &name);

// The whole file. Only regular files are read: a FIFO or a device would block, so it fails.
QByteArray readWholeFile(const QString &name);

// Adds bytes at the end, creating the file when missing. A failed append cuts the file back to
// its old length, or removes it when this call created it, so no partial record stays.
void appendToFile(const QString &name, QByteArrayView bytes);

// Replaces the content atomically: the old file stays whole until the new one is complete, and
// the new one keeps the old one's permissions. A read-only file is refused.
void replaceFile(const QString &name, QByteArrayView bytes);

// Regular, non-hidden files of the working directory whose names match the wildcard.
QStringList listFiles(const QString &wildcard);

bool deleteFile(const QString &name);

// A lock file left empty by a writer killed just as it made it names no process to ask about:
// it is taken over once this old (Qt waits 30 s), well past the time any write under a lock takes.
inline constexpr int staleLockMs = 5000;

// Writers of the working directory's files take this lock, so that two running instances never
// interleave their writes. The lock is on the folder, not the file: a rename replaces a file
// under a lock taken on it.
class FolderLock {
public:
    FolderLock(); // throws FileError when the lock cannot be had in reasonable time
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace platform
