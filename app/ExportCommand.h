#pragma once
// `--export ics|ics-events|md [--from ДАТА] [--to ДАТА]`: the records to standard output, for
// calendar programs and phones (iCalendar: each day a journal entry, or with ics-events an
// all-day event; standing records as events that recur; timed records as events at their time
// with an alarm) or as one Markdown document, a heading a day. Stable identifiers: a second
// import of a later export replaces the entries rather than doubling them.
#include <QStringList>

inline constexpr char16_t exportSwitch[] = u"--export";

// The exit status: 0 exported, 1 a day could not be read (the others are exported), 2 the
// command written wrong.
int ExportRecords(const QStringList &rest);
