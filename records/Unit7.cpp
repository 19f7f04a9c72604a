#include "records/Unit7.h"

#include "platform/files/Files.h"
#include "platform/text/ShortDateFormat.h"
#include "records/DayFile.h"

#include <QFileInfo>

namespace {

// The stem keeps the dot before "day": only a format whose separator is "." can read it.
QString stemOf(const QString &name)
{
    return name.left(name.size() - 3);
}

// A file the user has made read-only is kept, though it counts as found.
bool mayDelete(const QString &name)
{
    return QFileInfo(name).permission(QFileDevice::WriteOwner);
}

} // namespace

bool CleanOldRecords(QDate limit)
{
    bool found = false;
    for (const QString &name : platform::ListFiles(QStringLiteral("*.day"))) {
        const std::optional<QDate> date = platform::ShortDateFormat::system().parse(stemOf(name));
        // A name written under another format (day and month swapped, say) is never taken for
        // a past date: only the name this format gives for the date is.
        if (!date || *date >= limit || DayFileName(*date) != name)
            continue;
        found = true;
        if (mayDelete(name))
            platform::DeleteFile(name);
    }
    return found;
}
