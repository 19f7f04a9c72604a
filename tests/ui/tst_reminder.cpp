// The reminder window as a "-r" start shows it, driven through its real pop-up menus, the
// record dialog and the message boxes; day files are fixtures of bytes and are checked byte for
// byte afterwards.
#include "greeting/Greeting.h"
#include "platform/files/Files.h"
#include "platform/text/Win1251.h"
#include "platform/widgets/Modal.h"
#include "records/DayFile.h"
#include "records/Day.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HeardByReader.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/Sandbox.h"
#include "tests/support/WhenShown.h"
#include "tests/support/WriteFaults.h"
#include "tests/ui/LabelTwins.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit8.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QProcess>
#include <QTest>
#include <QTextBlock>
#include <sys/stat.h>
#include <tuple>

using namespace Qt::StringLiterals; // "…"_ba: a fixture's length is that of its bytes, zero bytes included

class TestReminder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fillsBothDays();
    void standingRecordOfTomorrowComesByItself();
    void dayWithConflictCopiesIsMentioned();
    void showsTheDesignedFontsAndColours();
    void greetingLine();
    void readerHearsTheGreetingAndBothDaysLineByLine();
    void storedGreetingSettingAtStart_data();
    void storedGreetingSettingAtStart();
    void greetingFollowsPersonalData_data();
    void greetingFollowsPersonalData();
    void menuHintsInStatusBar();
    void copyAndSelectAll();
    void moveToDayAfterTomorrow_data();
    void moveToDayAfterTomorrow();
    void moveCancelledThenYesDeletesHere();
    void moveWithNothingSelectedWarns();
    void removeWithNothingSelectedKeepsEveryByte();
    void removeMapsSelectionOntoBytes_data();
    void removeMapsSelectionOntoBytes();
    void removeWhereTheDayHasNoFile();
    void removeKeepsTheViewAndPutsTheCaretThere();
    void removeAnsweredNoWritesNothing();
    void moveToTheSameDayKeepsTheMovedRecord();
    void moveToTheOtherAreaKeepsItThere();
    void movedFragmentShowsInTheOtherArea_data();
    void movedFragmentShowsInTheOtherArea();
    void recordAppendedMeanwhileIsKept();
    void fileChangedOtherwiseIsRefused();
    void unreadableDayNeverWrites();
    void unreadableTomorrowIsReportedAndTodayShown();
    void raisedReminderOfAnEarlierDayShowsToday();
    void areaWritesTheDayItWasFilledFor();
    void rewriteFailureKeepsFileAndArea();
    void startCleansPastDays_data();
    void startCleansPastDays();

private:
    // Starts the program in reminder mode, runs `steps` in the reminder window, presses its OK
    // and waits for the program to end.
    void runReminder(const QStringList &arguments, const std::function<void()> &steps);

    std::unique_ptr<Sandbox> m_sandbox;
};

namespace {

QDate today()
{
    return QDate::currentDate();
}

QDate tomorrow()
{
    return today().addDays(1);
}

QByteArray cp1251(const QString &text)
{
    return platform::ToWin1251(text);
}

void select(QPlainTextEdit *memo, int from, int to)
{
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
}

// Selects the first occurrence of `text` in the area.
void select(QPlainTextEdit *memo, const QString &text)
{
    const int from = int(memo->toPlainText().indexOf(text));
    QVERIFY2(from >= 0, qPrintable(text));
    select(memo, from, from + int(text.size()));
}

QMenu *popupOf(QPlainTextEdit *memo)
{
    return Form2->findChild<QMenu *>(memo == Form2->Memo1 ? QStringLiteral("TodayPopup")
                                                          : QStringLiteral("TomorrowPopup"));
}

// Opens the area's pop-up menu as a right click would; a menu that does not open fails the test
// and gives no menu.
QMenu *openPopup(QPlainTextEdit *memo)
{
    const QPoint at(10, 10);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, memo->viewport()->mapToGlobal(at));
    QApplication::sendEvent(memo->viewport(), &request);
    QMenu *popup = popupOf(memo);
    if (!QTest::qWaitFor([popup] { return popup->isVisible(); }, 5000)) {
        QTest::qFail("the pop-up menu did not open", __FILE__, __LINE__);
        return nullptr;
    }
    return popup;
}

// Chooses a pop-up item with the mouse.
void choose(QPlainTextEdit *memo, QAction *item)
{
    QMenu *popup = openPopup(memo);
    QVERIFY(popup);
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(item).center());
}

// Lets the record dialog, once the move opens it, take `steps` (pick a date, press a button).
std::unique_ptr<WhenShown> whenRecordDialogOpens(std::function<void()> steps)
{
    return std::make_unique<WhenShown>(Form3, std::move(steps));
}

void pressCreateFor(QDate date)
{
    Form3->MonthCalendar1->setSelectedDate(date);
    QTest::mouseClick(Form3->BitBtn2, Qt::LeftButton);
}

const QString deleteQuestion = QStringLiteral("УДАЛИТЬ этот фрагмент из старой записи?");
const QString removeQuestion = QStringLiteral("ХОТИТЕ УДАЛИТЬ этот фрагмент из записи?");

QStringList textsOf(const ModalAnswerer &answerer)
{
    QStringList texts;
    for (const SeenBox &box : answerer.seen())
        texts << box.text;
    return texts;
}

} // namespace

void TestReminder::init()
{
    m_sandbox = std::make_unique<Sandbox>();
}

void TestReminder::cleanup()
{
    platform::testing::failWritesAfter(-1);
    DestroyWindows();
    m_sandbox.reset();
}

void TestReminder::runReminder(const QStringList &arguments, const std::function<void()> &steps)
{
    CreateWindows(arguments);
    QSignalSpy ended(Form4, &TForm4::closed);
    WhenShown driver(Form2, [&] {
        steps();
        QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
    });
    QVERIFY(ended.wait(20000) || ended.count() == 1);
    QVERIFY(driver.ran());
    QVERIFY(!Form2->isVisible());
}

