#pragma once
// A standing record as a calendar program's recurrence (an iCalendar RRULE, RFC 5545), written
// so that a reader expanding it gets exactly the days NextOccurrence gives: a month's 29th–31st
// on its last day where the month is shorter, 29 February on the 28th in other years.
#include "records/StandingRecord.h"

#include <QDate>
#include <QString>
#include <optional>

struct StandingRecurrence {
    QDate first;  // the first occurrence in the range: a reader counts it whatever the rule says
    QString rule; // "FREQ=MONTHLY;BYMONTHDAY=-1;UNTIL=20271231"
};

// The occurrences of the record from `from` to `to` (an invalid date: no bound); nothing when
// none falls in the range.
std::optional<StandingRecurrence> RecurrenceOf(const StandingRecord &record, QDate from = {}, QDate to = {});
