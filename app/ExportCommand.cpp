#include "app/ExportCommand.h"

#include "app/TerminalOutput.h"
#include "notify/Alerts.h"
#include "platform/calendar/ICalendar.h"
#include "records/Agenda.h"
#include "records/CommandDate.h"
#include "records/Day.h"
#include "records/DayText.h"
#include "records/StandingFile.h"
#include "records/TimedRecords.h"
#include "settings/SettingsStore.h"
#include "settings/StoreFile.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

using terminal::Complain;
using terminal::Shortened;
using platform::CalendarEntry;

namespace {
const QString fromSwitch = QStringLiteral("--from");
const QString toSwitch = QStringLiteral("--to");
const QString productId = QStringLiteral("-//Делоплан//Делоплан " DELOPLAN_VERSION "//RU");
const QString uidDomain = QStringLiteral("@deloplan");

const QString formatMessage = QStringLiteral("После --export нужен вид: ics, ics-events или md, а не «%1».");
const QString dateMessage = QStringLiteral("После %1 нужна дата (ДД.ММ.ГГГГ, ДД.ММ, ГГГГ-ММ-ДД, сегодня, завтра, "
                                           "пн … вс), а не «%2».");
const QString orderMessage = QStringLiteral("--from позже, чем --to: выводить нечего.");
const QString unreadableMessage = QStringLiteral("ОШИБКА при чтении файла «%1»: %2.");

enum class Format { Journals, Events, Markdown };

struct ExportAsked {
    Format format;
    QDate from; // invalid: from the first day there is
    QDate to;   // invalid: to the last
};

std::optional<ExportAsked> readCommand(const QStringList &rest)
{
    const QString format = rest.value(0);
    ExportAsked asked{Format::Journals, {}, {}};
    if (format == u"ics")
        asked.format = Format::Journals;
    else if (format == u"ics-events")
        asked.format = Format::Events;
    else if (format == u"md")
        asked.format = Format::Markdown;
    else {
        Complain(formatMessage.arg(Shortened(format)));
        return std::nullopt;
    }
    for (qsizetype at = 1; at < rest.size(); at += 2) {
        const QString &bound = rest[at];
        const std::optional<QDate> date = CommandDate(rest.value(at + 1), QDate::currentDate());
        if ((bound != fromSwitch && bound != toSwitch) || !date) {
            Complain(dateMessage.arg(bound == toSwitch ? toSwitch : fromSwitch, Shortened(rest.value(at + 1))));
            return std::nullopt;
        }
        (bound == fromSwitch ? asked.from : asked.to) = *date;
    }
    if (asked.from.isValid() && asked.to.isValid() && asked.from > asked.to) {
        Complain(orderMessage);
        return std::nullopt;
    }
    return asked;
}

// The days with records in the range, as loaded; the names of those that could not be read.
QList<Day> daysIn(const ExportAsked &asked, QStringList &unread)
{
    QList<DatedDayFile> files = ListDayFiles();
    std::sort(files.begin(), files.end(), [](const DatedDayFile &a, const DatedDayFile &b) { return a.date < b.date; });
    QList<Day> days;
    for (const DatedDayFile &file : files) {
        if ((asked.from.isValid() && file.date < asked.from) || (asked.to.isValid() && file.date > asked.to))
            continue;
        Day day(file);
        if (day.load() == Day::State::Unreadable)
            unread << unreadableMessage.arg(day.fileName(), day.failure());
        else if (day.holdsRecords())
            days << day;
    }
    return days;
}

// Markdown takes these for markup wherever they stand, and these at a line's start.
QString markdownLine(const QString &line)
{
    static const QRegularExpression anywhere(QStringLiteral("([\\\\`*_\\[\\]<>|])"));
    static const QRegularExpression atStart(QStringLiteral("^(\\s*)([#>+=~-]|\\d+[.)])"));
    QString escaped = line;
    escaped.replace(anywhere, QStringLiteral("\\\\1"));
    // "1." is no list once its point is escaped; a backslash before a digit would stay a backslash.
    if (const QRegularExpressionMatch start = atStart.match(escaped); start.hasMatch())
        escaped.insert(start.captured(2).front().isDigit() ? start.capturedEnd(2) - 1 : start.capturedStart(2), u'\\');
    return escaped;
}

QString markdownOf(const QList<Day> &days)
{
    QString text;
    for (const Day &day : days) {
        text += QStringLiteral("## ") + DayHeading(day.date()) + QStringLiteral("\n\n");
        for (const QString &record : RecordsOf(day.text())) {
            QStringList lines;
            for (const QString &line : record.split(u'\n'))
                lines << markdownLine(line.trimmed());
            // Two blanks end a line inside a paragraph: the record's lines stay lines.
            text += lines.join(QStringLiteral("  \n")) + QStringLiteral("\n\n");
        }
    }
    return text;
}

QString hashOf(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

QString firstLine(const QString &record)
{
    return record.section(u'\n', 0, 0).trimmed();
}

QString recurrenceOf(const StandingRecord &record)
{
    static const char *const days[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    QString rule;
    switch (record.period) {
    case Period::Yearly:
        rule = QStringLiteral("FREQ=YEARLY");
        break;
    case Period::Monthly:
        rule = QStringLiteral("FREQ=MONTHLY");
        break;
    case Period::Weekly: {
        QStringList byDay;
        for (const int weekday : record.weekdays)
            byDay << QLatin1String(days[weekday - 1]);
        rule = QStringLiteral("FREQ=WEEKLY;BYDAY=") + byDay.join(u',');
        break;
    }
    }
    if (record.last.isValid())
        rule += QStringLiteral(";UNTIL=") + record.last.toString(u"yyyyMMdd");
    return rule;
}

// Its rule's words name a standing record, not what the program wrote of it. A calendar counts
// the first date as an occurrence whatever the rule says: it starts on the first real one.
std::optional<CalendarEntry> standingEntry(StandingRecord record)
{
    const std::optional<QDate> first = NextOccurrence(record, record.first);
    if (!first)
        return std::nullopt;
    record.written = QDate();
    CalendarEntry entry;
    entry.uid = QStringLiteral("standing-") + hashOf(StandingRecordLine(record)) + uidDomain;
    entry.date = *first;
    entry.summary = record.text;
    entry.descriptions = {StandingRecordLine(record)};
    entry.recurrence = recurrenceOf(record);
    return entry;
}

CalendarEntry dayEntry(const Day &day, Format format)
{
    const QStringList records = RecordsOf(day.text());
    CalendarEntry entry;
    entry.kind = format == Format::Journals ? CalendarEntry::Kind::Journal : CalendarEntry::Kind::AllDayEvent;
    entry.uid = QStringLiteral("day-") + day.date().toString(u"yyyyMMdd") + uidDomain;
    entry.date = day.date();
    entry.summary = firstLine(records.value(0));
    // An event has one description, a journal entry one a record.
    entry.descriptions = format == Format::Journals ? records : QStringList{records.join(QStringLiteral("\n\n"))};
    return entry;
}

CalendarEntry timedEntry(const TimedRecord &timed, int noticeMinutes)
{
    CalendarEntry entry;
    entry.kind = CalendarEntry::Kind::TimedEvent;
    entry.uid = QStringLiteral("timed-") + RecordKey(timed).replace(u' ', u'-') + uidDomain;
    entry.date = timed.date;
    entry.time = timed.time;
    entry.summary = timed.what.isEmpty() ? firstLine(timed.record) : timed.what;
    entry.descriptions = {timed.record};
    entry.alarmMinutesBefore = noticeMinutes;
    return entry;
}

int noticeMinutes()
{
    TSettingsRecord settings;
    return PeekSettingsIn(settings, SettingsStoreFile()) ? settings.NoticeMinutes : 0;
}

QList<CalendarEntry> calendarOf(const QList<Day> &days, Format format)
{
    QList<CalendarEntry> entries;
    const int notice = noticeMinutes();
    for (const Day &day : days) {
        entries << dayEntry(day, format);
        for (const TimedRecord &timed : TimedRecordsOf(day.date(), day.text()))
            entries << timedEntry(timed, notice);
    }
    for (const StandingRecord &record : LoadStandingRecords().records())
        if (const std::optional<CalendarEntry> entry = standingEntry(record))
            entries << *entry;
    return entries;
}
} // namespace

int ExportRecords(const QStringList &rest)
{
    const std::optional<ExportAsked> asked = readCommand(rest);
    if (!asked)
        return terminal::malformed;
    QStringList unread;
    const QList<Day> days = daysIn(*asked, unread);
    const QByteArray text = asked->format == Format::Markdown
                                ? markdownOf(days).toUtf8()
                                : platform::ICalendarText(calendarOf(days, asked->format), productId);
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
    for (const QString &complaint : unread)
        Complain(complaint);
    return unread.isEmpty() ? terminal::done : terminal::failed;
}
