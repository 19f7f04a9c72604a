#pragma once
// Day files: all records of one date in one file of the working directory, named by the date in
// the user's short date format followed by ".day". The bytes are Windows-1251 text; each record
// the program appends ends with CR LF CR LF. Nobody splits a file into records.
#include <QByteArray>
#include <QDate>
#include <QString>

// The bytes that end every appended record.
inline constexpr char RecordSeparator[] = "\r\n\r\n";

QString DayFileName(QDate date);

// True when a file of that name exists, whatever it is, unless it is a directory.
bool DayFileExists(const QString &name);

// The whole file as stored. Throws platform::FileError when it cannot be read, for anything
// but a regular file (a FIFO would never answer), and for a file over 16 MB.
QByteArray ReadDayFile(const QString &name);

// What a text area shows of a day file: its text up to the first zero byte.
QString ShownText(const QByteArray &dayBytes);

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
DayChange RewriteDayFile(const QString &name, QByteArray &loadedBytes, const QByteArray &editedBytes);
