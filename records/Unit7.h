#pragma once
#include <QDate>

class Journal;

// Deletes the day files of the journal (a look at every day) dated before `limit`; true when at
// least one qualified, even if it could not be deleted.
bool CleanOldRecords(const Journal &journal, QDate limit);
