#pragma once
// The month calendar as the record dialog draws it, for every calendar of the program: a white
// month grid with the day numbers in the window-text colour, weekends included, the neighbouring
// months' days in fuchsia, white day names. The navigation bar's colours and the fonts come
// from the calendar's style sheet in its window's design.
class QCalendarWidget;

void ColourAsRecordCalendar(QCalendarWidget *calendar);