void TestReminder::fillsBothDays()
{
    m_sandbox->write(DayFileName(tomorrow()), cp1251(QStringLiteral("Встреча в 10:00\r\n\r\n")));
    runReminder({QStringLiteral("-r")}, [&] {
        QCOMPARE(Form2->Label1->text(), QStringLiteral("На сегодня у Вас записей нет"));
        QCOMPARE(Form2->Memo1->toPlainText(), QString());
        QCOMPARE(Form2->Label2->text(), QStringLiteral("Завтра Вам предстоят дела:"));
        QCOMPARE(Form2->Memo2->toPlainText(), QStringLiteral("Встреча в 10:00\n\n"));
        QCOMPARE(Form2->windowTitle(), QStringLiteral("Напоминание делоплана"));
        QCOMPARE(Form2->property("helpFile").toString(), QStringLiteral("morvella.hlp"));
        QCOMPARE(Form2->property("helpContext").toInt(), 100);
        QCOMPARE(Form2->Memo1->property("helpContext").toInt(), 101);
        QCOMPARE(Form2->Memo2->property("helpContext").toInt(), 102);
        QCOMPARE(Form2->Label3->property("helpContext").toInt(), 103);
    });
}

// A birthday of tomorrow, written only as a standing record, is in tomorrow's area at log-on
// with the age counted, and written into its day once: the second log-on shows it once.
void TestReminder::standingRecordOfTomorrowComesByItself()
{
    const QString rule = QStringLiteral("каждый год с %1 считая годы: День рождения мамы\n")
                             .arg(tomorrow().addYears(-60).toString(QStringLiteral("dd.MM.yyyy")));
    m_sandbox->write(QStringLiteral("standing.txt"), rule.toUtf8());
    for (int logOn = 0; logOn < 2; ++logOn) {
        if (logOn == 1)
            DestroyWindows();
        runReminder({QStringLiteral("-r")}, [&] {
            QCOMPARE(Form2->Label2->text(), QStringLiteral("Завтра Вам предстоят дела:"));
            QCOMPARE(Form2->Memo2->toPlainText(), QStringLiteral("День рождения мамы, исполнится 60 лет\n\n"));
        });
    }
    QCOMPARE(m_sandbox->read(DayFileName(tomorrow())), cp1251(QStringLiteral("День рождения мамы, исполнится 60 лет\r\n\r\n")));
}

// Records a sync engine kept in a conflict copy of today (written on another machine) are a
// reason to remind, though neither day has a file of its own (runReminder fails where the
// window never shows); the window says the copies are there, for the day that has them.
void TestReminder::dayWithConflictCopiesIsMentioned()
{
    const QDate today = QDate::currentDate();
    m_sandbox->write(DayFileName(today).chopped(4) + QStringLiteral(".sync-conflict-20261217-184103-XVJG6QV.day"),
                     cp1251(QStringLiteral("С ноутбука\r\n\r\n")));
    bool todayMentioned = false, tomorrowMentioned = true;
    QImage line, designedLine;
    runReminder({QStringLiteral("-r")}, [&] {
        QCOMPARE(Form2->Label1->text(), QStringLiteral("На сегодня у Вас записей нет"));
        todayMentioned = Form2->TodayCopiesLabel->isVisible();
        tomorrowMentioned = Form2->TomorrowCopiesLabel->isVisible();
        QCOMPARE(Form2->TodayCopiesLabel->text(), QStringLiteral("Есть копии дня с другого компьютера"));
        // The line looks as its design says in the terms of a style sheet: in its place in the
        // window, a label under that sheet draws the same pixels.
        DrawnLabel *const shown = Form2->TodayCopiesLabel;
        QWidget *const area = shown->parentWidget();
        line = area->grab(shown->geometry()).toImage();
        QLabel designed(shown->text(), area);
        designed.setStyleSheet(QStringLiteral("font: italic 10px \"MS Sans Serif\"; color: #800080; background: transparent;"));
        designed.setTextFormat(Qt::PlainText);
        designed.setAlignment(Qt::AlignRight | Qt::AlignBottom);
        designed.setGeometry(shown->geometry());
        shown->hide();
        designed.show();
        designedLine = area->grab(shown->geometry()).toImage();
        shown->show();
    });
    QVERIFY(todayMentioned);
    QVERIFY(!tomorrowMentioned);
    QVERIFY(!line.isNull());
    QCOMPARE(line, designedLine);
}

// The records navy in bold Times New Roman under bold headings, the greeting navy in italics.
void TestReminder::showsTheDesignedFontsAndColours()
{
    m_sandbox->write(DayFileName(today()), cp1251(QStringLiteral("Купить хлеба\r\n\r\n")));
    runReminder({QStringLiteral("-r")}, [&] {
        const QColor navy(0x00, 0x00, 0x80);
        const std::tuple<QWidget *, int, bool, bool, QPalette::ColorRole> looks[] = {
            {Form2->Label3, 16, false, true, QPalette::WindowText}, {Form2->Label1, 19, true, false, QPalette::NoRole},
            {Form2->Label2, 19, true, false, QPalette::NoRole},    {Form2->BitBtn1, 19, true, false, QPalette::NoRole},
            {Form2->Memo1, 16, true, false, QPalette::Text},       {Form2->Memo2, 16, true, false, QPalette::Text},
        };
        for (const auto &[control, pixels, bold, italic, navyRole] : looks) {
            QCOMPARE(control->font().family(), QStringLiteral("Times New Roman"));
            QCOMPARE(control->font().pixelSize(), pixels);
            QCOMPARE(control->font().bold(), bold);
            QCOMPARE(control->font().italic(), italic);
            if (navyRole != QPalette::NoRole)
                QCOMPARE(control->palette().color(navyRole), navy);
        }
        // Each control takes its look from its own font and palette: a style sheet on any of
        // them would put the window under Qt's style-sheet style, a megabyte more at each reminder.
        for (const QWidget *control : Form2->findChildren<QWidget *>())
            QVERIFY2(!control->style()->inherits("QStyleSheetStyle"), qPrintable(control->objectName()));
        // The labels, the greeting with its key marks among them, draw as QLabel would.
        Form2->ShowGreeting(QStringLiteral("Привет, Том&Джерри"));
        for (QWidget *line : {Form2->TodayCopiesLabel, Form2->TomorrowCopiesLabel})
            line->show();
        QCOMPARE(LabelsUnlikeTheirTwins(Form2), QStringList());
        // The first record's first letter is drawn in navy.
        QSet<QRgb> drawn;
        const QImage shot = Form2->Memo1->viewport()->grab().toImage();
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 40; ++x)
                drawn.insert(shot.pixel(x, y));
        QVERIFY(drawn.contains(navy.rgb()));
    });
}

