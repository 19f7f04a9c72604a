#include "platform/widgets/CalendarCells.h"

#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QHash>
#include <QPointer>
#include <QTableView>

namespace {

using NameOf = std::function<QString(QDate)>;

QHash<const QCalendarWidget *, NameOf> &namings()
{
    static QHash<const QCalendarWidget *, NameOf> namings;
    return namings;
}

class GridAccessible;

// One cell of the grid: a day, or a day name above a column.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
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
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }

    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override;

private:
    GridAccessible *m_grid;
    int m_row, m_column;
};

// The grid of a named calendar, read as a table whose cells are CellAccessible; the entries are
// numbered as Qt's table views number them when they tell a reader which cell has the focus.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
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
        const QDate date = dateAt(row, column);
        const auto naming = namings().constFind(m_calendar);
        if (!date.isValid() || naming == namings().cend())
            return m_view->model()->index(row, column).data(Qt::DisplayRole).toString();
        return (*naming)(date);
    }

    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return cellAt(index / columnCount(), index % columnCount());
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *cell = child ? const_cast<QAccessibleInterface *>(child)->tableCellInterface() : nullptr;
        return cell ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
    }
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = m_view->currentIndex();
        return m_view->hasFocus() && current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface *>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        const int index = row * columnCount() + column;
        QAccessibleInterface *&cell = m_cells[index];
        if (!cell) {
            cell = new CellAccessible(const_cast<GridAccessible *>(this), row, column);
            QAccessible::registerAccessibleInterface(cell);
        }
        return cell;
    }
    int selectedCellCount() const override { return selectedCells().size(); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        const QModelIndex current = m_view->currentIndex();
        if (!current.isValid())
            return {};
        return {cellAt(current.row(), current.column())};
    }
    QString columnDescription(int column) const override { return nameOf(0, column); }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return m_view->model()->columnCount(); }
    int rowCount() const override { return m_view->model()->rowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    QPointer<QTableView> m_view;
    QCalendarWidget *m_calendar;
    mutable QHash<int, QAccessibleInterface *> m_cells;
};

bool CellAccessible::isValid() const
{
    return m_grid->isValid();
}

QAccessibleInterface *CellAccessible::parent() const
{
    return m_grid;
}

QAccessibleInterface *CellAccessible::table() const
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

QList<QAccessibleInterface *> CellAccessible::columnHeaderCells() const
{
    if (m_grid->headerRows() == 0 || m_row == 0)
        return {};
    return {m_grid->cellAt(0, m_column)};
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

void NameCalendarCells(QCalendarWidget *calendar, std::function<QString(QDate)> nameOf)
{
    Q_UNUSED(gridReaderInstalled);
    namings().insert(calendar, std::move(nameOf));
    QObject::connect(calendar, &QObject::destroyed, calendar, [calendar] { namings().remove(calendar); });
}
