/*
 * Puts together a day's agenda text from its own records, the coming ones and those found only in
 * copies, parted by blank lines under one heading.
 */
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

QString AgendaEntry(const DayAsShown &shown)
{
    QStringList parts;
    if (shown.day.holdsRecords())
        parts << shown.day.lines();
    for (const ComingRecord &record : shown.coming)
        parts << record.text + QStringLiteral(" (") + record.period + u')';
    if (!shown.fromCopies.isEmpty())
        parts << fromCopiesHeading + u'\n' + shown.fromCopies.join(QStringLiteral("\n\n"));
    // Checked before the heading is added, or a day with nothing to show would still print its
    // date.
    if (parts.isEmpty())
        return QString();
    return DayHeading(shown.day.date()) + u'\n' + parts.join(QStringLiteral("\n\n")) + QStringLiteral("\n\n");
}
