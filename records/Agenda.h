#pragma once
// A day's records as text of their own, outside any text area: for the day book's heading and
// for the agenda printed in a terminal.
#include "records/Journal.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The date in the user's short date format and its weekday in Russian: "18.12.2026, пятница".
QString DayHeading(QDate date);

// A day of the agenda, as shown: its heading line, the text a text area shows of it with each
// line break as "\n" and without the blank lines that end it, the standing records coming on it
// not yet written ("День рождения мамы (каждый год)"), the records only its conflict copies hold
// (written on another machine, not yet joined) under a line that says so, then one empty line.
// Empty for a day without any of them.
QString AgendaEntry(const DayAsShown &shown);
