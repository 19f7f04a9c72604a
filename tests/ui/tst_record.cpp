// The record dialog, shown modally as the main window and the reminder show it, driven through
// its real controls; day files are checked byte for byte.
#include "platform/files/Files.h"
#include "platform/text/Win1251.h"
#include "platform/widgets/Modal.h"
#include "records/DayFile.h"
#include "tests/support/HeardByReader.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Typing.h"
#include "tests/support/WhenShown.h"
#include "tests/support/WriteFaults.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Windows.h"

#include <QFile>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>
#include <memory>

class TestRecord : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void appendsTheTypedText_data();
    void appendsTheTypedText();
    void todayAnsweredNoWritesNothingAndStays();
    void todayAnsweredYesAppends();
    void pastDateAppendsWithoutQuestion();
    void titleBarCloseWritesNothingAndClears();
    void unstorableCharactersAreRefused();
    void unwrittenRecordStaysInTheDialog_data();
    void unwrittenRecordStaysInTheDialog();
    void keyboard();
    void calendarBuiltWhenFirstShown();
    void readerHearsEachDayChosen();
    void firstOpenedPastMidnightOffersTheDayTheRunBegan();

private:
    // Opens the dialog modally and runs `steps` in it; returns once it has closed.
    void openDialog(const std::function<void()> &steps);

    std::unique_ptr<Sandbox> m_sandbox;
};

namespace {
QDate today()
{
    return QDate::currentDate();
}

QByteArray cp1251(const QString &text)
{
    return platform::ToWin1251(text);
}

// Types as the keyboard would, a line break by the Return key. QTest::keyClicks knows only
// ASCII keys; a Cyrillic letter comes as a key event carrying its text.
void press(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}
} // namespace

void TestRecord::init()
{
    m_sandbox = std::make_unique<Sandbox>();
    // A reminder run with nothing to remind of ends at once and leaves the windows to the test.
    CreateWindows({QStringLiteral("-r")});
    QSignalSpy ended(Form4, &TForm4::closed);
    QVERIFY(ended.wait(5000));
}

void TestRecord::cleanup()
{
    platform::testing::failWritesAfter(-1);
    DestroyWindows();
    m_sandbox.reset();
}

void TestRecord::openDialog(const std::function<void()> &steps)
{
    WhenShown driver(Form3, [&] {
        steps();
        if (Form3->isVisible())
            Form3->close();
    });
    platform::ShowModal(Form3);
    QVERIFY(driver.ran());
}

void TestRecord::appendsTheTypedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("two lines joined by CR LF")
        << QStringLiteral("Купить хлеба\nПозвонить маме") << cp1251(QStringLiteral("Купить хлеба\r\nПозвонить маме\r\n\r\n"));
    QTest::newRow("a no-break space stays one") << QStringLiteral("10\u00A0000 руб.") << QByteArray("10\xA0" "000 \xF0\xF3\xE1.\r\n\r\n");
    QTest::newRow("an empty text is just the separator") << QString() << QByteArray("\r\n\r\n");
    QTest::newRow("a blank line inside is kept") << QStringLiteral("а\n\nб") << QByteArray("\xE0\r\n\r\n\xE1\r\n\r\n");
}

void TestRecord::appendsTheTypedText()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, bytes);
    const QDate tomorrow = today().addDays(1);
    m_sandbox->write(DayFileName(tomorrow), QByteArrayLiteral("old\r\n\r\n"));
    ModalAnswerer answerer;
    openDialog([&] {
        Form3->MonthCalendar1->setSelectedDate(tomorrow);
        Form3->Memo1->setFocus();
        type(Form3->Memo1, typed);
        press(Form3->BitBtn2);
        QVERIFY(!Form3->isVisible());
    });
    QCOMPARE(m_sandbox->read(DayFileName(tomorrow)), QByteArrayLiteral("old\r\n\r\n") + bytes);
    QVERIFY(answerer.seen().isEmpty());
    QCOMPARE(Form3->Memo1->toPlainText(), QString());
    QCOMPARE(Form3->MonthCalendar1->selectedDate(), today());
}

