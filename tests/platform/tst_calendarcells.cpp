// A calendar's day cells as a screen reader reads them: named by the caller, even when Qt made
// the grid's reader before the naming (as it does with a screen reader on); an unnamed calendar
// reads as Qt reads it. And which day a month page begins with.
#include "platform/widgets/CalendarCells.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QAccessibleInterface *gridOf(QCalendarWidget &calendar)
{
    return QAccessible::queryAccessibleInterface(calendar.findChild<QWidget *>(u"qt_calendar_calendarview"_s));
}

// The grid's children are numbered as Qt numbers a table view's cells when it tells of the focus:
// row by row, after a row and before each row a place for the (hidden) header views.
int indexOf(int row, int column)
{
    return (row + 1) * 8 + column + 1;
}

QAccessibleInterface *cellAt(QAccessibleInterface *grid, int row, int column)
{
    return grid->child(indexOf(row, column));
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
    void firstDayShown_data();
    void firstDayShown();
};

void TestCalendarCells::cellsReadTheirNamesThoughTheReaderCameFirst()
{
    QCalendarWidget calendar;
    showMay2030(calendar);
    QAccessibleInterface *grid = gridOf(calendar);
    QVERIFY(grid);
    NameCalendarCells(&calendar, {[](QDate date) { return date.toString(Qt::ISODate); },
                                  [](Qt::DayOfWeek day) { return QLocale::c().dayName(day); }});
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
