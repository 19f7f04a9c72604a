/*
 * Translates between dates and day file names, and reads, appends to and replaces those files. A
 * name counts as a date's only when formatting that date gives the name back. AppendRecord and
 * RewriteDayFile take the folder lock before they look at the file, so that what they decide on
 * still holds against other lock holders when they write. ReplaceDayFile takes no lock itself and
 * relies on its caller for it.
 */
#include "records/DayFile.h"

#include "platform/files/Files.h"
#include "platform/files/WriteLock.h"
#include "platform/text/ShortDateFormat.h"
#include "records/DayText.h"

#include <QSet>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

namespace {

// Appends and rewrites of day files hold this lock in the working directory: a lock on a day
// file itself would not hold across the rename that replaces it.
const QString dayFilesLock = QStringLiteral(".deloplan.lock");

// The tag of a rewrite's hidden temporary file: ".18.12.2026.day.deloplan-Ab12Cd".
const QString rewriteTag = QStringLiteral("deloplan");

const QString dayExtension = QStringLiteral(".day");

// The file as it is now, empty when there is none; nothing when it cannot be read.
std::optional<QByteArray> bytesNow(const QString &name)
{
    // A missing file counts as empty, so a day loaded without a file passes the prefix test in
    // RewriteDayFile, while a day loaded with bytes whose file has gone fails it.
    if (!platform::FileExists(name))
        return QByteArray();
    try {
        return ReadDayFile(name);
    } catch (const platform::FileError &) {
        return std::nullopt;
    }
}

// The stem keeps the dot before "day": only a format whose separator is "." can read it.
QString stemOf(const QString &name)
{
    // The 3 is the length of "day" and has to change with dayExtension: "18.12.2026.day" gives
    // "18.12.2026.".
    return name.left(name.size() - 3);
}

std::optional<QDate> dateNamedIn(const platform::ShortDateFormat &format, const QString &name, QDate today)
{
    if (!name.endsWith(dayExtension, Qt::CaseInsensitive))
        return std::nullopt;
    const std::optional<QDate> date = format.parse(stemOf(name), today);
    // The date has to format back to the very same name: under dd.MM.yyyy "1.2.2026.day" is
    // refused, since that date is written "01.02.2026.day".
    if (!date || format.format(*date) + dayExtension != name)
        return std::nullopt;
    return date;
}

bool isLineBreak(char byte)
{
    return byte == '\r' || byte == '\n';
}

} // namespace

QString DayFileName(QDate date)
{
    return platform::ShortDateFormat::system().format(date) + dayExtension;
}

QString RussianDayFileName(QDate date)
{
    return platform::ShortDateFormat::russian().format(date) + dayExtension;
}

std::optional<QDate> DayFileDate(const QString &name, QDate today)
{
    return dateNamedIn(platform::ShortDateFormat::system(), name, today);
}

std::optional<DatedDayFile> DatedDayFileNamed(const QString &name, QDate today)
{
    if (const std::optional<QDate> date = DayFileDate(name, today))
        return DatedDayFile{*date, name};
    // With equal patterns the Russian format would only repeat the attempt that has just failed.
    if (platform::ShortDateFormat::system().pattern() == platform::ShortDateFormat::russian().pattern())
        return std::nullopt;
    if (const std::optional<QDate> date = dateNamedIn(platform::ShortDateFormat::russian(), name, today))
        return DatedDayFile{*date, name, true};
    return std::nullopt;
}

void ForEachDayFileName(const std::function<bool(QString &&name)> &take)
{
    platform::ForEachFileEndingIn(dayExtension.toLatin1(), take);
}

void ForEachDayFileName(const std::function<bool(QByteArrayView name)> &wanted,
                        const std::function<bool(QString &&name)> &take)
{
    platform::ForEachFileEndingIn(dayExtension.toLatin1(), wanted, take);
}

bool DayFileExists(const QString &name)
{
    return platform::FileExists(name);
}

QByteArray ReadDayFile(const QString &name)
{
    return platform::ReadWholeFile(name, LargestDayFile);
}

QByteArray AppendedRecord(qint64 shownSize, char lastByte, const QByteArray &record)
{
    // A size of 0 settles it before lastByte is looked at, so a caller without a file can pass 0
    // for both.
    const bool onNewLine = shownSize == 0 || isLineBreak(lastByte);
    return (onNewLine ? QByteArray() : QByteArray("\r\n")) + record + RecordSeparator;
}

platform::WriteLock LockDayFiles()
{
    return platform::WriteLock(dayFilesLock);
}

void ReplaceDayFile(const QString &name, const QByteArray &content)
{
    // Relies on the caller's lock: a temporary file met here is then a leftover, not one another
    // lock holder is still filling.
    platform::RemoveUnfinishedReplacements(name, rewriteTag);
    platform::ReplaceFileThroughHidden(name, content, rewriteTag);
}

bool AppendRecord(const QString &name, const QByteArray &record)
{
    const platform::WriteLock lock = LockDayFiles();
    const std::optional<platform::FileEnd> end = platform::EndOfFile(name);
    const QByteArray appended = end ? AppendedRecord(end->size, end->lastByte, record) : AppendedRecord(0, 0, record);
    // The limit counts the added CR LF and separator too; a day of exactly LargestDayFile bytes
    // still passes.
    if ((end ? end->size : 0) + appended.size() > LargestDayFile)
        return false;
    platform::AppendToFile(name, appended);
    return true;
}

DayChange RewriteDayFile(const QString &name, QByteArray &loadedBytes, const QByteArray &editedBytes,
                         BlankDay blank)
{
    const platform::WriteLock lock = LockDayFiles();
    const std::optional<QByteArray> current = bytesNow(name);
    if (!current || !current->startsWith(loadedBytes))
        return DayChange::ChangedOnDisk;
    // Whatever follows the loaded bytes is carried over: loaded "A", edited "B" and a file now
    // holding "AC" give "BC".
    QByteArray content = editedBytes + current->sliced(loadedBytes.size());
    const bool exists = platform::FileExists(name);
    // Existence is tested too because a missing file also reads as empty: without it, empty
    // content under BlankDay::Kept would be reported Written with no file created.
    if (exists && content == *current) {
        loadedBytes = std::move(content); // nothing to write: the file, its inode and its time stay
        return DayChange::Written;
    }
    if (content.size() > LargestDayFile)
        return DayChange::TooLarge;
    // The carried-over end is tested as well, so a record appended since keeps the file. Empty
    // content counts as blank, as all_of is true for an empty range.
    const bool removed = blank == BlankDay::Removed && std::all_of(content.begin(), content.end(), IsBlankOrLineBreak);
    if (removed && exists) {
        if (!platform::DeleteFile(name))
            throw platform::FileError(name + QStringLiteral(": cannot be removed"), platform::FileError::Cause::System,
                                      errno);
    } else if (!removed) {
        ReplaceDayFile(name, content);
    }
    // Comes after the disk work, so a throw above leaves the caller's loaded bytes as they were.
    loadedBytes = removed ? QByteArray() : std::move(content);
    return DayChange::Written;
}
