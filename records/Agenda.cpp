#include "records/Agenda.h"

#include "platform/text/ShortDateFormat.h"

#include <QLocale>

QString DayHeading(QDate date)
{
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    return platform::ShortDateFormat::system().format(date) + QStringLiteral(", ")
           + russian.dayName(date.dayOfWeek(), QLocale::LongFormat).toLower();
}

QString AgendaEntry(const Day &day)
{
    if (!day.holdsRecords())
        return QString();
    return DayHeading(day.date()) + u'\n' + day.lines() + QStringLiteral("\n\n");
}
