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

// Adds one record (Windows-1251 bytes, lines joined by CR LF) and the separator to the day file
// of `date`, creating it when missing. Throws platform::FileError; a failed append leaves the
// file as it was.
void AppendRecord(QDate date, const QByteArray &record);

// Replaces the whole content of the day file of `date`, atomically: on failure (thrown as
// platform::FileError) the old file stays whole.
void RewriteDayFile(QDate date, const QByteArray &content);
