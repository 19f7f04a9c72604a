#pragma once
// Calendar data as calendar programs and phones read it (iCalendar, RFC 5545), written by
// libical, which folds and escapes every line as the standard asks. The calendar is written
// entry by entry as its entries come: its memory does not grow with their number.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

namespace platform {

struct CalendarEntry {
    enum class Kind { Journal, AllDayEvent, TimedEvent };
    Kind kind = Kind::AllDayEvent;
    QString uid; // stable: an import of a later export replaces the entry
    QDate date;
    QTime time;          // for TimedEvent, in floating local time
    int minutes = 0;     // for TimedEvent: how long it lasts (its DURATION)
    QString summary;
    QString description; // the one DESCRIPTION (CalDAV servers refuse a journal with two); empty: none
    QString recurrence;  // an RRULE's value ("FREQ=WEEKLY;BYDAY=MO"); empty: none
    std::optional<int> alarmMinutesBefore; // a VALARM that shows the entry this long before
};

// Hands the calendar's text, as UTF-8 with CR LF line ends, to `write` piece by piece: the
// opening lines at once, each entry as it is added, the closing line at finish().
class ICalendarWriter {
public:
    using Write = std::function<void(const QByteArray &)>;
    ICalendarWriter(const QString &productId, Write write);

    void add(const CalendarEntry &entry);
    void finish();

private:
    Write m_write;
};

} // namespace platform
