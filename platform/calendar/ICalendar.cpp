#include "platform/calendar/ICalendar.h"

#include <libical/ical.h>

#include <memory>

namespace platform {

namespace {
struct ComponentFree {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icaltimetype dateOf(QDate date)
{
    icaltimetype time = icaltime_null_date();
    time.year = date.year();
    time.month = date.month();
    time.day = date.day();
    return time;
}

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

icalcomponent *alarm(int minutesBefore, const QString &text)
{
    icalcomponent *alarm = icalcomponent_new_valarm();
    add(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_from_int(-60 * minutesBefore);
    add(alarm, icalproperty_new_trigger(trigger));
    add(alarm, icalproperty_new_description(text.toUtf8().constData()));
    return alarm;
}

icalcomponent *componentOf(const CalendarEntry &entry, icaltimetype stamp)
{
    using Kind = CalendarEntry::Kind;
    icalcomponent *component =
        entry.kind == Kind::Journal ? icalcomponent_new_vjournal() : icalcomponent_new_vevent();
    add(component, icalproperty_new_uid(entry.uid.toUtf8().constData()));
    add(component, icalproperty_new_dtstamp(stamp));
    if (entry.kind == Kind::TimedEvent) {
        add(component, icalproperty_new_dtstart(momentOf(entry.date, entry.time)));
    } else {
        add(component, icalproperty_new_dtstart(dateOf(entry.date)));
        if (entry.kind == Kind::AllDayEvent)
            add(component, icalproperty_new_dtend(dateOf(entry.date.addDays(1))));
    }
    add(component, icalproperty_new_summary(entry.summary.toUtf8().constData()));
    for (const QString &description : entry.descriptions)
        add(component, icalproperty_new_description(description.toUtf8().constData()));
    if (!entry.recurrence.isEmpty())
        add(component, icalproperty_new_rrule(icalrecurrencetype_from_string(entry.recurrence.toUtf8().constData())));
    if (entry.alarmMinutesBefore)
        icalcomponent_add_component(component, alarm(*entry.alarmMinutesBefore, entry.summary));
    return component;
}
} // namespace

QByteArray ICalendarText(const QList<CalendarEntry> &entries, const QString &productId)
{
    Component calendar(icalcomponent_new_vcalendar());
    add(calendar.get(), icalproperty_new_version("2.0"));
    add(calendar.get(), icalproperty_new_prodid(productId.toUtf8().constData()));
    add(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    const icaltimetype stamp = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
    for (const CalendarEntry &entry : entries)
        icalcomponent_add_component(calendar.get(), componentOf(entry, stamp));
    char *text = icalcomponent_as_ical_string_r(calendar.get());
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

} // namespace platform
