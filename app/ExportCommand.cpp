#include "app/ExportCommand.h"

#include "app/TerminalOutput.h"
#include "notify/Alerts.h"
#include "platform/calendar/ICalendar.h"
#include "records/Agenda.h"
#include "records/CommandDate.h"
#include "records/Day.h"
#include "records/DayText.h"
#include "records/StandingFile.h"
#include "records/StandingRecurrence.h"
#include "records/TimedRecords.h"
#include "settings/SettingsStore.h"
#include "settings/StoreFile.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <memory>

using terminal::Complain;
using terminal::Shortened;
using platform::CalendarEntry;

namespace {
const QString fromSwitch = QStringLiteral("--from");
const QString toSwitch = QStringLiteral("--to");
const QString productId = QStringLiteral("-//Делоплан//Делоплан " DELOPLAN_VERSION "//RU");
const QString uidDomain = QStringLiteral("@deloplan");
// How long a timed record's event lasts in a calendar: a record tells when it begins, not when it ends.
constexpr int timedEventMinutes = 60;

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

// A control character shows as the agenda shows it, and that text is escaped: "^[" stays "^[".
QString markdownOf(const Day &day)
{
    QString text = QStringLiteral("## ") + DayHeading(day.date()) + QStringLiteral("\n\n");
    for (const QString &record : RecordsOf(day.text())) {
        QStringList lines;
        for (const QString &line : record.split(u'\n'))
            lines << markdownLine(terminal::Visible(line.trimmed()));
        // Two blanks end a line inside a paragraph: the record's lines stay lines.
        text += lines.join(QStringLiteral("  \n")) + QStringLiteral("\n\n");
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

// Its rule's words name a standing record, not what the program wrote of it. The range bounds
// the recurrence as it bounds the days.
std::optional<CalendarEntry> standingEntry(StandingRecord record, const ExportAsked &asked)
{
    const std::optional<StandingRecurrence> recurrence = RecurrenceOf(record, asked.from, asked.to);
    if (!recurrence)
        return std::nullopt;
    record.written = QDate();
    CalendarEntry entry;
    entry.uid = QStringLiteral("standing-") + hashOf(StandingRecordLine(record)) + uidDomain;
    entry.date = recurrence->first;
    entry.summary = record.text;
    entry.description = StandingRecordLine(record);
    entry.recurrence = recurrence->rule;
    return entry;
}

// A day is one entry, its records one description: CalDAV servers take no journal with two.
CalendarEntry dayEntry(const Day &day, Format format)
{
    const QStringList records = RecordsOf(day.text());
    CalendarEntry entry;
    entry.kind = format == Format::Journals ? CalendarEntry::Kind::Journal : CalendarEntry::Kind::AllDayEvent;
    entry.uid = QStringLiteral("day-") + day.date().toString(u"yyyyMMdd") + uidDomain;
    entry.date = day.date();
    entry.summary = firstLine(records.value(0));
    entry.description = records.join(QStringLiteral("\n\n"));
    return entry;
}

CalendarEntry timedEntry(const TimedRecord &timed, int noticeMinutes)
{
    CalendarEntry entry;
    entry.kind = CalendarEntry::Kind::TimedEvent;
    entry.uid = QStringLiteral("timed-") + RecordKey(timed).replace(u' ', u'-') + uidDomain;
    entry.date = timed.date;
    entry.time = timed.time;
    entry.minutes = timedEventMinutes;
    entry.summary = timed.what.isEmpty() ? firstLine(timed.record) : timed.what;
    entry.description = timed.record;
    entry.alarmMinutesBefore = noticeMinutes;
    return entry;
}

int noticeMinutes()
{
    TSettingsRecord settings;
    return PeekSettingsIn(settings, SettingsStoreFile()) ? settings.NoticeMinutes : 0;
}

void writeOut(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

// Writes the export as its days come, one at a time; a calendar's standing records at its end.
class ExportWriter {
public:
    virtual ~ExportWriter() = default;
    virtual void add(const Day &day) = 0;
    virtual void finish() {}
};

class MarkdownWriter : public ExportWriter {
public:
    void add(const Day &day) override { writeOut(markdownOf(day).toUtf8()); }
};

// Every text a calendar shows as the terminal commands show it: RFC 5545 allows no control
// character in it, and a calendar printed in a terminal must not command it.
class CalendarWriter : public ExportWriter {
public:
    explicit CalendarWriter(const ExportAsked &asked)
        : m_asked(asked)
        , m_calendar(productId, writeOut)
        , m_noticeMinutes(noticeMinutes())
    {
    }
    void add(const Day &day) override
    {
        write(dayEntry(day, m_asked.format));
        for (const TimedRecord &timed : TimedRecordsOf(day.date(), day.text()))
            write(timedEntry(timed, m_noticeMinutes));
    }
    void finish() override
    {
        for (const StandingRecord &record : LoadStandingRecords().records())
            if (const std::optional<CalendarEntry> entry = standingEntry(record, m_asked))
                write(*entry);
        m_calendar.finish();
    }

private:
    void write(CalendarEntry entry)
    {
        entry.summary = terminal::Visible(entry.summary);
        entry.description = terminal::Visible(entry.description);
        m_calendar.add(entry);
    }

    ExportAsked m_asked;
    platform::ICalendarWriter m_calendar;
    int m_noticeMinutes;
};
} // namespace

int ExportRecords(const QStringList &rest)
{
    const std::optional<ExportAsked> asked = readCommand(rest);
    if (!asked)
        return terminal::malformed;
    std::unique_ptr<ExportWriter> writer;
    if (asked->format == Format::Markdown)
        writer = std::make_unique<MarkdownWriter>();
    else
        writer = std::make_unique<CalendarWriter>(*asked);
    QStringList unread;
    for (const Day &day : daysIn(*asked, unread))
        writer->add(day);
    writer->finish();
    std::fflush(stdout);
    for (const QString &complaint : unread)
        Complain(complaint);
    return unread.isEmpty() ? terminal::done : terminal::failed;
}