void TestRecord::todayAnsweredNoWritesNothingAndStays()
{
    ModalAnswerer answerer({QStringLiteral("Нет")});
    openDialog([&] {
        Form3->MonthCalendar1->setSelectedDate(today());
        Form3->Memo1->setPlainText(QStringLiteral("Срочно"));
        press(Form3->BitBtn2);
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form3->Memo1->toPlainText(), QStringLiteral("Срочно"));
        QCOMPARE(Form3->MonthCalendar1->selectedDate(), today());
    });
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen()[0].caption, QStringLiteral("ПРЕДУПРЕЖДЕНИЕ!!!"));
    QCOMPARE(answerer.seen()[0].text, QStringLiteral("Вы выбрали дату сегодяшнего дня\nДелоплан может не успеть Вам "
                                                     "напомнить\nВсё равно записать?"));
    QStringList buttons = answerer.seen()[0].buttons;
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
    QCOMPARE(m_sandbox->files(), QStringList());
}

void TestRecord::todayAnsweredYesAppends()
{
    ModalAnswerer answerer({QStringLiteral("Да")});
    openDialog([&] {
        Form3->MonthCalendar1->setSelectedDate(today());
        Form3->Memo1->setPlainText(QStringLiteral("Срочно"));
        press(Form3->BitBtn2);
        QVERIFY(!Form3->isVisible());
    });
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(m_sandbox->read(DayFileName(today())), cp1251(QStringLiteral("Срочно\r\n\r\n")));
}

// The calendar is preset when the dialog closes, not when it opens: left open past midnight, the
// program offers the day before, and that past day takes the record without the today question.
void TestRecord::pastDateAppendsWithoutQuestion()
{
    const QDate yesterday = today().addDays(-1);
    Form3->MonthCalendar1->setSelectedDate(yesterday);
    ModalAnswerer answerer;
    openDialog([&] {
        QCOMPARE(Form3->MonthCalendar1->selectedDate(), yesterday);
        Form3->Memo1->setPlainText(QStringLiteral("вчера"));
        press(Form3->BitBtn2);
    });
    QVERIFY(answerer.seen().isEmpty());
    QCOMPARE(m_sandbox->read(DayFileName(yesterday)), cp1251(QStringLiteral("вчера\r\n\r\n")));
}

void TestRecord::titleBarCloseWritesNothingAndClears()
{
    ModalAnswerer answerer;
    openDialog([&] {
        Form3->MonthCalendar1->setSelectedDate(today().addDays(3));
        type(Form3->Memo1, QStringLiteral("черновик"));
        Form3->setWindowTitle(QStringLiteral("Перенос записи на другой день"));
        Form3->close();
    });
    QCOMPARE(m_sandbox->files(), QStringList());
    openDialog([&] {
        QCOMPARE(Form3->Memo1->toPlainText(), QString());
        QCOMPARE(Form3->MonthCalendar1->selectedDate(), today());
        QCOMPARE(Form3->windowTitle(), QStringLiteral("Создание новой записи"));
    });
    QVERIFY(answerer.seen().isEmpty());
}

void TestRecord::unstorableCharactersAreRefused()
{
    const QDate tomorrow = today().addDays(1);
    const QString typed = QStringLiteral("Купить αβ и 😀, и ещё α");
    ModalAnswerer answerer({QStringLiteral("OK")});
    openDialog([&] {
        Form3->MonthCalendar1->setSelectedDate(tomorrow);
        Form3->Memo1->insertPlainText(typed);
        press(Form3->BitBtn2);
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form3->Memo1->toPlainText(), typed);
        QCOMPARE(Form3->MonthCalendar1->selectedDate(), tomorrow);
    });
    QCOMPARE(answerer.seen().size(), 1);
    const SeenBox &box = answerer.seen()[0];
    QCOMPARE(box.caption, QStringLiteral("ОШИБКА!!!"));
    QVERIFY2(box.text.contains(QStringLiteral("«α» (U+03B1), «β» (U+03B2), «😀» (U+1F600)")), qPrintable(box.text));
    QCOMPARE(m_sandbox->files(), QStringList());
}

