#include "ui/RecordCalendar.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QTableView>
#include <QTextCharFormat>

void ColourAsRecordCalendar(QCalendarWidget *calendar)
{
    auto *grid = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    // The header views' least section sizes, taken from the font, would push the last column and
    // row out of the designed size; the cells may be as small as the numbers.
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setMinimumSectionSize(1);
    QPalette colours = grid->palette();
    colours.setColor(QPalette::Base, Qt::white);
    // The calendar draws the days of the neighbouring months in the disabled text colour.
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(0xFF, 0x00, 0xFF));
    grid->setPalette(colours);
    const QColor windowText = calendar->palette().color(QPalette::WindowText);
    QTextCharFormat days;
    days.setForeground(windowText);
    calendar->setWeekdayTextFormat(Qt::Saturday, days);
    calendar->setWeekdayTextFormat(Qt::Sunday, days);
    QTextCharFormat header = calendar->headerTextFormat();
    header.setBackground(Qt::white);
    header.setForeground(windowText);
    calendar->setHeaderTextFormat(header);
}
