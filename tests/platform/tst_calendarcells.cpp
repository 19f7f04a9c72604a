// A calendar's day cells as a screen reader reads them: named by the caller, even when Qt made
// the grid's reader before the naming (as it does with a screen reader on); an unnamed calendar
// reads as Qt reads it. And which day a month page begins with.
#include "platform/widgets/CalendarCells.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QAccessibleInterface *gridOf(QCalendarWidget &calendar)
{
    return QAccessible::queryAccessibleInterface(calendar.findChild<QWidget *>(u"qt_calendar_calendarview"_s));
}

// The grid's children are numbered as Qt numbers a table view's cells when it tells of the focus:
// row by row, after a row and before each row a place for the (hidden) header views.
int indexOf(int row, int column, int columns = 7)
{
    return (row + 1) * (columns + 1) + column + 1;
}

QAccessibleInterface *cellAt(QAccessibleInterface *grid, int row, int column)
{
    return grid->child(indexOf(row, column));
}

// Each day named by its ISO date, each day name in English: names a test can read back.
void nameByIsoDates(QCalendarWidget &calendar)
{
    NameCalendarCells(&calendar, {[](QDate date) { return date.toString(Qt::ISODate); },
                                  [](Qt::DayOfWeek day) { return QLocale::c().dayName(day); }});
}

void showMay2030(QCalendarWidget &calendar)
{
    calendar.setFirstDayOfWeek(Qt::Monday);
    calendar.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar.setSelectedDate(QDate(2030, 5, 14));
}

} // namespace

class TestCalendarCells : public QObject {
    Q_OBJECT
private slots:
    void cellsReadTheirNamesThoughTheReaderCameFirst();
    void unnamedCalendarReadsItsNumbers();
    void everyCellNamesItsOwnDayAsTheColumnsChange_data();
    void everyCellNamesItsOwnDayAsTheColumnsChange();
    void focusedCellIsTheChosenDayAcrossWeeks();
    void firstDayShown_data();
    void firstDayShown();
};

void TestCalendarCells::cellsReadTheirNamesThoughTheReaderCameFirst()
{
    QCalendarWidget calendar;
    showMay2030(calendar);
    QAccessibleInterface *grid = gridOf(calendar);
    QVERIFY(grid);
    nameByIsoDates(calendar);
    QCOMPARE(cellAt(grid, 1, 0)->text(QAccessible::Name), u"2030-04-29"_s);
    QCOMPARE(cellAt(grid, 3, 1)->text(QAccessible::Name), u"2030-05-14"_s);
    QCOMPARE(cellAt(grid, 3, 1)->role(), QAccessible::Cell);
    QCOMPARE(cellAt(grid, 0, 0)->role(), QAccessible::ColumnHeader);
    QCOMPARE(cellAt(grid, 0, 0)->text(QAccessible::Name), u"Monday"_s);
    QCOMPARE(cellAt(grid, 0, 6)->text(QAccessible::Name), u"Sunday"_s);
    QCOMPARE(grid->indexOfChild(cellAt(grid, 3, 1)), indexOf(3, 1));
    QCOMPARE(grid->child(0), nullptr);
    // The page turned: the same cell is another day.
    calendar.setCurrentPage(2030, 6);
    QCOMPARE(cellAt(grid, 1, 0)->text(QAccessible::Name), u"2030-05-27"_s);
}

void TestCalendarCells::unnamedCalendarReadsItsNumbers()
{
    QCalendarWidget calendar;
    showMay2030(calendar);
    QAccessibleInterface *grid = gridOf(calendar);
    QVERIFY(grid);
    QCOMPARE(cellAt(grid, 1, 2)->text(QAccessible::Name), u"1"_s);
}

// A reader may read the grid while it still shows the week numbers' column, before a window's
// settings hide it (Qt makes a calendar with them, and the record dialog's is built in a shown
// window); and a calendar may show them again. Each cell must then still be its own day.
void TestCalendarCells::everyCellNamesItsOwnDayAsTheColumnsChange_data()
{
    QTest::addColumn<QList<int>>("formats"); // the week numbers' column as it comes and goes
    const int none = QCalendarWidget::NoVerticalHeader, weeks = QCalendarWidget::ISOWeekNumbers;
    QTest::newRow("read with week numbers, then without") << QList<int>{weeks, none};
    QTest::newRow("read without, then with week numbers") << QList<int>{none, weeks};
    QTest::newRow("the column gone, back and gone again") << QList<int>{weeks, none, weeks, none};
}

