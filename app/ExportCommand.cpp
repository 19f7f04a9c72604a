#include "app/ExportCommand.h"

#include "app/TerminalOutput.h"
#include "notify/Alerts.h"
#include "platform/calendar/ICalendar.h"
#include "records/Agenda.h"
#include "records/CommandDate.h"
#include "records/Day.h"
#include "records/DayText.h"
#include "records/Journal.h"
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

QString markdownOf(const DayAsShown &day)
{
    QString text = QStringLiteral("## ") + DayHeading(day.day.date()) + QStringLiteral("\n\n");
    for (const QString &record : day.records()) {
        QStringList lines;
        for (const QString &line : record.split(u'\n'))
            lines << markdownLine(line.trimmed());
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

CalendarEntry dayEntry(const DayAsShown &day, Format format)
{
    const QStringList records = day.records();
    CalendarEntry entry;
    entry.kind = format == Format::Journals ? CalendarEntry::Kind::Journal : CalendarEntry::Kind::AllDayEvent;
    entry.uid = QStringLiteral("day-") + day.day.date().toString(u"yyyyMMdd") + uidDomain;
    entry.date = day.day.date();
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

QList<CalendarEntry> calendarOf(const Journal &journal, const ExportAsked &asked, QStringList &unread)
{
    QList<CalendarEntry> entries;
    const int notice = noticeMinutes();
    forEachDayIn(journal, asked, unread, [&](const DayAsShown &day) {
        entries << dayEntry(day, asked.format);
        for (const TimedRecord &timed : day.timed())
            entries << timedEntry(timed, notice);
    });
    for (const StandingRecord &record : journal.standing().records())
        if (const std::optional<CalendarEntry> entry = standingEntry(record))
            entries << *entry;
    return entries;
}

void writeOut(const QByteArray &text)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
}
} // namespace

int ExportRecords(const QStringList &rest)
{
    const std::optional<ExportAsked> asked = readCommand(rest);
    if (!asked)
        return terminal::malformed;
    QStringList unread;
    const Journal journal = Journal::whole();
    if (asked->format == Format::Markdown)
        forEachDayIn(journal, *asked, unread, [](const DayAsShown &day) { writeOut(markdownOf(day).toUtf8()); });
    else
        writeOut(platform::ICalendarText(calendarOf(journal, *asked, unread), productId));
    std::fflush(stdout);
    for (const QString &complaint : unread)
        Complain(complaint);
    const QString &standingFailure = journal.standing().failure;
    if (!standingFailure.isEmpty())
        terminal::ComplainStandingUnread(standingFailure);
    return unread.isEmpty() && standingFailure.isEmpty() ? terminal::done : terminal::failed;
}
