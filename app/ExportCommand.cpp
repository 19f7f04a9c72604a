#include "app/ExportCommand.h"

#include "app/TerminalOutput.h"
#include "notify/Alerts.h"
#include "platform/calendar/ICalendar.h"
#include "records/Agenda.h"
#include "records/CommandDate.h"
#include "records/Day.h"
#include "records/DayText.h"
#include "records/Journal.h"
#include "records/StandingRecurrence.h"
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

// Hands on each day of the range that holds records of its own or of its conflict copies, as
// shown, one at a time and earliest first; the complaints of what could not be read go to `unread`.
void forEachDayIn(const Journal &journal, const ExportAsked &asked, QStringList &unread,
                  const std::function<void(const DayAsShown &)> &take)
{
    journal.forEachDay(asked.from, asked.to, [&](const DayAsShown &shown) {
        if (shown.day.state() == Day::State::Unreadable)
            unread << unreadableMessage.arg(shown.day.fileName(), shown.day.failure());
        else if (!shown.unreadableCopy.isEmpty())
            unread << unreadableMessage.arg(shown.unreadableCopy, shown.copyFailure);
        if (!shown.records().isEmpty())
            take(shown);
        return true;
    });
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
QString markdownOf(const DayAsShown &day)
{
    QString text = QStringLiteral("## ") + DayHeading(day.day.date()) + QStringLiteral("\n\n");
    for (const QString &record : day.records()) {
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
CalendarEntry dayEntry(const DayAsShown &day, Format format)
{
    const QStringList records = day.records();
    CalendarEntry entry;
    entry.kind = format == Format::Journals ? CalendarEntry::Kind::Journal : CalendarEntry::Kind::AllDayEvent;
    entry.uid = QStringLiteral("day-") + day.day.date().toString(u"yyyyMMdd") + uidDomain;
    entry.date = day.day.date();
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
    virtual void add(const DayAsShown &day) = 0;
    virtual void finish() {}
};

class MarkdownWriter : public ExportWriter {
public:
    void add(const DayAsShown &day) override { writeOut(markdownOf(day).toUtf8()); }
};

// Every text a calendar shows as the terminal commands show it: RFC 5545 allows no control
// character in it, and a calendar printed in a terminal must not command it.
class CalendarWriter : public ExportWriter {
public:
    CalendarWriter(const ExportAsked &asked, const StandingRecords &standing)
        : m_asked(asked)
        , m_standing(standing)
        , m_calendar(productId, writeOut)
        , m_noticeMinutes(noticeMinutes())
    {
    }
    void add(const DayAsShown &day) override
    {
        write(dayEntry(day, m_asked.format));
        for (const TimedRecord &timed : day.timed())
            write(timedEntry(timed, m_noticeMinutes));
    }
    void finish() override
    {
        for (const StandingRecord &record : m_standing.records())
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
    const StandingRecords &m_standing;
    platform::ICalendarWriter m_calendar;
    int m_noticeMinutes;
};
} // namespace

int ExportRecords(const QStringList &rest)
{
    const std::optional<ExportAsked> asked = readCommand(rest);
    if (!asked)
        return terminal::malformed;
    const Journal journal = Journal::whole();
    std::unique_ptr<ExportWriter> writer;
    if (asked->format == Format::Markdown)
        writer = std::make_unique<MarkdownWriter>();
    else
        writer = std::make_unique<CalendarWriter>(*asked, journal.standing());
    QStringList unread;
    forEachDayIn(journal, *asked, unread, [&writer](const DayAsShown &day) { writer->add(day); });
    writer->finish();
    std::fflush(stdout);
    for (const QString &complaint : unread)
        Complain(complaint);
    const QString &standingFailure = journal.standing().failure;
    if (!standingFailure.isEmpty())
        terminal::ComplainStandingUnread(standingFailure);
    return unread.isEmpty() && standingFailure.isEmpty() ? terminal::done : terminal::failed;
}
