#pragma once
// The record dialog's month calendar is costly to build (its grid is a table view with two header
// views, its navigation a menu and a spin box, all styled by their own style sheet) and most runs
// never show the dialog. So Unit3.ui lays out this stand-in, under the calendar's name and with
// its settings, and the dialog builds the calendar in its place when it is first shown or first
// asked for. The stand-in keeps the settings a calendar has and a plain widget has not;
// BuildCalendar() hands the calendar those and the plain widget's that the .ui sets.
#include <QCalendarWidget>
#include <optional>

class CalendarPlace : public QWidget {
    Q_OBJECT
public:
    explicit CalendarPlace(QWidget *parent);

    void setFirstDayOfWeek(Qt::DayOfWeek day) { m_firstDayOfWeek = day; }
    void setGridVisible(bool visible) { m_gridVisible = visible; }
    void setVerticalHeaderFormat(QCalendarWidget::VerticalHeaderFormat format) { m_verticalHeaderFormat = format; }
    void setHorizontalHeaderFormat(QCalendarWidget::HorizontalHeaderFormat format)
    {
        m_horizontalHeaderFormat = format;
    }

    // The calendar with this stand-in's settings, in its place among its siblings and in the
    // tab order; the stand-in is deleted.
    QCalendarWidget *BuildCalendar();

private:
    // Unset, the calendar keeps its own default.
    std::optional<Qt::DayOfWeek> m_firstDayOfWeek;
    std::optional<bool> m_gridVisible;
    std::optional<QCalendarWidget::VerticalHeaderFormat> m_verticalHeaderFormat;
    std::optional<QCalendarWidget::HorizontalHeaderFormat> m_horizontalHeaderFormat;
};