void TestReminder::greetingLine()
{
    runReminder({QStringLiteral("-r"), QStringLiteral("/ar")}, [&] {
        QCOMPARE(Form2->Label3->text(), QStringLiteral("Здравствуйте, Ваше имя"));
        QCOMPARE(Form2->Label3->toolTip(), QStringLiteral("Делоплан показывает свою благовоспитанность"));
        // Sized to the text, so a long name is never cut off.
        Form2->ShowGreeting(QStringLiteral("Здравствуйте, Многоуважаемая Анна-Мария Константиновна"));
        QCOMPARE(Form2->Label3->size(), Form2->Label3->sizeHint());
        QVERIFY(Form2->Label3->width() > Form2->Label3->fontMetrics().horizontalAdvance(QStringLiteral("Анна-Мария Константиновна")));
        // "&" marks the next character, as the static text showed it, and takes no room.
        Form2->ShowGreeting(QStringLiteral("Привет, ТомДжерри"));
        const int withoutAmpersand = Form2->Label3->width();
        Form2->ShowGreeting(QStringLiteral("Привет, Том&Джерри"));
        QCOMPARE(Form2->Label3->width(), withoutAmpersand);
    });
}

// A screen reader says a window's description as the window comes up: the greeting, as it
// shows; each area's records are read line by line as the caret moves, the second reached by Tab.
void TestReminder::readerHearsTheGreetingAndBothDaysLineByLine()
{
    m_sandbox->write(DayFileName(today()), cp1251(QStringLiteral("Позвонить маме\r\n\r\nКупить хлеба\r\n\r\n")));
    m_sandbox->write(DayFileName(tomorrow()), cp1251(QStringLiteral("Встреча в 10:00\r\n\r\n")));
    HeardByReader reader;
    QVERIFY(reader.listens());
    QString greeting, greetingLabel, marked;
    QAccessible::Role role = QAccessible::NoRole;
    QStringList todayLines;
    QString tomorrowEntered;
    runReminder({QStringLiteral("-r")}, [&] {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(Form2);
        role = window->role();
        greeting = window->text(QAccessible::Description);
        greetingLabel = QAccessible::queryAccessibleInterface(Form2->Label3)->text(QAccessible::Name);
        QAccessibleInterface *todayArea = QAccessible::queryAccessibleInterface(Form2->Memo1);
        Form2->Memo1->setFocus();
        Form2->Memo1->moveCursor(QTextCursor::Start);
        int start = 0, end = 0;
        for (int line = 0; line < 3; ++line) {
            const int caret = todayArea->textInterface()->cursorPosition();
            todayLines << todayArea->textInterface()->textAtOffset(caret, QAccessible::LineBoundary, &start, &end).trimmed();
            QTest::keyClick(Form2->Memo1, Qt::Key_Down);
        }
        reader.clear();
        QTest::keyClick(Form2->Memo1, Qt::Key_Tab);
        tomorrowEntered = reader.focused().value(0);
        Form2->ShowGreeting(QStringLiteral("Привет, Том&Джерри"));
        marked = window->text(QAccessible::Description);
    });
    QCOMPARE(role, QAccessible::Window);
    QCOMPARE(greeting, QStringLiteral("Здравствуйте, Ваше имя"));
    QCOMPARE(greetingLabel, greeting);
    QCOMPARE(todayLines, (QStringList{QStringLiteral("Позвонить маме"), QString(), QStringLiteral("Купить хлеба")}));
    QCOMPARE(tomorrowEntered, QStringLiteral("Завтра Вам предстоят дела:"));
    QCOMPARE(marked, QStringLiteral("Привет, ТомДжерри"));
}

void TestReminder::storedGreetingSettingAtStart_data()
{
    QTest::addColumn<QByteArray>("noHello");
    QTest::addColumn<QString>("greeting");
    QTest::newRow("greeting on: the stored name greeted") << "dword:00000000"_ba << QStringLiteral("Здравствуйте, Маша");
    QTest::newRow("greeting off: the line empty from the start") << "dword:00000001"_ba << QString();
}

void TestReminder::storedGreetingSettingAtStart()
{
    QFETCH(QByteArray, noHello);
    QFETCH(QString, greeting);
    writeFileBytes(m_sandbox->storeFile(), "Windows Registry Editor Version 5.00\n\n"
                                           "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n"
                                           "\"USER\"=\"\xD0\x9C\xD0\xB0\xD1\x88\xD0\xB0\"\n\"NH\"="_ba // Маша in UTF-8
                                               + noHello + "\n");
    runReminder({QStringLiteral("-r"), QStringLiteral("/ar")},
                [&] { QCOMPARE(Form2->Label3->text(), greeting); });
}

void TestReminder::greetingFollowsPersonalData_data()
{
    QTest::addColumn<bool>("noHello");
    QTest::newRow("greeting shown: it follows the new name") << false;
    QTest::newRow("greeting off: the line stays as it was") << true;
}

void TestReminder::greetingFollowsPersonalData()
{
    QFETCH(bool, noHello);
    m_sandbox->write(DayFileName(today()), QByteArrayLiteral("x"));
    runReminder({QStringLiteral("-r")}, [&] {
        Form4->NoHello = noHello;
        const QString before = Form2->Label3->text();
        WhenShown personalData(Form8, [] {
            Form4->UserName = QStringLiteral("Маша");
            Form4->Sex = 1;
            Form4->CallForm = 2;
            Form8->close();
        });
        QTest::mouseDClick(Form2->Label3, Qt::LeftButton);
        QVERIFY(personalData.ran());
        QCOMPARE(Form2->Label3->text(), noHello ? before : QStringLiteral("Здравствуйте, Дорогая Маша"));
        QCOMPARE(Form2->Label3->size(), Form2->Label3->sizeHint());
    });
}

