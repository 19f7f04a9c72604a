#include "records/Unit7.h"

#include "platform/files/Files.h"
#include "records/Journal.h"

#include <QFileInfo>

namespace {

// A file the user has made read-only is kept, though it counts as found.
bool mayDelete(const QString &name)
{
    return QFileInfo(name).permission(QFileDevice::WriteOwner);
}

} // namespace

bool CleanOldRecords(const Journal &journal, QDate limit)
{
    bool found = false;
    // Only names that stand for their date in the format of today's locale: one written under
    // another format (day and month swapped, say) is never taken for a past date, and a Russian
    // name the windows read in its stead is left alone as well.
    for (const DatedDayFile &day : journal.dayFiles()) {
        if (day.date >= limit || day.russianName)
            continue;
        found = true;
        if (mayDelete(day.name))
            platform::DeleteFile(day.name);
    }
    return found;
}
