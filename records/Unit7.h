#pragma once
#include <QDate>

// Deletes the day files of the working directory dated before `limit`; true when at least one
// qualified, even if it could not be deleted.
bool CleanOldRecords(QDate limit);