void TestReminder::menuHintsInStatusBar()
{
    m_sandbox->write(DayFileName(today()), QByteArrayLiteral("x"));
    runReminder({QStringLiteral("-r")}, [&] {
        const struct {
            QPlainTextEdit *memo;
            QAction *item;
            QString hint;
        } items[] = {
            {Form2->Memo1, Form2->N3, QStringLiteral("Копировать текст в буфер")},
            {Form2->Memo1, Form2->N9, QStringLiteral("Перенос выделенного фрагмента записи на другой день")},
            {Form2->Memo1, Form2->N1, QStringLiteral("Удаление выделенного фрагмента записи")},
            {Form2->Memo2, Form2->N6, QStringLiteral("Выделить весь текст")},
            {Form2->Memo2, Form2->N8, QStringLiteral("Перенос выделенного фрагмента на другой день")},
            {Form2->Memo2, Form2->N10, QStringLiteral("Удаление выделенного фрагмента из записи")},
        };
        // A reminder that is only read makes no menu; the first right click makes its area's.
        QVERIFY(Form2->findChildren<QMenu *>().isEmpty());
        for (const auto &entry : items) {
            QMenu *popup = openPopup(entry.memo);
            QVERIFY(popup);
            QTest::mouseMove(popup, popup->actionGeometry(entry.item).center());
            QTRY_COMPARE(Form2->StatusBar1->currentMessage(), entry.hint);
            QVERIFY(!entry.item->icon().isNull());
            popup->close();
        }
        QCOMPARE(popupOf(Form2->Memo1)->actions(),
                 (QList<QAction *>{Form2->N3, Form2->N4, Form2->N2, Form2->N9, Form2->N1}));
        QCOMPARE(popupOf(Form2->Memo2)->actions(),
                 (QList<QAction *>{Form2->N5, Form2->N6, Form2->N7, Form2->N8, Form2->N10}));
    });
}

void TestReminder::copyAndSelectAll()
{
    m_sandbox->write(DayFileName(today()), cp1251(QStringLiteral("Купить хлеба\r\nПозвонить маме")));
    m_sandbox->write(DayFileName(tomorrow()), cp1251(QStringLiteral("Встреча")));
    runReminder({QStringLiteral("-r")}, [&] {
        select(Form2->Memo1, QStringLiteral("хлеба"));
        choose(Form2->Memo1, Form2->N3);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("хлеба"));
        choose(Form2->Memo2, Form2->N6);
        QCOMPARE(Form2->Memo2->textCursor().selectedText(), QStringLiteral("Встреча"));
        choose(Form2->Memo2, Form2->N5);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Встреча"));
        choose(Form2->Memo1, Form2->N4);
        QCOMPARE(Form2->Memo1->textCursor().selectedText(), QStringLiteral("Купить хлеба\u2029Позвонить маме"));
    });
}

void TestReminder::moveToDayAfterTomorrow_data()
{
    QTest::addColumn<QByteArray>("day");       // today's file before
    QTest::addColumn<QString>("selected");     // as the area shows it
    QTest::addColumn<QByteArray>("moved");     // the later day's file afterwards
    QTest::addColumn<QByteArray>("left");      // today's file afterwards
    QTest::addColumn<QString>("leftShown");    // today's area afterwards
    // Купить хлеба, Позвонить маме in Windows-1251.
    const QByteArray buyBread = "\xCA\xF3\xEF\xE8\xF2\xFC \xF5\xEB\xE5\xE1\xE0"_ba;
    const QByteArray callMum = "\xCF\xEE\xE7\xE2\xEE\xED\xE8\xF2\xFC \xEC\xE0\xEC\xE5"_ba;
    QTest::newRow("one line") << buyBread + "\r\n" + callMum + "\r\n\r\n" << QStringLiteral("Позвонить маме")
                              << callMum + "\r\n\r\n" << buyBread + "\r\n\r\n\r\n"
                              << QStringLiteral("Купить хлеба\n\n\n");
    QTest::newRow("several lines arrive with CR LF") << "x\r\n" + buyBread + "\r\n" + callMum + "\r\n\r\n"
                                                     << QStringLiteral("Купить хлеба\u2029Позвонить маме")
                                                     << buyBread + "\r\n" + callMum + "\r\n\r\n"
                                                     << "x\r\n\r\n\r\n"_ba << QStringLiteral("x\n\n\n");
}

void TestReminder::moveToDayAfterTomorrow()
{
    QFETCH(QByteArray, day);
    QFETCH(QString, selected);
    QFETCH(QByteArray, moved);
    QFETCH(QByteArray, left);
    QFETCH(QString, leftShown);
    const QDate later = today().addDays(2);
    m_sandbox->write(DayFileName(today()), day);
    ModalAnswerer answerer({QStringLiteral("Да")});
    runReminder({QStringLiteral("-r")}, [&] {
        const int from = int(Form2->Memo1->document()->toRawText().indexOf(selected));
        QVERIFY(from >= 0);
        select(Form2->Memo1, from, from + int(selected.size()));
        QString caption, preloaded;
        auto dialog = whenRecordDialogOpens([&] {
            caption = Form3->windowTitle();
            preloaded = Form3->Memo1->document()->toRawText();
            pressCreateFor(later);
        });
        choose(Form2->Memo1, Form2->N9);
        QVERIFY(dialog->ran());
        QCOMPARE(caption, QStringLiteral("Перенос записи на другой день"));
        QCOMPARE(preloaded, selected);
        QCOMPARE(Form2->Memo1->toPlainText(), leftShown);
    });
    QCOMPARE(textsOf(answerer), QStringList{deleteQuestion});
    QCOMPARE(answerer.seen()[0].caption, QStringLiteral("ЗАПРОС"));
    QCOMPARE(m_sandbox->read(DayFileName(later)), moved);
    QCOMPARE(m_sandbox->read(DayFileName(today())), left);
    QCOMPARE(Form3->windowTitle(), QStringLiteral("Создание новой записи"));
}

