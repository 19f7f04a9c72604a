#include "records/Unit7.h"

#include "platform/files/Files.h"
#include "records/Journal.h"
#include "records/StandingRecord.h"

#include <QFileInfo>

namespace {

// A file the user has made read-only is kept, though it counts as found.
bool mayDelete(const QString &name)
{
    return QFileInfo(name).permission(QFileDevice::WriteOwner);
}

// Only names that stand for their date in the format of today's locale: one written under
// another format (day and month swapped, say) is never taken for a past date, and a Russian
// name the windows read in its stead is left alone as well.
QList<DatedDayFile> pastDayFiles(const Journal &journal, QDate limit)
{
    QList<DatedDayFile> past;
    for (const DatedDayFile &day : journal.dayFiles())
        if (day.date < limit && !day.russianName)
            past << day;
    return past;
}

} // namespace

bool CleanOldRecords(const Journal &journal, QDate limit)
{
    const QList<DatedDayFile> past = pastDayFiles(journal, limit);
    for (const DatedDayFile &day : past)
        if (mayDelete(day.name))
            platform::DeleteFile(day.name);
    return !past.isEmpty();
}

PastDays PastDaysToClean(const Journal &journal, QDate limit)
{
    PastDays days;
    for (const DatedDayFile &day : pastDayFiles(journal, limit)) {
        if (!mayDelete(day.name))
            continue;
        ++days.count;
        if (!days.first.isValid() || day.date < days.first)
            days.first = day.date;
        if (!days.last.isValid() || day.date > days.last)
            days.last = day.date;
    }
    return days;
}

QString PastDaysWords(const PastDays &days)
{
    const QString format = QStringLiteral("dd.MM.yyyy");
    const QString count = CountedWord(days.count, QStringLiteral("день"), QStringLiteral("дня"), QStringLiteral("дней"));
    if (days.first == days.last)
        return QStringLiteral("%1, %2").arg(count, days.first.toString(format));
    return QStringLiteral("%1, с %2 по %3").arg(count, days.first.toString(format), days.last.toString(format));
}
