/*
 * Writes a calendar piece by piece through a callback: the constructor sends the opening line and
 * the calendar's own properties, add sends one entry, and finish sends the closing line. The
 * callback must therefore work from construction on, and the caller must call finish once after
 * the last entry, or the calendar stays unclosed. An entry becomes a libical component, is turned
 * into text and is freed at once, so the calendar is not held in memory as a whole.
 */
#include "platform/calendar/ICalendar.h"

#include <libical/ical.h>

#include <memory>

namespace platform {

namespace {
// Frees the component together with the properties and alarms added to it.
struct ComponentFree {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// For a property that was added to no component; one that was added belongs to the component and
// must not be freed here.
struct PropertyFree {
    void operator()(icalproperty *property) const { icalproperty_free(property); }
};
using Property = std::unique_ptr<icalproperty, PropertyFree>;

// The null date is marked as a date without a clock time, so it is written as a plain day.
icaltimetype dateOf(QDate date)
{
    icaltimetype time = icaltime_null_date();
    time.year = date.year();
    time.month = date.month();
    time.day = date.day();
    return time;
}

// No time zone is set, so the moment is written as local time wherever it is read. Seconds stay
// zero.
icaltimetype momentOf(QDate date, QTime clock)
{
    icaltimetype time = icaltime_null_time();
    time.year = date.year();
    time.month = date.month();
    time.day = date.day();
    time.hour = clock.hour();
    time.minute = clock.minute();
    return time;
}

void add(icalcomponent *component, icalproperty *property)
{
    icalcomponent_add_property(component, property);
}

// The caller takes over the alarm and passes it on by adding it to an event.
icalcomponent *alarm(int minutesBefore, const QString &text)
{
    icalcomponent *alarm = icalcomponent_new_valarm();
    add(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icaltriggertype trigger{};
    // A null time makes the trigger relative: the duration counts from the event's start, and is
    // negative to come before it. 15 minutes give -900 seconds, written -PT15M.
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_from_int(-60 * minutesBefore);
    add(alarm, icalproperty_new_trigger(trigger));
    // iCalendar requires a description in an alarm that displays a text.
    add(alarm, icalproperty_new_description(text.toUtf8().constData()));
    return alarm;
}

Component componentOf(const CalendarEntry &entry, icaltimetype stamp)
{
    using Kind = CalendarEntry::Kind;
    Component component(entry.kind == Kind::Journal ? icalcomponent_new_vjournal() : icalcomponent_new_vevent());
    add(component.get(), icalproperty_new_uid(entry.uid.toUtf8().constData()));
    add(component.get(), icalproperty_new_dtstamp(stamp));
    if (entry.kind == Kind::TimedEvent) {
        add(component.get(), icalproperty_new_dtstart(momentOf(entry.date, entry.time)));
        add(component.get(), icalproperty_new_duration(icaldurationtype_from_int(60 * entry.minutes)));
    } else {
        add(component.get(), icalproperty_new_dtstart(dateOf(entry.date)));
        // The end of an all-day event is exclusive: one on 1 May ends on 2 May. A journal entry
        // has no end.
        if (entry.kind == Kind::AllDayEvent)
            add(component.get(), icalproperty_new_dtend(dateOf(entry.date.addDays(1))));
    }
    add(component.get(), icalproperty_new_summary(entry.summary.toUtf8().constData()));
    if (!entry.description.isEmpty())
        add(component.get(), icalproperty_new_description(entry.description.toUtf8().constData()));
    if (!entry.recurrence.isEmpty())
        add(component.get(),
            icalproperty_new_rrule(icalrecurrencetype_from_string(entry.recurrence.toUtf8().constData())));
    if (entry.alarmMinutesBefore)
        icalcomponent_add_component(component.get(), alarm(*entry.alarmMinutesBefore, entry.summary));
    return component;
}

// libical's text of a component or property, in a buffer of its own that it is handed back to.
QByteArray textOf(char *text)
{
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}
} // namespace

ICalendarWriter::ICalendarWriter(const QString &productId, Write write)
    : m_write(std::move(write))
{
    // These properties go into no component, so each is freed here once its text is taken.
    const auto line = [](icalproperty *made) {
        const Property property(made);
        return textOf(icalproperty_as_ical_string_r(property.get()));
    };
    m_write("BEGIN:VCALENDAR\r\n" + line(icalproperty_new_version("2.0"))
            + line(icalproperty_new_prodid(productId.toUtf8().constData())) + line(icalproperty_new_calscale("GREGORIAN")));
}

void ICalendarWriter::add(const CalendarEntry &entry)
{
    // iCalendar requires the stamp in UTC, unlike the entry's own start.
    const icaltimetype stamp = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
    m_write(textOf(icalcomponent_as_ical_string_r(componentOf(entry, stamp).get())));
}

void ICalendarWriter::finish()
{
    m_write(QByteArrayLiteral("END:VCALENDAR\r\n"));
}

} // namespace platform