void TestReminder::moveCancelledThenYesDeletesHere()
{
    m_sandbox->write(DayFileName(today()), cp1251(QStringLiteral("один\r\n\r\nдва\r\n\r\n")));
    ModalAnswerer answerer({QStringLiteral("Да")});
    runReminder({QStringLiteral("-r")}, [&] {
        select(Form2->Memo1, QStringLiteral("два"));
        auto dialog = whenRecordDialogOpens([] { QTest::mouseClick(Form3->BitBtn1, Qt::LeftButton); });
        choose(Form2->Memo1, Form2->N9);
        QVERIFY(dialog->ran());
        // The next opening, as the main window would open it, has the default caption again.
        QString caption;
        WhenShown reopened(Form3, [&] {
            caption = Form3->windowTitle();
            Form3->close();
        });
        platform::ShowModal(Form3);
        QCOMPARE(caption, QStringLiteral("Создание новой записи"));
    });
    QCOMPARE(textsOf(answerer), QStringList{deleteQuestion});
    QCOMPARE(m_sandbox->read(DayFileName(today())), cp1251(QStringLiteral("один\r\n\r\n\r\n\r\n")));
    QCOMPARE(m_sandbox->files(), QStringList{DayFileName(today())});
}

void TestReminder::moveWithNothingSelectedWarns()
{
    m_sandbox->write(DayFileName(today()), QByteArrayLiteral("abc"));
    ModalAnswerer answerer({QStringLiteral("OK"), QStringLiteral("Нет")});
    runReminder({QStringLiteral("-r")}, [&] {
        QString preloaded = QStringLiteral("?");
        auto dialog = whenRecordDialogOpens([&] {
            preloaded = Form3->Memo1->toPlainText();
            QTest::mouseClick(Form3->BitBtn1, Qt::LeftButton);
        });
        choose(Form2->Memo1, Form2->N9);
        QVERIFY(dialog->ran());
        QCOMPARE(preloaded, QString());
    });
    QCOMPARE(textsOf(answerer), (QStringList{QStringLiteral("Сначала нужно было выделить требуемый текст"), deleteQuestion}));
    QCOMPARE(answerer.seen()[0].caption, QStringLiteral("Неправильная команда"));
    QCOMPARE(m_sandbox->read(DayFileName(today())), QByteArrayLiteral("abc"));
}

// Lone LF, lone CR, 0x98 and what follows a zero byte are not what a text area shows; a rewrite
// that removes nothing must give the file back byte for byte.
void TestReminder::removeWithNothingSelectedKeepsEveryByte()
{
    const QByteArray bytes = "\xC4\xE5\xEB\xE0\r\n\x98\xA0lone LF\nlone CR\rend\r\n\r\n\0hidden\r\n"_ba;
    m_sandbox->write(DayFileName(today()), bytes);
    ModalAnswerer answerer({QStringLiteral("Да")});
    runReminder({QStringLiteral("-r")}, [&] {
        // Every line end one paragraph break; nothing from the zero byte on.
        QCOMPARE(Form2->Memo1->document()->toRawText(),
                 QStringLiteral("Дела\u2029\u0098\u00A0lone LF\u2029lone CR\u2029end\u2029\u2029"));
        choose(Form2->Memo1, Form2->N1);
    });
    QCOMPARE(textsOf(answerer), QStringList{removeQuestion});
    QCOMPARE(answerer.seen()[0].caption, QStringLiteral("ЗАПРОС НА УДАЛЕНИЕ"));
    QCOMPARE(m_sandbox->read(DayFileName(today())), bytes);
}

void TestReminder::removeMapsSelectionOntoBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QByteArray>("left");
    QTest::newRow("across CR LF") << QByteArray("one\r\ntwo\r\nthree") << QStringLiteral("two\u2029thr")
                                  << QByteArray("one\r\nee");
    QTest::newRow("after a lone LF") << QByteArray("a\nb\nc") << QStringLiteral("c") << QByteArray("a\nb\n");
    QTest::newRow("a lone CR itself") << QByteArray("a\rb") << QStringLiteral("\u2029") << QByteArray("ab");
    QTest::newRow("after 0x98 and a no-break space") << QByteArray("\x98\xA0x\r\ny") << QStringLiteral("y")
                                                     << QByteArray("\x98\xA0x\r\n");
    QTest::newRow("before a zero byte, the hidden rest kept") << "keep drop\0rest"_ba
                                                              << QStringLiteral(" drop") << "keep\0rest"_ba;
}

void TestReminder::removeMapsSelectionOntoBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, selected);
    QFETCH(QByteArray, left);
    m_sandbox->write(DayFileName(tomorrow()), bytes);
    ModalAnswerer answerer({QStringLiteral("Да")});
    runReminder({QStringLiteral("-r")}, [&] {
        const QString shown = Form2->Memo2->document()->toRawText();
        const int from = int(shown.indexOf(selected));
        QVERIFY(from >= 0);
        select(Form2->Memo2, from, from + int(selected.size()));
        QCOMPARE(Form2->Memo2->textCursor().selectedText(), selected);
        choose(Form2->Memo2, Form2->N10);
    });
    QCOMPARE(m_sandbox->read(DayFileName(tomorrow())), left);
}

void TestReminder::removeWhereTheDayHasNoFile()
{
    ModalAnswerer answerer({QStringLiteral("Да")});
    runReminder({QStringLiteral("-r"), QStringLiteral("/ar")}, [&] {
        QCOMPARE(Form2->Label2->text(), QStringLiteral("На завтра у Вас записей нет"));
        choose(Form2->Memo2, Form2->N10);
    });
    QCOMPARE(textsOf(answerer), QStringList{removeQuestion});
    QVERIFY(m_sandbox->exists(DayFileName(tomorrow())));
    QCOMPARE(m_sandbox->read(DayFileName(tomorrow())), QByteArray());
    QVERIFY(!m_sandbox->exists(DayFileName(today())));
}

// The user goes on reading where they were: the area does not jump back to its first line.
void TestReminder::removeKeepsTheViewAndPutsTheCaretThere()
{
    QString lines;
    for (int line = 0; line < 60; ++line)
        lines += QStringLiteral("строка %1;\r\n").arg(line);
    m_sandbox->write(DayFileName(today()), cp1251(lines));
    ModalAnswerer answerer({QStringLiteral("Да")});
    runReminder({QStringLiteral("-r")}, [&] {
        QScrollBar *scroll = Form2->Memo1->verticalScrollBar();
        QVERIFY(scroll->maximum() > 40);
        select(Form2->Memo1, QStringLiteral("строка 30;"));
        const int fragmentStart = Form2->Memo1->textCursor().selectionStart();
        // The fragment's line second from the top, where putting the caret there from the first
        // line would not scroll to.
        scroll->setValue(29);
        choose(Form2->Memo1, Form2->N1);
        QVERIFY(!Form2->Memo1->toPlainText().contains(QStringLiteral("строка 30;")));
        QCOMPARE(scroll->value(), 29);
        QCOMPARE(Form2->Memo1->textCursor().position(), fragmentStart);
        QVERIFY(!Form2->Memo1->textCursor().hasSelection());
    });
    QCOMPARE(m_sandbox->read(DayFileName(today())), cp1251(QString(lines).remove(QStringLiteral("строка 30;"))));
}

