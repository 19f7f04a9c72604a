#pragma once
// Day files: all records of one date in one file of the working directory, named by the date in
// the user's short date format followed by ".day". Only the day model (records/Day.h) and the
// clean-up use what is here; windows and commands go through the model.
#include "platform/files/WriteLock.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <algorithm>
#include <functional>
#include <optional>

QString DayFileName(QDate date);

// The name of the date's file in the Russian format, dd.MM.yyyy.day, what a Russian Windows
// wrote: the date's file wherever the locale's name has no file and this one has.
QString RussianDayFileName(QDate date);

// The date a day file's name stands for: only a name exactly as DayFileName gives it for the
// date it reads as, so that a name written under another format (day and month swapped, after a
// change of locale) is never taken for another date. Two-digit years fall in the century of
// `today`.
std::optional<QDate> DayFileDate(const QString &name, QDate today = QDate::currentDate());

// A day file as listed (the journal, records/Journal.h, lists them): its date and its name. A
// date's file in the Russian format is listed where the locale's name has none, marked so: the
// clean-up leaves it.
struct DatedDayFile {
    QDate date;
    QString name;
    bool russianName = false;
};

// The pieces of a listing, for a reader that works on the files while the folder is still
// being listed: each name of the working directory that may be a day file's, as it is read,
// until `take` answers false (only those whose bytes `wanted` keeps, for a reader after few)…
void ForEachDayFileName(const std::function<bool(QString &&name)> &take);
void ForEachDayFileName(const std::function<bool(QByteArrayView name)> &wanted,
                        const std::function<bool(QString &&name)> &take);
// …such a name as a day file, if it names one, in the locale's format or else in the Russian
// one, marked so (two-digit years in the century of `today`)…
std::optional<DatedDayFile> DatedDayFileNamed(const QString &name, QDate today = QDate::currentDate());
// …and, once every name was seen, the Russian-named ones left out where the locale's name has a
// file for the date (`namedInLocale`), the rest in date order; `fileOf` gives what was listed
// of each.
template <typename Listed, typename FileOf>
void SettleListedDays(QList<Listed> &days, const QSet<QDate> &namedInLocale, FileOf fileOf)
{
    days.removeIf([&](const Listed &day) {
        const DatedDayFile &file = fileOf(day);
        return file.russianName && namedInLocale.contains(file.date);
    });
    std::sort(days.begin(), days.end(), [&](const Listed &a, const Listed &b) { return fileOf(a).date < fileOf(b).date; });
}

// True when a file of that name exists, whatever it is, unless it is a directory.
bool DayFileExists(const QString &name);

// The whole file as stored. Throws platform::FileError when it cannot be read, for anything
// but a regular file (a FIFO would never answer), and for a file over LargestDayFile.
QByteArray ReadDayFile(const QString &name);

// A text area takes seconds per ten megabytes to fill and several times the file in memory: a
// larger day file is reported as unreadable, and no write makes a day larger.
inline constexpr qint64 LargestDayFile = 16 * 1024 * 1024;

// Adds `record` (Windows-1251 bytes, lines joined by CR LF) and the separator to the file, on a
// line of its own: after CR LF where the file does not end with a line break. Under the folder
// lock. Throws platform::FileError; a failed append leaves the file as it was. False, with
// nothing written, when the day would grow past LargestDayFile.
bool AppendRecord(const QString &name, const QByteArray &record);

// What an append adds after a day's last shown bytes (`shownSize` of them, the last one
// `lastByte`): CR LF first where they do not end with a line break, the record, the separator.
QByteArray AppendedRecord(qint64 shownSize, char lastByte, const QByteArray &record);

// The lock appends and rewrites of day files hold, for a change of several files at once that no
// other writer may meet half made.
[[nodiscard]] platform::WriteLock LockDayFiles();

// Replaces the day file's content atomically, as RewriteDayFile does, for a caller holding
// LockDayFiles(). Throws platform::FileError; the old file then stays whole.
void ReplaceDayFile(const QString &name, const QByteArray &content);

// What became of a change asked of a day file.
enum class DayChange {
    Written,       // the file holds the change (a change that changes nothing writes nothing)
    Refused,       // text no day file can hold: nothing written
    TooLarge,      // the day would grow past what can be read back: nothing written
    ChangedOnDisk, // the file no longer begins with what was shown, or cannot be read again
    Unreadable,    // the day could not be read when it was shown, so it is never written
    WriteFailed,   // the old file stays whole
};

// Replaces the content of the day file `name` by `editedBytes`, provided the file still begins
// with `loadedBytes`, what the caller last read of it: whatever was appended since (by the record
// dialog or another running instance) is kept after the edited text, and `loadedBytes` becomes
// the file's new content. The re-read, compare and replace happen under the folder lock,
// atomically, through a hidden temporary file of the program's own (what a killed rewrite left of
// one is cleared first): unless the result is Written, nothing is written and the old file stays
// whole; content the file already holds is not written again. With BlankDay::Removed, a file that would hold nothing but blanks and line breaks is
// removed instead, and `loadedBytes` becomes empty. Throws platform::FileError for WriteFailed,
// so that the caller can tell why.
enum class BlankDay { Kept, Removed };
DayChange RewriteDayFile(const QString &name, QByteArray &loadedBytes, const QByteArray &editedBytes,
                         BlankDay blank = BlankDay::Kept);
