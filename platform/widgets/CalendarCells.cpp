#include "platform/widgets/CalendarCells.h"

#include "platform/widgets/ReaderEvents.h"

#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QHash>
#include <QPointer>
#include <QTableView>
#include <utility>

namespace {

QHash<const QCalendarWidget *, CalendarNaming> &namings()
{
    static QHash<const QCalendarWidget *, CalendarNaming> namings;
    return namings;
}

class GridAccessible;

// One cell of the grid: a day, or a day name above a column.
class CellAccessible : public QAccessibleInterface {
public:
    CellAccessible(GridAccessible *grid, int row, int column) : m_grid(grid), m_row(row), m_column(column) {}

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    int row() const { return m_row; }
    int column() const { return m_column; }

private:
    GridAccessible *m_grid;
    int m_row, m_column;
};

// The grid of a named calendar, whose children are CellAccessible. It offers no table interface:
// readers read a table's whole row each time the row changes (Orca does by default), so a step
// to the next week would read seven dates before the one chosen.
class GridAccessible : public QAccessibleWidget {
public:
    GridAccessible(QTableView *view, QCalendarWidget *calendar)
        : QAccessibleWidget(view, QAccessible::Table), m_view(view), m_calendar(calendar)
    {
    }

    ~GridAccessible() override
    {
        for (QAccessibleInterface *cell : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
    }

    QTableView *view() const { return m_view; }
    int headerRows() const { return m_calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1; }
    int headerColumns() const { return m_calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1; }

    // The date of a cell below the day names; invalid for a header.
    QDate dateAt(int row, int column) const
    {
        if (row < headerRows() || column < headerColumns())
            return {};
        return FirstDayShown(m_calendar).addDays((row - headerRows()) * 7 + column - headerColumns());
    }

    QString nameOf(int row, int column) const
    {
        const auto naming = namings().constFind(m_calendar);
        if (naming == namings().cend())
            return m_view->model()->index(row, column).data(Qt::DisplayRole).toString();
        if (const QDate date = dateAt(row, column); date.isValid())
            return naming->day(date);
        if (row < headerRows() && column >= headerColumns())
            return naming->weekday(Qt::DayOfWeek((m_calendar->firstDayOfWeek() - 1 + column - headerColumns()) % 7 + 1));
        return m_view->model()->index(row, column).data(Qt::DisplayRole).toString();
    }

    // Qt's table view counts its header views' row and column among its children, hidden or not
    // (the calendar's day names are a row of its own): the focus it tells of is a child by that
    // count, which leaves those places empty here.
    int childCount() const override { return (rowCount() + 1) * (columnCount() + 1); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return cellAt(index / (columnCount() + 1) - 1, index % (columnCount() + 1) - 1);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *cell = static_cast<const CellAccessible *>(child);
        return m_cells.key(const_cast<QAccessibleInterface *>(child), {-1, -1}).first < 0
                   ? -1
                   : (cell->row() + 1) * (columnCount() + 1) + cell->column() + 1;
    }
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = m_view->currentIndex();
        return m_view->hasFocus() && current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }
    QAccessibleInterface *cellAt(int row, int column) const
    {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        QAccessibleInterface *&cell = m_cells[{row, column}];
        if (!cell) {
            cell = new CellAccessible(const_cast<GridAccessible *>(this), row, column);
            QAccessible::registerAccessibleInterface(cell);
        }
        return cell;
    }
    int columnCount() const { return m_view->model()->columnCount(); }
    int rowCount() const { return m_view->model()->rowCount(); }

private:
    QPointer<QTableView> m_view;
    QCalendarWidget *m_calendar;
    // Keyed by the place itself, not by its number in the grid: the number moves when the week
    // numbers' column comes or goes (a reader may read the grid before the window's settings reach
    // it), and a cell kept under its old number would answer for another day.
    mutable QHash<std::pair<int, int>, QAccessibleInterface *> m_cells;
};

bool CellAccessible::isValid() const
{
    return m_grid->isValid();
}

QAccessibleInterface *CellAccessible::parent() const
{
    return m_grid;
}

QString CellAccessible::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Name ? m_grid->nameOf(m_row, m_column) : QString();
}

QRect CellAccessible::rect() const
{
    const QTableView *view = m_grid->view();
    const QRect cell = view->visualRect(view->model()->index(m_row, m_column));
    return QRect(view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
}

QAccessible::Role CellAccessible::role() const
{
    return m_grid->dateAt(m_row, m_column).isValid() ? QAccessible::Cell : QAccessible::ColumnHeader;
}

QAccessible::State CellAccessible::state() const
{
    QAccessible::State state;
    const QTableView *view = m_grid->view();
    const QModelIndex index = view->model()->index(m_row, m_column);
    if (role() == QAccessible::Cell) {
        state.focusable = state.selectable = true;
        state.selected = view->currentIndex() == index;
        state.focused = state.selected && view->hasFocus();
    }
    return state;
}

// Every calendar's grid is read through CellAccessible, named or not: with a screen reader on, Qt
// makes a control's reader as the control is made, before the caller could name its cells.
QAccessibleInterface *gridOfCalendar(const QString &className, QObject *object)
{
    if (className != QLatin1String("QCalendarView"))
        return nullptr;
    auto *view = qobject_cast<QTableView *>(object);
    auto *calendar = view ? qobject_cast<QCalendarWidget *>(view->parentWidget()) : nullptr;
    return calendar ? new GridAccessible(view, calendar) : nullptr;
}

// Before main(), so before any calendar is made.
const bool gridReaderInstalled = [] {
    QAccessible::installFactory(gridOfCalendar);
    return true;
}();

} // namespace

QDate FirstDayShown(const QCalendarWidget *calendar)
{
    const QDate firstOfMonth(calendar->yearShown(), calendar->monthShown(), 1);
    const int daysBefore = (firstOfMonth.dayOfWeek() - calendar->firstDayOfWeek() + 7) % 7;
    return firstOfMonth.addDays(-(daysBefore == 0 ? 7 : daysBefore));
}

void NameCalendarCells(QCalendarWidget *calendar, CalendarNaming naming)
{
    Q_UNUSED(gridReaderInstalled);
    namings().insert(calendar, std::move(naming));
    if (auto *grid = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview")))
        platform::TellCurrentItemOnFocus(grid);
    QObject::connect(calendar, &QObject::destroyed, calendar, [calendar] { namings().remove(calendar); });
}