void TestCalendarCells::everyCellNamesItsOwnDayAsTheColumnsChange()
{
    QFETCH(QList<int>, formats);
    QCalendarWidget calendar;
    calendar.setFirstDayOfWeek(Qt::Monday);
    nameByIsoDates(calendar);
    QAccessibleInterface *grid = gridOf(calendar);
    QVERIFY(grid);
    const QAbstractItemModel *model = calendar.findChild<QTableView *>(u"qt_calendar_calendarview"_s)->model();
    for (const int format : formats) {
        calendar.setVerticalHeaderFormat(QCalendarWidget::VerticalHeaderFormat(format));
        const int columns = model->columnCount();
        const int firstColumn = format == QCalendarWidget::NoVerticalHeader ? 0 : 1;
        for (int month = 1; month <= 12; ++month) {
            calendar.setCurrentPage(2026, month);
            // The cells read row by row are one run of days, each with the number Qt draws in its
            // cell, and the first "1" among them is the shown month's first (the days before it
            // are the previous month's last).
            QDate previous;
            bool firstOfMonthSeen = false;
            for (int row = 1; row < model->rowCount(); ++row) {
                for (int column = firstColumn; column < columns; ++column) {
                    const QString name = grid->child(indexOf(row, column, columns))->text(QAccessible::Name);
                    const QDate date = QDate::fromString(name, Qt::ISODate);
                    const QString place = u"%1 of 2026, row %2, column %3 of %4: %5"_s.arg(month).arg(row).arg(column).arg(columns).arg(name);
                    QVERIFY2(date.isValid(), qPrintable(place));
                    QVERIFY2(QString::number(date.day()) == model->index(row, column).data().toString(), qPrintable(place));
                    QVERIFY2(!previous.isValid() || date == previous.addDays(1), qPrintable(place));
                    if (date.day() == 1 && !firstOfMonthSeen) {
                        firstOfMonthSeen = true;
                        QVERIFY2(date == QDate(2026, month, 1), qPrintable(place));
                    }
                    previous = date;
                }
            }
            QVERIFY(firstOfMonthSeen);
        }
    }
}

// The day told as focused after the arrows is the day chosen, across weeks and a change of the
// columns: with 22 December 2026 chosen, the cell in its place once answered with the 19th's.
void TestCalendarCells::focusedCellIsTheChosenDayAcrossWeeks()
{
    QCalendarWidget calendar;
    calendar.setFirstDayOfWeek(Qt::Monday);
    nameByIsoDates(calendar);
    QAccessibleInterface *grid = gridOf(calendar);
    QVERIFY(grid);
    calendar.setSelectedDate(QDate(2026, 12, 1));
    for (int index = 0; index < grid->childCount(); ++index)
        grid->child(index); // a reader that walks the grid while it has the week numbers
    calendar.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowActive(&calendar));
    QWidget *view = calendar.findChild<QWidget *>(u"qt_calendar_calendarview"_s);
    view->setFocus();
    QStringList told, chosen;
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left}) {
        QTest::keyClick(view, key);
        told << (grid->focusChild() ? grid->focusChild()->text(QAccessible::Name) : u"nothing"_s);
        chosen << calendar.selectedDate().toString(Qt::ISODate);
    }
    QCOMPARE(told, chosen);
    QCOMPARE(chosen.value(3), u"2026-12-23"_s);
}

void TestCalendarCells::firstDayShown_data()
{
    QTest::addColumn<QDate>("inMonth");
    QTest::addColumn<int>("firstDayOfWeek");
    QTest::addColumn<QDate>("first");
    QTest::newRow("May 2030 begins on a Wednesday") << QDate(2030, 5, 14) << int(Qt::Monday) << QDate(2030, 4, 29);
    QTest::newRow("July 2030 begins its week: the week before comes first")
        << QDate(2030, 7, 25) << int(Qt::Monday) << QDate(2030, 6, 24);
    QTest::newRow("weeks from Sunday, September 2030 begins on one")
        << QDate(2030, 9, 9) << int(Qt::Sunday) << QDate(2030, 8, 25);
}

void TestCalendarCells::firstDayShown()
{
    QFETCH(QDate, inMonth);
    QFETCH(int, firstDayOfWeek);
    QCalendarWidget calendar;
    calendar.setFirstDayOfWeek(Qt::DayOfWeek(firstDayOfWeek));
    calendar.setSelectedDate(inMonth);
    QTEST(FirstDayShown(&calendar), "first");
}

QTEST_MAIN(TestCalendarCells)
#include "tst_calendarcells.moc"
