#pragma once
// Every calendar of the program as a screen reader says it, in one place for the day book and
// the record dialog: each day as a person says a date ("18 декабря 2026, пятница") with what its
// look shows (bold: it holds records; underlined: standing records come on it), the day names
// above the columns in full, and the calendar's own controls that show no text by name.
#include <QDate>
#include <QString>

class QCalendarWidget;

// "18 декабря 2026, пятница", whatever the locale.
QString SpokenDate(QDate date);

void NameCalendarForReaders(QCalendarWidget *calendar);
