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

QString AgendaEntry(const Day &day, const QList<ComingRecord> &coming)
{
    QStringList parts;
    if (day.holdsRecords())
        parts << day.lines();
    for (const ComingRecord &record : coming)
        parts << record.text + QStringLiteral(" (") + record.period + u')';
    if (parts.isEmpty())
        return QString();
    return DayHeading(day.date()) + u'\n' + parts.join(QStringLiteral("\n\n")) + QStringLiteral("\n\n");
}