void TestReminder::removeAnsweredNoWritesNothing()
{
    m_sandbox->write(DayFileName(today()), QByteArrayLiteral("abc"));
    ModalAnswerer answerer({QStringLiteral("Нет")});
    runReminder({QStringLiteral("-r")}, [&] {
        select(Form2->Memo1, 0, 1);
        choose(Form2->Memo1, Form2->N1);
        QCOMPARE(Form2->Memo1->toPlainText(), QStringLiteral("abc"));
    });
    QCOMPARE(textsOf(answerer), QStringList{removeQuestion});
    QCOMPARE(m_sandbox->read(DayFileName(today())), QByteArrayLiteral("abc"));
}

// Moved to its own day, the fragment is appended there; the rewrite that removes it from the
// old place keeps the appended copy.
void TestReminder::moveToTheSameDayKeepsTheMovedRecord()
{
    m_sandbox->write(DayFileName(today()), cp1251(QStringLiteral("Первое\r\n\r\nВторое\r\n\r\n")));
    ModalAnswerer answerer({QStringLiteral("Да"), QStringLiteral("Да")});
    runReminder({QStringLiteral("-r")}, [&] {
        select(Form2->Memo1, QStringLiteral("Второе"));
        auto dialog = whenRecordDialogOpens([] { pressCreateFor(today()); });
        choose(Form2->Memo1, Form2->N9);
        QVERIFY(dialog->ran());
        QCOMPARE(Form2->Memo1->toPlainText(), QStringLiteral("Первое\n\n\n\nВторое\n\n"));
    });
    QCOMPARE(answerer.seen().size(), 2);
    QCOMPARE(answerer.seen()[0].caption, QStringLiteral("ПРЕДУПРЕЖДЕНИЕ!!!"));
    QCOMPARE(answerer.seen()[1].text, deleteQuestion);
    QCOMPARE(m_sandbox->read(DayFileName(today())), cp1251(QStringLiteral("Первое\r\n\r\n\r\n\r\nВторое\r\n\r\n")));
}

// Moved into tomorrow's day, the fragment is appended to tomorrow's file; a later removal in the
// tomorrow area keeps it although that area never showed it.
void TestReminder::moveToTheOtherAreaKeepsItThere()
{
    m_sandbox->write(DayFileName(today()), cp1251(QStringLiteral("Перенести\r\n\r\n")));
    m_sandbox->write(DayFileName(tomorrow()), cp1251(QStringLiteral("Завтрашнее\r\n\r\n")));
    ModalAnswerer answerer({QStringLiteral("Да"), QStringLiteral("Да")});
    runReminder({QStringLiteral("-r")}, [&] {
        select(Form2->Memo1, QStringLiteral("Перенести"));
        auto dialog = whenRecordDialogOpens([] { pressCreateFor(tomorrow()); });
        choose(Form2->Memo1, Form2->N9);
        QVERIFY(dialog->ran());
        select(Form2->Memo2, QStringLiteral("Завтрашнее"));
        choose(Form2->Memo2, Form2->N10);
        QCOMPARE(Form2->Memo2->toPlainText(), QStringLiteral("\n\nПеренести\n\n"));
    });
    QCOMPARE(textsOf(answerer), (QStringList{deleteQuestion, removeQuestion}));
    QCOMPARE(m_sandbox->read(DayFileName(today())), QByteArrayLiteral("\r\n\r\n"));
    QCOMPARE(m_sandbox->read(DayFileName(tomorrow())), cp1251(QStringLiteral("\r\n\r\nПеренести\r\n\r\n")));
}

void TestReminder::movedFragmentShowsInTheOtherArea_data()
{
    QTest::addColumn<bool>("fromToday");
    QTest::addColumn<QByteArray>("otherBefore"); // empty: the other day has no file
    QTest::addColumn<QString>("shownAfterMove");
    QTest::addColumn<QByteArray>("otherAfterRemoval"); // its first line removed
    QTest::newRow("today to tomorrow, which has a lone LF, a lone CR and 0x98")
        << true << QByteArray("\xc7\xe0\xe2\xf2\xf0\xe0\n\x98\r\r\n")
        << QStringLiteral("Завтра\n\u0098\n\nПеренести\n\n") << QByteArray("\n\x98\r\r\n\xcf\xe5\xf0\xe5\xed\xe5\xf1\xf2\xe8\r\n\r\n");
    QTest::newRow("today to tomorrow, which had no file")
        << true << QByteArray() << QStringLiteral("Перенести\n\n") << QByteArray("\r\n\r\n");
    QTest::newRow("tomorrow to today")
        << false << QByteArray("\xc7\xe0\xe2\xf2\xf0\xe0\r\n\r\n")
        << QStringLiteral("Завтра\n\nПеренести\n\n") << QByteArray("\r\n\r\n\xcf\xe5\xf0\xe5\xed\xe5\xf1\xf2\xe8\r\n\r\n");
}

