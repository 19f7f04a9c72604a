/*
 * Reads, appends to, replaces, lists and deletes files by name, and holds the lock that keeps
 * writers apart. A failed open, read or write becomes a FileError with the file's name and Qt's
 * reason, while a failed listing gives an empty list and a failed deletion false. The functions do
 * not take the lock themselves: a writer holds a FolderLock around its calls.
 */
#include "platform/Files.h"

#include "platform/FileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

namespace platform {

namespace {

QString describe(const QString &name, const QFileDevice &file)
{
    return name + QStringLiteral(": ") + file.errorString();
}

// Longer than staleLockMs, so a lock file left empty by a killed writer grows old enough to be
// taken over within one wait: 5 s against 10 s.
constexpr int lockWaitMs = 10000;
const QString lockFileName = QStringLiteral(".deloplan.lock");

} // namespace

FileError::FileError(const QString &message) : std::runtime_error(message.toStdString()) {}

bool fileExists(const QString &name)
{
    const QFileInfo info(name);
    return info.exists() && !info.isDir();
}

QByteArray readWholeFile(const QString &name)
{
    if (!QFileInfo(name).isFile())
        throw FileError(name + QStringLiteral(": not a regular file"));
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(describe(name, file));
    QByteArray bytes = file.readAll();
    // readAll returns what it got before a failure, so the error is what tells a cut-off read from
    // a whole file.
    if (file.error() != QFileDevice::NoError)
        throw FileError(describe(name, file));
    return bytes;
}

void appendToFile(const QString &name, QByteArrayView bytes)
{
    // Asked before the open, which creates a missing file.
    const bool existed = QFileInfo::exists(name);
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw FileError(describe(name, file));
    const qint64 oldLength = file.size();
    if (writeAll(file, bytes))
        return;
    // Taken before the clean-up, since resizing and closing can reset the file's error.
    const QString reason = describe(name, file);
    if (existed)
        file.resize(oldLength);
    file.close();
    if (!existed)
        QFile::remove(name);
    throw FileError(reason);
}

void replaceFile(const QString &name, QByteArrayView bytes)
{
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(describe(name, file));
    if (!writeAll(file, bytes)) {
        const QString reason = describe(name, file);
        file.cancelWriting();
        throw FileError(reason);
    }
    // QSaveFile has written to a temporary file so far; the commit puts it in place of the old
    // one.
    if (!file.commit())
        throw FileError(describe(name, file));
}

QStringList listFiles(const QString &wildcard)
{
    // The entry type readdir gives answers for nearly every name without a stat of its own, and
    // names that do not match need none at all: a folder of 100,000 other files costs no more
    // than reading it. Names match as QDir's filters do, ignoring case.
    QStringList names;
    DIR *folder = opendir(".");
    if (!folder)
        return names;
    const QByteArray pattern = QFile::encodeName(wildcard);
    while (const dirent *entry = readdir(folder)) {
        if (entry->d_name[0] == '.' || fnmatch(pattern.constData(), entry->d_name, FNM_CASEFOLD) != 0)
            continue;
        bool regular = entry->d_type == DT_REG;
        // A link counts by its target, and some file systems give no type, so both need a stat. A
        // dangling link fails it and is left out.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status;
            regular = ::stat(entry->d_name, &status) == 0 && S_ISREG(status.st_mode);
        }
        if (regular)
            names << QFile::decodeName(entry->d_name);
    }
    closedir(folder);
    return names;
}

bool deleteFile(const QString &name)
{
    return QFile::remove(name);
}

FolderLock::FolderLock() : m_lock(std::make_unique<QLockFile>(lockFileName))
{
    m_lock->setStaleLockTime(staleLockMs);
    if (!m_lock->tryLock(lockWaitMs))
        throw FileError(lockFileName + QStringLiteral(": the folder is locked by another writer"));
}

// Defined here, where QLockFile is a complete type, as unique_ptr needs to delete it; that
// deletion also releases the lock.
FolderLock::~FolderLock() = default;

} // namespace platform
