#pragma once
// The boxes that tell what became of the standing records at a start or in their window.
#include "records/StandingFile.h"

#include <QList>

// Tells of lines of the file not understood (kept as they stand) and of what could not be
// written; nothing when all went well.
void ReportOccurrenceRun(const OccurrenceRun &run);

// The line numbers, "3, 7 и 12".
QString LineNumbers(const QList<int> &numbers);