void TestRecord::unwrittenRecordStaysInTheDialog_data()
{
    QTest::addColumn<bool>("diskFull"); // else the day is already as large as a day can be read
    QTest::addColumn<QString>("box");
    QTest::newRow("disk full") << true << QStringLiteral("Не удалось записать файл");
    QTest::newRow("the day would pass 16 MiB")
        << false << QStringLiteral("Записи этого дня стали бы больше 16 МБ, а такой файл уже не прочитать.\nЗапись не сделана.");
}

// Nothing typed is lost: the dialog stays with the text, and the same "Создать" goes through
// once the disk has room or the day has been made smaller.
void TestRecord::unwrittenRecordStaysInTheDialog()
{
    QFETCH(bool, diskFull);
    QFETCH(QString, box);
    const QDate tomorrow = today().addDays(1);
    const QString name = DayFileName(tomorrow);
    if (!diskFull) {
        QFile large(m_sandbox->path(name));
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(16 * 1024 * 1024 - 8));
    }
    ModalAnswerer answerer({QStringLiteral("OK")});
    openDialog([&] {
        Form3->MonthCalendar1->setSelectedDate(tomorrow);
        Form3->Memo1->setPlainText(QStringLiteral("не влезет"));
        platform::testing::failWritesAfter(diskFull ? 3 : -1);
        press(Form3->BitBtn2);
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form3->Memo1->toPlainText(), QStringLiteral("не влезет"));
        QCOMPARE(m_sandbox->files(), diskFull ? QStringList() : QStringList{name});
        platform::testing::failWritesAfter(-1);
        if (!diskFull)
            m_sandbox->write(name, QByteArray());
        press(Form3->BitBtn2);
        QVERIFY(!Form3->isVisible());
    });
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen()[0].text, box);
    QCOMPARE(answerer.seen()[0].caption, QStringLiteral("ОШИБКА!!!"));
    QCOMPARE(answerer.seen()[0].buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(m_sandbox->read(name), QByteArray("\xED\xE5 \xE2\xEB\xE5\xE7\xE5\xF2\r\n\r\n"));
    QCOMPARE(Form3->Memo1->toPlainText(), QString());
}

// Enter types a new line and presses nothing, Tab leaves the text in the designed order, and
// Esc closes nothing.
void TestRecord::keyboard()
{
    ModalAnswerer answerer;
    openDialog([&] {
        QApplication::setActiveWindow(Form3);
        Form3->Memo1->setFocus();
        type(Form3->Memo1, QStringLiteral("а"));
        QTest::keyClick(Form3->Memo1, Qt::Key_Return);
        QTest::keyClick(Form3->Memo1, Qt::Key_Enter);
        QCOMPARE(Form3->Memo1->document()->blockCount(), 3);
        QTest::keyClick(Form3->Memo1, Qt::Key_Escape);
        QVERIFY(Form3->isVisible());
        QTest::keyClick(Form3->Memo1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Form3->BitBtn1);
        QTest::keyClick(Form3->BitBtn1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Form3->BitBtn2);
        QTest::keyClick(Form3->BitBtn2, Qt::Key_Escape);
        QVERIFY(Form3->isVisible());
        Form3->Memo1->setFocus();
        QTest::keyClick(Form3->Memo1, Qt::Key_Backtab);
        QVERIFY(Form3->MonthCalendar1->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == Form3->MonthCalendar1);
    });
    QVERIFY(answerer.seen().isEmpty());
    QCOMPARE(m_sandbox->files(), QStringList());
}

