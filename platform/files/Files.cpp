/*
 * Reads, appends to, replaces and lists files, mixing raw POSIX calls with Qt's classes. Reading
 * and appending go through openRegularFile, which turns away what is not a regular file before any
 * byte moves. Replacing writes a hidden temporary file, syncs it and renames it over the target;
 * the cleanup of leftovers builds its name pattern from the same prefix and suffix length.
 * Failures on these paths become a FileError, so errno has to be saved before cleanup calls that
 * may overwrite it.
 */
#include "platform/files/Files.h"

#include "platform/files/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString describe(const QString &name, const QFileDevice &file)
{
    return name + QStringLiteral(": ") + file.errorString();
}

// A link is replaced where it points, so that the link stays and its target gets the content.
QFileInfo replacedFile(const QString &name)
{
    const QFileInfo info(name);
    return info.isSymLink() ? QFileInfo(info.symLinkTarget()) : info;
}

// For `notes.txt` and the tag `new` this gives `.notes.txt.new-`. The leading dot also keeps the
// file out of ForEachFileEndingIn and out of what FolderWatch reports.
QString hiddenTemporaryPrefix(const QFileInfo &file, QStringView tag)
{
    return u'.' + file.fileName() + u'.' + tag.toString() + u'-';
}

constexpr int temporarySuffixLength = 6;

QString randomSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    // sizeof counts the closing zero byte, so one is taken off: bounded(62) yields 0 to 61 and the
    // zero is never drawn.
    for (int i = 0; i < temporarySuffixLength; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return suffix;
}

// A new file of a name not yet taken, made with the permissions a new file gets from the umask.
void createTemporary(QFile &temporary, const QString &prefix)
{
    // NewOnly makes the open fail when the name is taken, so two processes cannot end up sharing a
    // temporary file. Only such a collision is tried again, at most 100 times; a missing folder
    // ends the loop at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary.setFileName(prefix + randomSuffix());
        if (temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return;
        if (temporary.exists())
            continue;
        break;
    }
    throw FileError(describe(temporary.fileName(), temporary), FileError::Cause::System, errno);
}

[[noreturn]] void throwSystemError(const QString &name, int error)
{
    throw FileError(name + QStringLiteral(": ") + qt_error_string(error), FileError::Cause::System, error);
}

[[noreturn]] void throwNotAFile(const QString &name)
{
    throw FileError(name + QStringLiteral(": not a regular file"), FileError::Cause::NotAFile);
}