// The record dialog's append shows in the other area before the user is asked anything more, and
// that area then holds the file's bytes as they are: a removal there keeps every other byte.
void TestReminder::movedFragmentShowsInTheOtherArea()
{
    QFETCH(bool, fromToday);
    QFETCH(QByteArray, otherBefore);
    QFETCH(QString, shownAfterMove);
    QFETCH(QByteArray, otherAfterRemoval);
    const QDate fromDate = fromToday ? today() : tomorrow();
    const QDate otherDate = fromToday ? tomorrow() : today();
    m_sandbox->write(DayFileName(fromDate), cp1251(QStringLiteral("Перенести\r\n\r\n")));
    if (!otherBefore.isEmpty())
        m_sandbox->write(DayFileName(otherDate), otherBefore);
    // Moved into today, the record dialog warns first; the fragment stays where it was, and the
    // first line of the other day is removed.
    ModalAnswerer answerer(fromToday ? QStringList{"Нет", "Да"} : QStringList{"Да", "Нет", "Да"});
    QString shownWhenAsked, headingWhenAsked;
    runReminder({QStringLiteral("-r")}, [&] {
        QPlainTextEdit *const from = fromToday ? Form2->Memo1 : Form2->Memo2;
        QPlainTextEdit *const other = fromToday ? Form2->Memo2 : Form2->Memo1;
        DrawnLabel *const otherHeading = fromToday ? Form2->Label2 : Form2->Label1;
        answerer.onBox = [&](const SeenBox &box) {
            if (box.text == deleteQuestion) {
                shownWhenAsked = other->toPlainText();
                headingWhenAsked = otherHeading->text();
            }
        };
        select(from, QStringLiteral("Перенести"));
        auto dialog = whenRecordDialogOpens([&] { pressCreateFor(otherDate); });
        choose(from, fromToday ? Form2->N9 : Form2->N8);
        QVERIFY(dialog->ran());
        QCOMPARE(other->toPlainText(), shownAfterMove);
        select(other, 0, other->document()->firstBlock().length() - 1);
        choose(other, fromToday ? Form2->N10 : Form2->N1);
    });
    QCOMPARE(shownWhenAsked, shownAfterMove);
    QCOMPARE(headingWhenAsked, fromToday ? QStringLiteral("Завтра Вам предстоят дела:") : QStringLiteral("Ваши записи на сегодня:"));
    QCOMPARE(m_sandbox->read(DayFileName(otherDate)), otherAfterRemoval);
    QCOMPARE(m_sandbox->read(DayFileName(fromDate)), cp1251(QStringLiteral("Перенести\r\n\r\n")));
}

void TestReminder::recordAppendedMeanwhileIsKept()
{
    m_sandbox->write(DayFileName(today()), cp1251(QStringLiteral("старое\r\n\r\n")));
    ModalAnswerer answerer({QStringLiteral("Да")});
    runReminder({QStringLiteral("-r")}, [&] {
        // Another running instance appends a record to the same day.
        QCOMPARE(Day(today()).append(u"новое").change, DayChange::Written);
        select(Form2->Memo1, QStringLiteral("старое"));
        choose(Form2->Memo1, Form2->N1);
        QCOMPARE(Form2->Memo1->toPlainText(), QStringLiteral("\n\nновое\n\n"));
    });
    QCOMPARE(m_sandbox->read(DayFileName(today())), cp1251(QStringLiteral("\r\n\r\nновое\r\n\r\n")));
}

void TestReminder::fileChangedOtherwiseIsRefused()
{
    m_sandbox->write(DayFileName(today()), cp1251(QStringLiteral("было\r\n\r\n")));
    const QByteArray changed = cp1251(QStringLiteral("стало иначе\r\n\r\n"));
    ModalAnswerer answerer({QStringLiteral("Да"), QStringLiteral("OK"), QStringLiteral("Да")});
    runReminder({QStringLiteral("-r")}, [&] {
        m_sandbox->write(DayFileName(today()), changed);
        select(Form2->Memo1, QStringLiteral("было"));
        choose(Form2->Memo1, Form2->N1);
        // Filled again from the file as it is now.
        QCOMPARE(Form2->Memo1->toPlainText(), QStringLiteral("стало иначе\n\n"));
        // The area now belongs to the new content: a second removal works on it.
        select(Form2->Memo1, QStringLiteral(" иначе"));
        choose(Form2->Memo1, Form2->N1);
    });
    QCOMPARE(answerer.seen().size(), 3);
    QCOMPARE(answerer.seen()[1].caption, DayFileName(today()));
    QVERIFY2(answerer.seen()[1].text.contains(QStringLiteral("Фрагмент не удалён")), qPrintable(answerer.seen()[1].text));
    QCOMPARE(answerer.seen()[2].text, removeQuestion);
    QCOMPARE(m_sandbox->read(DayFileName(today())), cp1251(QStringLiteral("стало\r\n\r\n")));
}

// A day whose file could not be read shows the error text; removing from it writes nothing, not
// even when the file has become readable meanwhile.
void TestReminder::unreadableDayNeverWrites()
{
    const QString todayFile = DayFileName(today());
    QCOMPARE(mkfifo(QFile::encodeName(m_sandbox->path(todayFile)).constData(), 0600), 0);
    m_sandbox->write(DayFileName(tomorrow()), QByteArrayLiteral("t"));
    ModalAnswerer answerer({QStringLiteral("OK"), QStringLiteral("Да"), QStringLiteral("OK")});
    runReminder({QStringLiteral("-r")}, [&] {
        QCOMPARE(Form2->Memo1->toPlainText(), QStringLiteral("ОШИБКА при чтении"));
        QCOMPARE(Form2->Label1->text(), QStringLiteral("Ваши записи на сегодня:"));
        select(Form2->Memo1, QStringLiteral("ОШИБКА"));
        choose(Form2->Memo1, Form2->N1);
        QCOMPARE(Form2->Memo1->toPlainText(), QStringLiteral("ОШИБКА при чтении"));
    });
    QCOMPARE(answerer.seen().size(), 3);
    QCOMPARE(answerer.seen()[0].text, QStringLiteral("Ошибка чтения файла"));
    QCOMPARE(answerer.seen()[0].caption, todayFile);
    QCOMPARE(answerer.seen()[0].buttons.size(), 2);
    QCOMPARE(answerer.seen()[1].text, removeQuestion);
    QCOMPARE(answerer.seen()[2].caption, todayFile);
    QVERIFY(QFileInfo(m_sandbox->path(todayFile)).isFile() == false);
    QCOMPARE(m_sandbox->read(DayFileName(tomorrow())), QByteArrayLiteral("t"));
}

