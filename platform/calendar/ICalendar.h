#pragma once
// Calendar data as calendar programs and phones read it (iCalendar, RFC 5545), written by
// libical, which folds and escapes every line as the standard asks.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace platform {

struct CalendarEntry {
    enum class Kind { Journal, AllDayEvent, TimedEvent };
    Kind kind = Kind::AllDayEvent;
    QString uid; // stable: an import of a later export replaces the entry
    QDate date;
    QTime time;               // for TimedEvent, in floating local time
    QString summary;
    QStringList descriptions; // one DESCRIPTION each (a journal may have several; an event one)
    QString recurrence;       // an RRULE's value ("FREQ=WEEKLY;BYDAY=MO"); empty: none
    std::optional<int> alarmMinutesBefore; // a VALARM that shows the entry this long before
};

// The calendar holding the entries, as UTF-8 text with CR LF line ends.
QByteArray ICalendarText(const QList<CalendarEntry> &entries, const QString &productId);

} // namespace platform
