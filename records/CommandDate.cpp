#include "records/CommandDate.h"

#include <QStringList>

std::optional<QDate> CommandDate(QStringView text)
{
    for (const QStringView format : {u"dd.MM.yyyy", u"yyyy-MM-dd"}) {
        const QDate date = QDate::fromString(text.toString(), format.toString());
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

std::optional<QDate> DayToOpen(const QStringList &arguments)
{
    const qsizetype at = arguments.indexOf(QStringView(daySwitch));
    if (at < 0)
        return std::nullopt;
    return CommandDate(arguments.value(at + 1)).value_or(QDate());
}
