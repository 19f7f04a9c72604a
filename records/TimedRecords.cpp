/*
 * Finds the lines of a day's text that open with a time. The text is cut into records and each
 * record into lines; a line's time is parsed first, then what follows it decides whether the line
 * counts. A record with two timed lines gives two entries, both carrying the whole record.
 */
#include "records/TimedRecords.h"

#include "records/DayText.h"

namespace {
bool isBlank(QChar character)
{
    return character == u' ' || character == u'\t' || character == u'\u00a0';
}
// The hyphen-minus and the dashes people type or their editors make of it.
bool isDash(QChar character)
{
    return character == u'-' || character == u'\u2010' || character == u'\u2013' || character == u'\u2014';
}
// ASCII digits only; QChar::isDigit would also accept those of other scripts.
bool isDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

qsizetype skipBlanks(QStringView line, qsizetype at)
{
    while (at < line.size() && isBlank(line[at]))
        ++at;
    return at;
}

// The time at the start of the line and where it ends: one or two digits of hour, a colon, two
// of minute.
std::optional<std::pair<QTime, qsizetype>> leadingTime(QStringView line)
{
    const qsizetype start = skipBlanks(line, 0);
    qsizetype at = start;
    while (at < line.size() && isDigit(line[at]))
        ++at;
    const qsizetype hourDigits = at - start;
    if (hourDigits < 1 || hourDigits > 2)
        return std::nullopt;
    // The size is tested first, so the three indexes after it stay within the line.
    if (line.size() < at + 3 || line[at] != u':' || !isDigit(line[at + 1]) || !isDigit(line[at + 2]))
        return std::nullopt;
    const int hour = line.mid(start, hourDigits).toInt();
    const int minute = line.mid(at + 1, 2).toInt();
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return std::pair{QTime(hour, minute), at + 3};
}
} // namespace

std::optional<TimedLine> TimedLineOf(QStringView line)
{
    const auto time = leadingTime(line);
    if (!time)
        return std::nullopt;
    qsizetype at = time->second;
    // Turns away a time that runs on: "9:305" parses as 9:30 ending at 4, where the "5" is neither
    // blank nor dash.
    if (at < line.size() && !isBlank(line[at]) && !isDash(line[at]))
        return std::nullopt;
    at = skipBlanks(line, at);
    // Only one dash is dropped: "9:30 - - tea" leaves "- tea".
    if (at < line.size() && isDash(line[at]))
        at = skipBlanks(line, at + 1);
    return TimedLine{time->first, line.mid(at).trimmed().toString()};
}

QList<TimedRecord> TimedRecordsOf(QDate date, QStringView dayText)
{
    QList<TimedRecord> timed;
    for (const QString &record : RecordsOf(dayText))
        for (const QStringView line : QStringView(record).split(u'\n'))
            if (const auto found = TimedLineOf(line))
                timed << TimedRecord{date, found->time, found->what, record};
    return timed;
}
