#pragma once
// Timed records: a line of a record that begins with a time of day ("9:30", "09:30", "15:30",
// then a blank, a dash or the line's end) names the moment the user is to be told of it, on the
// record's day. What follows the time is what the user is told; the whole record is the
// detail. A time that is none ("25:00", "9:75") leaves the line plain text.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

// A line's time and what follows it, without the blanks and the dash between them.
struct TimedLine {
    QTime time;
    QString what;
};
std::optional<TimedLine> TimedLineOf(QStringView line);

struct TimedRecord {
    QDate date;
    QTime time;
    QString what;   // the rest of the timed line
    QString record; // the whole record, its lines joined by "\n"
};

// The timed lines of a day's shown text, in the order they stand.
QList<TimedRecord> TimedRecordsOf(QDate date, QStringView dayText);