// Opened without blocking, a FIFO answers at once, and is then refused with anything else but
// a file.
int openRegularFile(const QString &name, int flags, struct stat &status)
{
    // The mode matters only when `flags` holds O_CREAT, and the umask narrows it.
    const int fd = open(QFile::encodeName(name).constData(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    // A FIFO without a reader, a device without its driver, a directory opened for writing.
    if (fd < 0 && (errno == ENXIO || errno == EISDIR || errno == ENODEV))
        throwNotAFile(name);
    if (fd < 0)
        throwSystemError(name, errno);
    if (fstat(fd, &status) != 0) {
        // Kept first, because close may change errno.
        const int error = errno;
        close(fd);
        throwSystemError(name, error);
    }
    if (!S_ISREG(status.st_mode)) {
        close(fd);
        throwNotAFile(name);
    }
    return fd;
}

} // namespace

FileError::FileError(const QString &message, Cause cause, int systemError)
    : std::runtime_error(message.toStdString()), m_cause(cause), m_systemError(systemError)
{
}

bool FileExists(const QString &name)
{
    const QFileInfo info(name);
    return info.exists() && !info.isDir();
}

QByteArray ReadWholeFile(const QString &name, qint64 largest)
{
    // One open, one fstat and the reads, since a search reads thousands of files.
    struct stat status;
    const int fd = openRegularFile(name, O_RDONLY, status);
    const auto closed = qScopeGuard([fd] { close(fd); });
    const auto tooLarge = [&] { return FileError(name + QStringLiteral(": too large"), FileError::Cause::TooLarge); };
    // Refuses a file already known to be too large before any memory is taken for it.
    if (status.st_size > largest)
        throw tooLarge();
    // Read to the end, whatever the size was: the file may be growing meanwhile.
    QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    qsizetype length = 0;
    for (;;) {
        // The buffer starts one byte larger than the reported size: a 100-byte file fills 100 of
        // 101, and the next read returns 0 without growing it. The extra byte also means the size
        // is never 0, which doubling could not enlarge; read would then be asked for 0 bytes and
        // look like the end.
        if (length == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = read(fd, bytes.data() + length, size_t(bytes.size() - length));
        if (got == 0)
            break;
        // A signal came before any byte was read; nothing is lost by asking again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throwSystemError(name, errno);
        length += got;
        // Checked again here, since a growing file can pass the limit after the fstat.
        if (length > largest)
            throw tooLarge();
    }
    bytes.truncate(length);
    return bytes;
}

std::optional<FileEnd> EndOfFile(const QString &name)
{
    struct stat status;
    // Only a missing file gives nothing. Any other stat failure goes on to the open, which reports
    // it; a file that vanishes between the two calls throws as well.
    if (::stat(QFile::encodeName(name).constData(), &status) != 0 && errno == ENOENT)
        return std::nullopt;
    const int fd = openRegularFile(name, O_RDONLY, status);
    const auto closed = qScopeGuard([fd] { close(fd); });
    FileEnd end{status.st_size, 0};
    // An empty file is not read, as the offset would be -1; lastByte then stays 0.
    if (end.size > 0 && pread(fd, &end.lastByte, 1, end.size - 1) != 1)
        throwSystemError(name, errno);
    return end;
}

void AppendToFile(const QString &name, QByteArrayView bytes)
{
    struct stat before;
    // Asked before the open, because O_CREAT hides whether the file was there. The answer decides
    // how a failed append is undone.
    const bool existed = ::stat(QFile::encodeName(name).constData(), &before) == 0;
    struct stat status;
    const int fd = openRegularFile(name, O_WRONLY | O_APPEND | O_CREAT, status);
    QFile file;
    // Once this open succeeds, AutoCloseHandle makes the QFile close the descriptor on return or
    // throw; until then it must be closed by hand.
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        close(fd);
        throwSystemError(name, EBADF);
    }
    const qint64 oldLength = status.st_size;
    if (WriteAll(file, bytes))
        return;
    // The error number and its text are both taken before the undoing below, which can change
    // them.
    const int error = errno;
    const QString reason = describe(name, file);
    // If 40 of 100 new bytes reached a 300-byte file, this cuts it from 340 back to 300.
    if (existed)
        file.resize(oldLength);
    file.close();
    if (!existed)
        QFile::remove(name);
    throw FileError(reason, FileError::Cause::System, error);
}

void ReplaceFileThroughHidden(const QString &name, QByteArrayView bytes, QStringView tag)
{
    const QFileInfo target = replacedFile(name);
    const QString targetPath = target.absoluteFilePath();
    if (target.exists() && !target.isFile())
        throwNotAFile(targetPath);
    // A rename needs write permission on the folder, not on the file, so without this check a
    // write-protected file would be replaced.
    if (target.exists() && !target.isWritable())
        throw FileError(targetPath + QStringLiteral(": the file is read-only"), FileError::Cause::ReadOnly);
    QFile temporary;
    // It must lie in the target's own folder, as rename does not work across file systems.
    createTemporary(temporary, target.absolutePath() + u'/' + hiddenTemporaryPrefix(target, tag));
    // The way out for each failure from here on: the temporary file is removed and the target
    // stays as it was.
    const auto fail = [&](const QString &reason) {
        const int error = errno;
        temporary.close();
        temporary.remove();
        throw FileError(reason, FileError::Cause::System, error);
    };
    // Set before the content is written, so that the new bytes are not readable under wider
    // permissions than the old file had.
    if (target.exists() && !temporary.setPermissions(QFile::permissions(targetPath)))
        fail(describe(temporary.fileName(), temporary));
    if (!WriteAll(temporary, bytes))
        fail(describe(targetPath, temporary));
    // Without this before the rename, a power loss could leave the file's name on content that
    // never reached the disk.
    if (::fsync(temporary.handle()) != 0)
        fail(targetPath + QStringLiteral(": ") + qt_error_string(errno));
    temporary.close();
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(targetPath).constData()) != 0)
        fail(targetPath + QStringLiteral(": ") + qt_error_string(errno));
}

