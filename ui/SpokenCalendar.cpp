/*
 * Puts dates into Russian words and gives a calendar's cells and controls their spoken names.
 * NameCalendarCells gets two functions, one for a day and one for a weekday. A day's marks are
 * read from the calendar's own date formats, so what is said follows what was set there.
 */
#include "ui/SpokenCalendar.h"

#include "platform/widgets/CalendarCells.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QTextCharFormat>
#include <utility>

namespace {

const QString holdsRecordsSaid = QStringLiteral(", есть записи");
const QString comingRecordsSaid = QStringLiteral(", придут повторяющиеся записи");
const QString previousMonthName = QStringLiteral("Предыдущий месяц");
const QString nextMonthName = QStringLiteral("Следующий месяц");
const QString yearFieldName = QStringLiteral("Год");
const QString daysGridName = QStringLiteral("Дни месяца");

const QLocale &russian()
{
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    return russian;
}

QString weekdayName(Qt::DayOfWeek day)
{
    return russian().dayName(day, QLocale::LongFormat).toLower();
}

QString dayCellName(const QCalendarWidget *calendar, QDate date)
{
    QString name = SpokenDate(date);
    const QTextCharFormat marks = calendar->dateTextFormat(date);
    // The marks are independent: a date both bold and underlined gets both phrases, the held
    // records first.
    if (marks.fontWeight() == QFont::Bold)
        name += holdsRecordsSaid;
    if (marks.fontUnderline())
        name += comingRecordsSaid;
    return name;
}

} // namespace

// The date must be valid, since dayOfWeek() gives 0 for an invalid one and no weekday has that
// number.
QString SpokenDate(QDate date)
{
    return russian().toString(date, QStringLiteral("d MMMM yyyy")) + QStringLiteral(", ")
           + weekdayName(Qt::DayOfWeek(date.dayOfWeek()));
}

void NameCalendarForReaders(QCalendarWidget *calendar)
{
    // The lambda holds the bare calendar pointer, so it must not be called once the calendar is
    // gone.
    NameCalendarCells(calendar, {[calendar](QDate date) { return dayCellName(calendar, date); }, weekdayName});
    for (const auto &[control, name] : {std::pair{"qt_calendar_prevmonth", previousMonthName},
                                        std::pair{"qt_calendar_nextmonth", nextMonthName},
                                        std::pair{"qt_calendar_yearedit", yearFieldName},
                                        std::pair{"qt_calendar_calendarview", daysGridName}}) {
        // These are object names inside Qt's own widget; one that is not found is passed over.
        if (QWidget *widget = calendar->findChild<QWidget *>(QLatin1String(control)))
            widget->setAccessibleName(name);
    }
}
