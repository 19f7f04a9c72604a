#pragma once
// Day files: all records of one date in one file of the working directory, named by the date in
// the user's short date format followed by ".day". The bytes are Windows-1251 text; each record
// the program appends ends with CR LF CR LF. Nobody splits a file into records.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The bytes that end every appended record.
inline constexpr char RecordSeparator[] = "\r\n\r\n";

QString DayFileName(QDate date);

// The date a day file's name stands for: only a name exactly as DayFileName gives it for the
// date it reads as, so that a name written under another format (day and month swapped, after a
// change of locale) is never taken for another date. Two-digit years fall in the century of
// `today`.
std::optional<QDate> DayFileDate(const QString &name, QDate today = QDate::currentDate());

// The day files of the working directory, by their dates, earliest first.
struct DatedDayFile {
    QDate date;
    QString name;
};
QList<DatedDayFile> ListDayFiles();

// True when a file of that name exists, whatever it is, unless it is a directory.
bool DayFileExists(const QString &name);

// The whole file as stored. Throws platform::FileError when it cannot be read, for anything
// but a regular file (a FIFO would never answer), and for a file over 16 MB.
QByteArray ReadDayFile(const QString &name);

// The bytes of a day file a text area shows: those before the first zero byte.
QByteArrayView ShownBytes(const QByteArray &dayBytes);

// What a text area shows of a day file: its text up to the first zero byte.
QString ShownText(const QByteArray &dayBytes);

// Text with each kind of line break a text area knows (CR LF, CR, LF, U+2028, U+2029) as "\n".
QString WithLineFeeds(QString text);

// True when what a text area shows of a day file holds more than blanks and line breaks: a day
// with records.
bool HoldsRecords(const QByteArray &dayBytes);

// A record typed as text, as its day file holds it: the Windows-1251 bytes of the text, or, when
// the text holds characters Windows-1251 cannot hold, no bytes and those characters, once each in
// order of first appearance. Such text is refused rather than stored changed.
struct EncodedRecord {
    QByteArray bytes;
    QString unstorable;
};
EncodedRecord EncodeRecord(QStringView text);

// Adds one record (Windows-1251 bytes, lines joined by CR LF) and the separator to the day file
// of `date`, creating it when missing. Throws platform::FileError; a failed append leaves the
// file as it was.
void AppendRecord(QDate date, const QByteArray &record);

// `dayBytes` without the text between the text-area positions `from` and `to`. A text area
// shows CR LF, a lone CR and a lone LF each as one line break, one position wide, and every
// other byte as one position; the bytes from the first zero byte on, never shown, stay at the end.
QByteArray WithoutShownRange(const QByteArray &dayBytes, int from, int to);

// `dayBytes` after the text an area showed of them was edited into `edited` (line breaks as
// "\n", U+2028 or U+2029): only the stretch where the two texts differ is replaced, by its
// Windows-1251 bytes with CR LF line breaks, so that every byte around it, a lone CR or LF and
// whatever follows a zero byte included, stays as it was. `edited` must be text Windows-1251 can
// hold (EncodeRecord tells).
QByteArray WithShownTextEdited(const QByteArray &dayBytes, QStringView edited);

// What became of a change the user asked for in a day file.
enum class DayChange {
    Written,       // the file holds the change
    ChangedOnDisk, // the file no longer begins with what was shown, or cannot be read again
    Unreadable,    // the day could not be read when it was shown, so it is never written
    WriteFailed,   // the old file stays whole
};

// Replaces the content of the day file `name` by `editedBytes`, provided the file still begins
// with `loadedBytes`, what the caller last read of it: whatever was appended since (by the record
// dialog or another running instance) is kept after the edited text, and `loadedBytes` becomes
// the file's new content. The re-read, compare and replace happen under the folder lock,
// atomically: unless the result is Written, nothing is written and the old file stays whole.
// With BlankDay::Removed, a file that would hold nothing but blanks and line breaks is removed
// instead, and `loadedBytes` becomes empty.
enum class BlankDay { Kept, Removed };
DayChange RewriteDayFile(const QString &name, QByteArray &loadedBytes, const QByteArray &editedBytes,
                         BlankDay blank = BlankDay::Kept);
