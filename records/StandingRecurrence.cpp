#include "records/StandingRecurrence.h"

#include <QStringList>

namespace {
// A reader takes the month and day of a plain yearly or monthly rule from its first occurrence,
// and leaves out the months where that day does not exist; these days need words of their own.
QString monthDayOf(int day)
{
    if (day <= 28)
        return QString();
    if (day == 31)
        return QStringLiteral(";BYMONTHDAY=-1");
    // The last of the days from the 28th up to the rule's that the month has.
    QStringList days;
    for (int candidate = 28; candidate <= day; ++candidate)
        days << QString::number(candidate);
    return QStringLiteral(";BYMONTHDAY=") + days.join(u',') + QStringLiteral(";BYSETPOS=-1");
}

QString periodOf(const StandingRecord &record)
{
    static const char *const weekdays[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    switch (record.period) {
    case Period::Yearly:
        // February's last day is the 29th in a leap year, the 28th in the others.
        return record.first.month() == 2 && record.first.day() == 29 ? QStringLiteral("FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1")
                                                                     : QStringLiteral("FREQ=YEARLY");
    case Period::Monthly:
        return QStringLiteral("FREQ=MONTHLY") + monthDayOf(record.first.day());
    case Period::Weekly:
        break;
    }
    QStringList days;
    for (const int weekday : record.weekdays)
        days << QLatin1String(weekdays[weekday - 1]);
    return QStringLiteral("FREQ=WEEKLY;BYDAY=") + days.join(u',');
}
} // namespace

std::optional<StandingRecurrence> RecurrenceOf(const StandingRecord &record, QDate from, QDate to)
{
    const std::optional<QDate> first = NextOccurrence(record, from.isValid() ? from : record.first);
    QDate until = record.last;
    if (to.isValid() && (!until.isValid() || to < until))
        until = to;
    if (!first || (until.isValid() && *first > until))
        return std::nullopt;
    QString rule = periodOf(record);
    if (until.isValid())
        rule += QStringLiteral(";UNTIL=") + until.toString(u"yyyyMMdd");
    return StandingRecurrence{*first, rule};
}
