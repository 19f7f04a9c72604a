#pragma once
// The file functions the program uses, on names relative to the working directory.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>

namespace platform {

// A file that could not be opened, read or written; the callers report it in their own words,
// by what went wrong.
class FileError : public std::runtime_error {
public:
    enum class Cause {
        System,      // the system refused: systemError() tells why
        NotAFile,    // a FIFO, a device or a directory stands where a file was expected
        TooLarge,    // larger than the caller can take
        ReadOnly,    // the file is write-protected
        LockHeld,    // another running writer kept the lock too long
    };
    explicit FileError(const QString &message, Cause cause = Cause::System, int systemError = 0);
    Cause cause() const { return m_cause; }
    int systemError() const { return m_systemError; } // errno, for Cause::System

private:
    Cause m_cause;
    int m_systemError;
};

// True for anything of that name but a directory (a link counts by what it points to).
bool FileExists(const QString &name);

// The whole file. Only regular files are read: a FIFO or a device would block, so it fails, as
// does a file larger than `largest` bytes.
QByteArray ReadWholeFile(const QString &name, qint64 largest = std::numeric_limits<qint64>::max());

// The size and the last byte of a file; nothing when there is no file of that name. Only a
// regular file is asked, without blocking: anything else fails (Cause::NotAFile).
struct FileEnd {
    qint64 size = 0;
    char lastByte = 0; // 0 for an empty file
};
std::optional<FileEnd> EndOfFile(const QString &name);

// Adds bytes at the end, creating the file when missing. Only a regular file is appended to, and
// it is opened without blocking: a FIFO or a device in its place fails at once. A failed append
// cuts the file back to its old length, or removes it when this call created it, so no partial
// record stays.
void AppendToFile(const QString &name, QByteArrayView bytes);

// Replaces the content atomically, through a temporary file beside the file (beside its target,
// for a link) that is hidden and named ".<file name>.<tag>-" and six letters or digits: a name
// no user would choose, so that RemoveUnfinishedReplacements can clear what a killed
// replacement left and touch nothing a user keeps there. The old file stays whole until the new
// one is complete and flushed to disk; the new one keeps the old one's permissions. A read-only
// file is refused, and so is anything but a regular file.
void ReplaceFileThroughHidden(const QString &name, QByteArrayView bytes, QStringView tag);

// Removes the temporary files of ReplaceFileThroughHidden(name, …, tag) found beside the file.
// Only for a caller that knows no such replacement is under way (it holds the writers' lock).
void RemoveUnfinishedReplacements(const QString &name, QStringView tag);

// Hands `take` each regular, non-hidden file of the working directory whose name ends in
// `ending` (plain letters, compared ignoring case as QDir's filters do), as the folder is read:
// a caller can set to work on the first names while the rest are still coming. The reading
// ends when `take` answers false.
void ForEachFileEndingIn(QByteArrayView ending, const std::function<bool(QString &&name)> &take);
// The same for a caller that wants few of the names: `wanted` sees each name's bytes first, and
// only the names it keeps are asked after and decoded.
void ForEachFileEndingIn(QByteArrayView ending, const std::function<bool(QByteArrayView name)> &wanted,
                         const std::function<bool(QString &&name)> &take);

bool DeleteFile(const QString &name);

// Makes the folder and the missing ones above it, each for the user alone (0700). Throws
// FileError when one cannot be made or a file stands in its place.
void MakePrivateFolders(const QString &folder);

// What changes whenever a name of the working directory is added, removed or renamed: its path,
// its device and inode, and the time its entries last changed (nanoseconds since the epoch).
struct FolderState {
    QString path;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 entriesChanged = 0;
    bool operator==(const FolderState &) const = default;
};
std::optional<FolderState> WorkingFolderState();

} // namespace platform