// Tomorrow's file that cannot be read is told once, in its own box and in its area; today's
// records are shown all the same.
// The reminder of yesterday is still shown (the machine slept overnight) when the next run asks
// for it: it shows today's and tomorrow's records as it comes to the front.
void TestReminder::raisedReminderOfAnEarlierDayShowsToday()
{
    const QDate yesterday = today().addDays(-1);
    m_sandbox->write(DayFileName(yesterday), "yesterday\r\n\r\n"_ba);
    m_sandbox->write(DayFileName(today()), "today\r\n\r\n"_ba);
    m_sandbox->write(DayFileName(tomorrow()), "tomorrow\r\n\r\n"_ba);
    runReminder({QStringLiteral("-r"), QStringLiteral("/nf")}, [&] {
        Day earlier(yesterday), next(today());
        earlier.load();
        next.load();
        const Journal journal = Journal::ofDates({yesterday, today()});
        Form2->FillDay(TForm2::Today, earlier, journal);
        Form2->FillDay(TForm2::Tomorrow, next, journal);
        QProcess daily;
        daily.setWorkingDirectory(m_sandbox->workDir());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        daily.setProcessEnvironment(environment);
        QSignalSpy finished(&daily, &QProcess::finished);
        daily.start(DELOPLAN_PROGRAM, {"-r", "/nf"});
        QVERIFY(finished.wait(20000));
        QCOMPARE(daily.exitCode(), 0);
        QTRY_COMPARE(Form2->Memo1->toPlainText(), QStringLiteral("today\n\n"));
        QCOMPARE(Form2->Memo2->toPlainText(), QStringLiteral("tomorrow\n\n"));
        QCOMPARE(Form2->FilledFor(), today());
    });
}

void TestReminder::unreadableTomorrowIsReportedAndTodayShown()
{
    const QString tomorrowFile = DayFileName(tomorrow());
    QCOMPARE(mkfifo(QFile::encodeName(m_sandbox->path(tomorrowFile)).constData(), 0600), 0);
    m_sandbox->write(DayFileName(today()), "today\r\n\r\n"_ba);
    ModalAnswerer answerer({QStringLiteral("OK")});
    runReminder({QStringLiteral("-r")}, [&] {
        QCOMPARE(Form2->Label1->text(), QStringLiteral("Ваши записи на сегодня:"));
        QCOMPARE(Form2->Memo1->toPlainText(), QStringLiteral("today\n\n"));
        QCOMPARE(Form2->Label2->text(), QStringLiteral("Завтра Вам предстоят дела:"));
        QCOMPARE(Form2->Memo2->toPlainText(), QStringLiteral("ОШИБКА при чтении"));
    });
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen()[0].caption, tomorrowFile);
    QCOMPARE(answerer.seen()[0].text, QStringLiteral("Ошибка чтения файла"));
    QCOMPARE(answerer.seen()[0].buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Отмена")}));
}

// An area belongs to the date it was filled for, not to the clock: left open past midnight, the
// today area goes on writing the day it showed, never the new day's file. Filling the today area
// for yesterday puts the window where midnight would have left it.
void TestReminder::areaWritesTheDayItWasFilledFor()
{
    const QDate yesterday = today().addDays(-1);
    m_sandbox->write(DayFileName(yesterday), QByteArrayLiteral("yesterday's record\r\n\r\n"));
    m_sandbox->write(DayFileName(today()), QByteArrayLiteral("today's record\r\n\r\n"));
    ModalAnswerer answerer({QStringLiteral("Да")});
    runReminder({QStringLiteral("-r"), QStringLiteral("/nf")}, [&] {
        Day yesterdays(yesterday);
        yesterdays.load();
        Form2->FillDay(TForm2::Today, yesterdays, Journal::ofDates({yesterday}));
        select(Form2->Memo1, QStringLiteral("yesterday's "));
        choose(Form2->Memo1, Form2->N1);
    });
    QCOMPARE(m_sandbox->read(DayFileName(yesterday)), QByteArrayLiteral("record\r\n\r\n"));
    QCOMPARE(m_sandbox->read(DayFileName(today())), QByteArrayLiteral("today's record\r\n\r\n"));
}

void TestReminder::rewriteFailureKeepsFileAndArea()
{
    m_sandbox->write(DayFileName(today()), QByteArrayLiteral("first second"));
    ModalAnswerer answerer({QStringLiteral("Да"), QStringLiteral("OK")});
    runReminder({QStringLiteral("-r")}, [&] {
        select(Form2->Memo1, QStringLiteral(" second"));
        platform::testing::failWritesAfter(2);
        choose(Form2->Memo1, Form2->N1);
        platform::testing::failWritesAfter(-1);
        QCOMPARE(Form2->Memo1->toPlainText(), QStringLiteral("first second"));
        QCOMPARE(Form2->Memo1->textCursor().selectedText(), QStringLiteral(" second"));
    });
    QCOMPARE(textsOf(answerer), (QStringList{removeQuestion, QStringLiteral("Не удалось записать файл")}));
    QCOMPARE(answerer.seen()[1].caption, QStringLiteral("ОШИБКА!!!"));
    QCOMPARE(answerer.seen()[1].buttons.size(), 2);
    QCOMPARE(m_sandbox->read(DayFileName(today())), QByteArrayLiteral("first second"));
}

void TestReminder::startCleansPastDays_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("cleaned");
    QTest::newRow("clean-up on by default") << QStringList{QStringLiteral("-r")} << true;
    QTest::newRow("/nf keeps past days") << QStringList{QStringLiteral("-r"), QStringLiteral("/nf")} << false;
    QTest::newRow("-nf then /f cleans") << QStringList{QStringLiteral("-r"), QStringLiteral("-nf"), QStringLiteral("/f")}
                                        << true;
}

// A start after the first, which finds the program's settings: the first start asks first.
void TestReminder::startCleansPastDays()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, cleaned);
    writeFileBytes(m_sandbox->storeFile(), "Windows Registry Editor Version 5.00\n\n"
                                           "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella]\n\"LAST\"=\"0.3\"\n");
    const QString past = DayFileName(today().addDays(-3));
    const QString present = DayFileName(today());
    m_sandbox->write(past, QByteArrayLiteral("old"));
    m_sandbox->write(present, QByteArrayLiteral("now"));
    runReminder(arguments, [&] { QCOMPARE(Form2->Memo1->toPlainText(), QStringLiteral("now")); });
    QCOMPARE(m_sandbox->exists(past), !cleaned);
    QCOMPARE(m_sandbox->read(present), QByteArrayLiteral("now"));
}

QTEST_MAIN(TestReminder)
#include "tst_reminder.moc"
