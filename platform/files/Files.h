#pragma once
// The file functions the program uses, on names relative to the working directory.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <limits>
#include <stdexcept>

namespace platform {

// A file that could not be opened, read or written; the callers report it in their own words.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString &message);
};

// True for anything of that name but a directory (a link counts by what it points to).
bool FileExists(const QString &name);

// The whole file. Only regular files are read: a FIFO or a device would block, so it fails, as
// does a file larger than `largest` bytes.
QByteArray ReadWholeFile(const QString &name, qint64 largest = std::numeric_limits<qint64>::max());

// Adds bytes at the end, creating the file when missing. A failed append cuts the file back to
// its old length, or removes it when this call created it, so no partial record stays.
void AppendToFile(const QString &name, QByteArrayView bytes);

// Replaces the content atomically: the old file stays whole until the new one is complete, and
// the new one keeps the old one's permissions. A read-only file is refused.
void ReplaceFile(const QString &name, QByteArrayView bytes);

// Replaces the content as ReplaceFile does, through a temporary file beside the file (beside
// its target, for a link) that is hidden and named ".<file name>.<tag>-" and six letters or
// digits: a name no user would choose, so that RemoveUnfinishedReplacements can clear what a
// killed replacement left and touch nothing a user keeps there. The temporary file is flushed
// to disk before it is renamed over the file.
void ReplaceFileThroughHidden(const QString &name, QByteArrayView bytes, QStringView tag);

// Removes the temporary files of ReplaceFileThroughHidden(name, …, tag) found beside the file.
// Only for a caller that knows no such replacement is under way (it holds the writers' lock).
void RemoveUnfinishedReplacements(const QString &name, QStringView tag);

// Regular, non-hidden files of the working directory whose names match the wildcard.
QStringList ListFiles(const QString &wildcard);

bool DeleteFile(const QString &name);

} // namespace platform
