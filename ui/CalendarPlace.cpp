#include "ui/CalendarPlace.h"

CalendarPlace::CalendarPlace(QWidget *parent) : QWidget(parent)
{
    // The tab order the .ui sets passes through the stand-in only if it takes the focus.
    setFocusPolicy(Qt::StrongFocus);
}

QCalendarWidget *CalendarPlace::BuildCalendar()
{
    auto *calendar = new QCalendarWidget(parentWidget());
    calendar->setObjectName(objectName());
    calendar->setGeometry(geometry());
    calendar->setStyleSheet(styleSheet());
    if (testAttribute(Qt::WA_SetLocale))
        calendar->setLocale(locale());
    if (m_firstDayOfWeek)
        calendar->setFirstDayOfWeek(*m_firstDayOfWeek);
    if (m_gridVisible)
        calendar->setGridVisible(*m_gridVisible);
    if (m_verticalHeaderFormat)
        calendar->setVerticalHeaderFormat(*m_verticalHeaderFormat);
    if (m_horizontalHeaderFormat)
        calendar->setHorizontalHeaderFormat(*m_horizontalHeaderFormat);
    calendar->setAccessibleName(accessibleName());
    calendar->setProperty("helpContext", property("helpContext"));
    calendar->stackUnder(this);
    QWidget::setTabOrder(this, calendar);
    delete this;
    return calendar;
}
