#include "records/Agenda.h"

#include "platform/text/ShortDateFormat.h"

#include <QLocale>
#include <QStringList>

QString DayHeading(QDate date)
{
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    return platform::ShortDateFormat::system().format(date) + QStringLiteral(", ")
           + russian.dayName(date.dayOfWeek(), QLocale::LongFormat).toLower();
}

namespace {
const QString fromCopiesHeading = QStringLiteral("Из копий с другого компьютера (не объединены):");
} // namespace

QString AgendaEntry(const Day &day, const QList<ComingRecord> &coming, const QStringList &fromCopies)
{
    QStringList parts;
    if (day.holdsRecords())
        parts << day.lines();
    for (const ComingRecord &record : coming)
        parts << record.text + QStringLiteral(" (") + record.period + u')';
    if (!fromCopies.isEmpty())
        parts << fromCopiesHeading + u'\n' + fromCopies.join(QStringLiteral("\n\n"));
    if (parts.isEmpty())
        return QString();
    return DayHeading(day.date()) + u'\n' + parts.join(QStringLiteral("\n\n")) + QStringLiteral("\n\n");
}