void RemoveUnfinishedReplacements(const QString &name, QStringView tag)
{
    const QFileInfo target = replacedFile(name);
    // The prefix is escaped so that its dots match only dots, and the whole name must match. For
    // `a.txt` and the tag `new`, `.a.txt.new-Ab3dE9` is removed, while `.a.txt.new-draft`, with
    // five letters, stays.
    const QRegularExpression temporaryName(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(hiddenTemporaryPrefix(target, tag))
        + QStringLiteral("[A-Za-z0-9]{%1}").arg(temporarySuffixLength)));
    const QDir folder = target.absoluteDir();
    for (const QString &entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks))
        if (temporaryName.match(entry).hasMatch())
            QFile::remove(folder.filePath(entry));
}

void ForEachFileEndingIn(QByteArrayView ending, const std::function<bool(QString &&name)> &take)
{
    ForEachFileEndingIn(ending, [](QByteArrayView) { return true; }, take);
}

void ForEachFileEndingIn(QByteArrayView ending, const std::function<bool(QByteArrayView name)> &wanted,
                         const std::function<bool(QString &&name)> &take)
{
    // The entry type readdir gives answers for nearly every name without a stat of its own, and
    // names that do not match need none at all: a folder of 100,000 other files costs no more
    // than reading it. The ending is compared as bytes: a wildcard match ignoring case would
    // widen every name to wide characters first, which costs more than the reading.
    DIR *folder = opendir(".");
    if (!folder)
        return;
    const auto closed = qScopeGuard([folder] { closedir(folder); });
    while (const dirent *entry = readdir(folder)) {
        const QByteArrayView name(entry->d_name);
        // The length test has to precede last(), which needs that many bytes. `wanted` comes last,
        // so it sees only visible names with the right ending.
        if (name.startsWith('.') || name.size() <= ending.size()
            || qstrnicmp(name.last(ending.size()).data(), ending.data(), size_t(ending.size())) != 0
            || !wanted(name))
            continue;
        bool regular = entry->d_type == DT_REG;
        // A link, or a file system that gives no type, needs a stat. It follows the link, so a
        // broken one fails and is skipped.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status;
            regular = ::stat(entry->d_name, &status) == 0 && S_ISREG(status.st_mode);
        }
        if (regular && !take(QFile::decodeName(entry->d_name)))
            return;
    }
}

bool DeleteFile(const QString &name)
{
    return QFile::remove(name);
}

void MakePrivateFolders(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return;
    if (info.exists())
        throw FileError(folder + QStringLiteral(": not a folder"), FileError::Cause::NotAFile);
    // The parents come first, as mkdir makes one level only. With just `/home/u` present,
    // `/home/u/a/b` makes `a` and then `b`; the climb ends at the first folder that exists.
    MakePrivateFolders(info.absolutePath());
    if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw FileError(folder + QStringLiteral(": cannot create the folder"), FileError::Cause::System, errno);
}

std::optional<FolderState> WorkingFolderState()
{
    struct stat status;
    if (::stat(".", &status) != 0)
        return std::nullopt;
    // Seconds and nanoseconds are joined in one number: 2 s and 5 ns give 2,000,000,005.
    return FolderState{QDir::currentPath(), quint64(status.st_dev), quint64(status.st_ino),
                       qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

} // namespace platform
