#pragma once
// A month calendar's day cells as a screen reader reads them. Qt names each cell by the number it
// shows alone ("18"), which tells neither the month nor what the day holds, and the day names
// above the columns by numbers: here the caller names both. Entered by Tab, the grid tells the
// reader which day has the focus. Qt's calendar grid has no public way to its cells' dates, so the rule of which days
// a page shows lives here too.
#include <QDate>
#include <QString>
#include <functional>

class QCalendarWidget;

// The first day a month page shows: the week of the 1st begins it, unless the 1st begins its
// week, when the week before does (six whole weeks either way).
QDate FirstDayShown(const QCalendarWidget *calendar);
inline constexpr int DaysShown = 42;

struct CalendarNaming {
    std::function<QString(QDate)> day;
    std::function<QString(Qt::DayOfWeek)> weekday;
};

// From now on the calendar's day cells are named `naming.day(date)`, the day names above the
// columns `naming.weekday(day)`.
void NameCalendarCells(QCalendarWidget *calendar, CalendarNaming naming);
