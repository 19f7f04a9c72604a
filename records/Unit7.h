#pragma once
#include <QDate>
#include <QString>

class Journal;

// Deletes the day files of the journal (a look at every day) dated before `limit`; true when at
// least one qualified, even if it could not be deleted.
bool CleanOldRecords(const Journal &journal, QDate limit);

// The day files that CleanOldRecords(journal, limit) would delete now: how many, the first and the
// last date. A file it would keep (one the user made read-only) is not among them.
struct PastDays {
    int count = 0;
    QDate first;
    QDate last;
};
PastDays PastDaysToClean(const Journal &journal, QDate limit);

// "3 дня, с 01.12.2026 по 15.12.2026", "1 день, 15.12.2026": the past days in a sentence.
QString PastDaysWords(const PastDays &days);
