#pragma once
// The search of every day's records. A day matches when what a text area shows of its file (up
// to the first zero byte, each line break as one "\n") holds the text, compared case-folded:
// Russian and Latin letters alike, "ё" with "Ё". Only files whose names stand for their dates
// are searched, those the clean-up would recognise.
#include "records/Day.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

struct FoundDay {
    Day day;          // as read for the search; unreadable ones say why
    QString line;     // the first line that holds the text, without its line break
    int position = 0; // the area positions the first match starts at and covers
    int length = 0;
};

// The days whose records hold `text`, in date order, the unreadable ones among them. An empty
// text finds nothing; one with a character no day file can hold is no search at all (nothing).
std::optional<QList<FoundDay>> FindInDays(QStringView text);

// The dates from `first` to `last` whose day files hold records (an unreadable one holds none
// that can be shown).
QList<QDate> DaysWithRecords(QDate first, QDate last);