// A run that never shows the dialog never builds its calendar; shown, the dialog has the calendar
// it was designed with, where it was designed: on the screen, to a screen reader, in the tab order.
void TestRecord::calendarBuiltWhenFirstShown()
{
    QVERIFY(!Form3->findChild<QCalendarWidget *>());
    openDialog([&] {
        QApplication::setActiveWindow(Form3);
        const QList<QCalendarWidget *> calendars = Form3->findChildren<QCalendarWidget *>();
        QCOMPARE(calendars.size(), 1);
        QCalendarWidget *calendar = calendars[0];
        QCOMPARE(calendar, static_cast<QCalendarWidget *>(Form3->MonthCalendar1));
        QCOMPARE(Form3->findChildren<QWidget *>(QStringLiteral("MonthCalendar1")), QList<QWidget *>{calendar});
        QVERIFY(calendar->isVisible());
        QCOMPARE(calendar->geometry(), QRect(-1, 72, 181, 155));
        QCOMPARE(calendar->selectedDate(), today());
        QCOMPARE(calendar->locale(), QLocale(QLocale::Russian, QLocale::Russia));
        QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
        QCOMPARE(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
        QCOMPARE(calendar->horizontalHeaderFormat(), QCalendarWidget::ShortDayNames);
        QVERIFY(!calendar->isGridVisible());
        QCOMPARE(calendar->weekdayTextFormat(Qt::Sunday).foreground().color(),
                 Form3->palette().color(QPalette::WindowText));
        auto *navigation = calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"));
        QCOMPARE(navigation->grab().toImage().pixelColor(1, 1), QColor(0x00, 0x00, 0x80));

        QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(Form3);
        QAccessibleInterface *date = QAccessible::queryAccessibleInterface(calendar);
        QCOMPARE(date->text(QAccessible::Name), QStringLiteral("Дата записи"));
        QCOMPARE(dialog->indexOfChild(date), dialog->indexOfChild(QAccessible::queryAccessibleInterface(Form3->Image1)) + 1);

        QVERIFY(calendar->isAncestorOf(QApplication::focusWidget()));
        const QList<QWidget *> tabOrder{Form3->Memo1, Form3->BitBtn1, Form3->BitBtn2};
        for (QWidget *next : tabOrder) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(calendar->isAncestorOf(QApplication::focusWidget()));
    });
}

// The calendar as a screen reader says it, as the day book's: the grid by its name, the day names
// in full, and the day that has the focus alone, on entering the grid and after each arrow.
void TestRecord::readerHearsEachDayChosen()
{
    HeardByReader reader;
    QVERIFY(reader.listens());
    QStringList days;
    QString gridName, mondayName;
    openDialog([&] {
        Form3->MonthCalendar1->setSelectedDate(QDate(2030, 5, 14));
        auto *grid = Form3->MonthCalendar1->findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview"));
        Form3->Memo1->setFocus();
        reader.clear();
        grid->setFocus(Qt::BacktabFocusReason);
        QTest::qWait(0);
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Up);
        for (const HeardByReader::Event &event : reader.events())
            if (event.type == QAccessible::Focus && event.role == QAccessible::Cell)
                days << event.name;
        QAccessibleInterface *gridReader = QAccessible::queryAccessibleInterface(grid);
        gridName = gridReader->text(QAccessible::Name);
        // The first child of the day names' row, after the header views' place.
        mondayName = gridReader->child(8 + 1)->text(QAccessible::Name);
    });
    QCOMPARE(days, (QStringList{QStringLiteral("14 мая 2030, вторник"), QStringLiteral("15 мая 2030, среда"),
                                QStringLiteral("8 мая 2030, среда")}));
    QCOMPARE(gridName, QStringLiteral("Дни месяца"));
    QCOMPARE(mondayName, QStringLiteral("понедельник"));
}

// The dialog is built when it is first opened, yet offers the day the run began, as a dialog
// built at the start would: opened for the first time past midnight, it offers the day before.
// Setting the run's first day to yesterday puts the run where midnight would have left it.
void TestRecord::firstOpenedPastMidnightOffersTheDayTheRunBegan()
{
    QVERIFY(!Form3.ifBuilt());
    const QDate yesterday = today().addDays(-1);
    Form4->StartDate = yesterday;
    QDate offered;
    openDialog([&] { offered = Form3->MonthCalendar1->selectedDate(); });
    QCOMPARE(offered, yesterday);
    QCOMPARE(Form3->MonthCalendar1->selectedDate(), today());
}

QTEST_MAIN(TestRecord)
#include "tst_record.moc"
