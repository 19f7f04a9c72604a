#include "records/Agenda.h"

#include "platform/text/ShortDateFormat.h"
#include "records/DayFile.h"

#include <QLocale>

QString DayHeading(QDate date)
{
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    return platform::ShortDateFormat::system().format(date) + QStringLiteral(", ")
           + russian.dayName(date.dayOfWeek(), QLocale::LongFormat).toLower();
}

QString AgendaEntry(QDate date, const QByteArray &dayBytes)
{
    if (!HoldsRecords(dayBytes))
        return QString();
    QString text = WithLineFeeds(ShownText(dayBytes));
    while (text.endsWith(u'\n'))
        text.chop(1);
    return DayHeading(date) + u'\n' + text + QStringLiteral("\n\n");
}
