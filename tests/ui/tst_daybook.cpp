// The day book through its real controls: which days are bold, the day saved whenever the book
// leaves it, an append from outside kept, a file changed in another way reported with nothing
// lost, text a day file cannot hold refused, an empty and an unreadable day, a failed write,
// and the search. Day files are byte fixtures on dates of their own, far from the clock's.
#include "platform/text/Win1251.h"
#include "records/Agenda.h"
#include "records/DayFile.h"
#include "records/Day.h"
#include "records/StandingFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HeardByReader.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/Typing.h"
#include "tests/support/WhenShown.h"
#include "tests/support/WriteFaults.h"
#include "tests/ui/QuietProgram.h"
#include "settings/WindowPlace.h"
#include "ui/DayBook.h"
#include "ui/FoundList.h"
#include "ui/Unit4.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QWindow>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const QDate day(2030, 5, 14);
const QDate otherDay(2030, 5, 20);

// Day files are looked for in the current directory, where the fixtures and the book meet.
QString pathOf(QDate date)
{
    return QDir::current().absoluteFilePath(DayFileName(date));
}

void writeDay(QDate date, const QByteArray &bytes)
{
    writeFileBytes(pathOf(date), bytes);
}

// A missing file gives a text of its own, so that a removed day and a day left as an empty file
// cannot be mistaken for each other.
QByteArray dayBytes(QDate date)
{
    return QFile::exists(pathOf(date)) ? readFileBytes(pathOf(date)) : QByteArray("<no file>");
}

DayBook *book()
{
    return DayBookForm.get();
}

// Opens the book from the main window's menu and runs the steps in it; the book is closed after
// them unless they closed it.
void inBook(const std::function<void()> &steps)
{
    // The steps are hooked to the showing of the book before the command is triggered. The command
    // comes back only after the book has closed, so the tests can read what the steps gathered,
    // and the files, right after inBook().
    WhenShown::once(book(), [steps] {
        steps();
        if (book()->isVisible())
            book()->hide();
    });
    Form1->N19->trigger();
}

void showDate(QDate date)
{
    // Goes through the calendar, as a user does, so the book first has to leave the day it shows:
    // an unsaved edit is saved, or the change of day is refused.
    book()->Calendar->setSelectedDate(date);
}

void typeAtEnd(const QString &text)
{
    book()->DayText->setFocus();
    // The caret goes behind the last line break, so on a day that ends with one the typed text
    // starts a line of its own.
    book()->DayText->moveCursor(QTextCursor::End);
    type(book()->DayText, text);
}

void replaceAllBy(const QString &text)
{
    book()->DayText->setFocus();
    // Delete empties the area before anything is typed, so an empty text leaves the day empty.
    book()->DayText->selectAll();
    QTest::keyClick(book()->DayText, Qt::Key_Delete);
    type(book()->DayText, text);
}

QString areaText()
{
    return book()->DayText->toPlainText();
}

bool isBold(QDate date)
{
    return book()->Calendar->dateTextFormat(date).fontWeight() == QFont::Bold;
}

QWidget *calendarGrid()
{
    // Qt's own name for the table view inside QCalendarWidget. The arrow and page keys are handled
    // by this view, so tests of the keys send them here.
    return book()->Calendar->findChild<QWidget *>(u"qt_calendar_calendarview"_s);
}

QStringList foundLines()
{
    QStringList lines;
    for (int row = 0; row < FoundCount(book()->FoundDays); ++row)
        lines << book()->FoundDays->model()->index(row, 0).data().toString();
    return lines;
}

// Types the text into the search field, as a user would, and waits for its found days: the
// search runs after the keys, off the window's thread.
void search(const QString &text)
{
    book()->SearchField->setFocus();
    // The old text is selected first, so that the typed one replaces it and a second search in the
    // same book does not add to the first.
    book()->SearchField->selectAll();
    type(book()->SearchField, text);
    // Made once the last key is in, so a list shown for a half-typed text does not end the wait. A
    // timeout marks the test as failed but returns only from this helper, and the steps after it
    // still run.
    QSignalSpy listed(book(), &DayBook::foundShown);
    QTRY_VERIFY_WITH_TIMEOUT(!listed.isEmpty(), 30000);
}

QString countText()
{
    return book()->FoundCountLabel->text();
}

int selectionStart()
{
    // Counted over the whole text of the area, where a line break is one character and not the two
    // bytes of the file.
    return book()->DayText->textCursor().selectionStart();
}

void pressKey(QWidget *widget, Qt::Key key)
{
    QTest::keyClick(widget, key);
}

constexpr int folderSeenWithin = 20000; // a wait for what must come, however loaded the machine

} // namespace

// The tests gather values inside inBook() and mostly compare them after it, because a failed check
// within the steps leaves only the lambda and not the test.
class TestDayBook : public MainWindowSuite {
    Q_OBJECT
private slots:
    void opensOnTodayWithTheKeysInTheCalendar();
    void daysWithRecordsAreBold();
    void calendarKeysMoveAsACalendarDoes_data();
    void calendarKeysMoveAsACalendarDoes();
    void leavingADaySavesIt_data();
    void leavingADaySavesIt();
    void saveIsThereOnlyForChanges();
    void appendFromOutsideIsKeptAfterTheEdit();
    void fileChangedOtherwiseIsToldAndNothingIsLost_data();
    void fileChangedOtherwiseIsToldAndNothingIsLost();
    void saveThatChangesNothingWritesNothing();
    void pastedZeroByteIsRefused();
    void textADayCannotHoldIsRefused();
    void emptyDayAndEmptiedDay();
    void unreadableDayIsNeverWritten();
    void failedWriteKeepsTheTextAndTheDay();
    void searchListsTheDaysAndShowsTheFoundText();
    void searchAsOneTypesListsComingDaysFirst();
    void searchTakesTheUnsavedDayAndMarksEveryMatch();
    void enterAndF3GoFromMatchToMatchAndDayToDay();
    void escClearsTheFieldThenClosesTheBook();
    void reopenedBookSeeksAgain();
    void foundLineKeepsTheMatchInSight_data();
    void foundLineKeepsTheMatchInSight();
    void folderChangesShowAtOnce();
    void conflictCopiesAreJoinedFromTheirLine();
    void windowGrowsAndKeepsItsPlace();
    void blankDayAndPastDaySayWhatTheyAre();
    void calendarReadsAsAPersonReadsIt();
    void readerHearsTheFocusedDayAlone();
    void readerHearsTheCountAndTheFirstFound();
    void readerHearsTheDayAreaAndItsSave();
    void foundDaysShowTheFocus();
    void recordOfNextMonthCorrectedIsWhatTheReminderShows();
};

void TestDayBook::opensOnTodayWithTheKeysInTheCalendar()
{
    const QDate today = QDate::currentDate();
    writeDay(today, platform::ToWin1251(u"Врач в 9\r\nчай\r\n\r\n"_s));
    QDate shown, selected;
    QString heading, text, caption;
    QWidget *focused = nullptr;
    QWindow *transientFor = nullptr;
    bool modal = false;
    // The focus widget and the active modal window are read below, and they mean something only
    // when the program has the active window.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    inBook([&] {
        // Read while the book is shown, as its native window and the tie to the main window are
        // sure to be there only then.
        transientFor = book()->windowHandle()->transientParent();
        shown = book()->ShownDate();
        selected = book()->Calendar->selectedDate();
        heading = book()->HeadingLabel->text();
        text = areaText();
        caption = book()->windowTitle();
        focused = QApplication::focusWidget();
        modal = QApplication::activeModalWidget() == book();
        // Leaves the book on another date, so that the second opening shows a return to today and
        // not just a date that was kept.
        showDate(otherDay);
    });
    QCOMPARE(shown, today);
    QCOMPARE(selected, today);
    QCOMPARE(heading, DayHeading(today));
    // Each CR LF of the file is one line break in the area, and the blank lines at the end of the
    // day are kept.
    QCOMPARE(text, u"Врач в 9\nчай\n\n"_s);
    QCOMPARE(caption, u"Просмотр записей"_s);
    // The keys may go to the grid inside the calendar, so a focus on any of its children is
    // accepted.
    QVERIFY(focused && (focused == book()->Calendar || book()->Calendar->isAncestorOf(focused)));
    QVERIFY(modal);
    QCOMPARE(transientFor, Form1->windowHandle());
    // Opened again, it is on today again.
    inBook([&] { shown = book()->ShownDate(); });
    QCOMPARE(shown, today);
}

void TestDayBook::daysWithRecordsAreBold()
{
    writeDay(day, "plan\r\n\r\n");
    writeDay(day.addDays(1), "\r\n\r\n \r\n");       // only separators and a blank
    writeDay(QDate(2030, 6, 1), "next month\r\n"); // shown among May's neighbouring days
    writeDay(QDate(2030, 7, 25), "July\r\n");      // on no page near May
    // July 2030 begins on a Monday: its page begins with the whole week before.
    writeDay(QDate(2030, 6, 24), "June's last week\r\n");
    writeDay(QDate(2030, 4, 29), "the Monday May's page begins with\r\n");
    QList<bool> may, july;
    inBook([&] {
        showDate(day);
        // 25 July has a record but is on no page near May, so it is expected plain here and bold
        // only once its own page is shown.
        may = {isBold(day), isBold(day.addDays(1)), isBold(QDate(2030, 6, 1)), isBold(QDate(2030, 7, 25)),
               isBold(day.addDays(2)), isBold(QDate(2030, 4, 29))};
        calendarGrid()->setFocus();
        // Two pages lead from May to July. 14 May is then off the page and loses its bold, while
        // 24 June, in the week the July page begins with, has it.
        QTest::keyClick(calendarGrid(), Qt::Key_PageDown);
        QTest::keyClick(calendarGrid(), Qt::Key_PageDown);
        july = {isBold(QDate(2030, 7, 25)), isBold(day), isBold(QDate(2030, 6, 24))};
    });
    QCOMPARE(may, (QList<bool>{true, false, true, false, false, true}));
    QCOMPARE(july, (QList<bool>{true, false, true}));
}

void TestDayBook::calendarKeysMoveAsACalendarDoes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QDate>("reached");
    QTest::newRow("Right") << int(Qt::Key_Right) << day.addDays(1);
    QTest::newRow("Up") << int(Qt::Key_Up) << day.addDays(-7);
    // A page is a month and keeps the day of the month: 14 May leads to 14 June, and PageUp to 14
    // April.
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << day.addMonths(1);
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << day.addMonths(-1);
    QTest::newRow("Home") << int(Qt::Key_Home) << QDate(2030, 5, 1);
    QTest::newRow("End") << int(Qt::Key_End) << QDate(2030, 5, 31);
}

void TestDayBook::calendarKeysMoveAsACalendarDoes()
{
    QFETCH(int, key);
    // Right lands on a day that has a file, the other keys on days for which none is written. The
    // heading has to follow in both cases.
    writeDay(day.addDays(1), "next\r\n");
    QDate shown;
    QString heading;
    inBook([&] {
        showDate(day);
        calendarGrid()->setFocus();
        QTest::keyClick(calendarGrid(), Qt::Key(key));
        shown = book()->ShownDate();
        heading = book()->HeadingLabel->text();
    });
    QTEST(shown, "reached");
    QCOMPARE(heading, DayHeading(shown));
}

void TestDayBook::leavingADaySavesIt_data()
{
    QTest::addColumn<QString>("how");
    // Six ways to leave a day: the first three move the book to another date, the last three close
    // it.
    for (const char *how : {"another date", "Сегодня", "a found day", "Закрыть", "Esc", "title bar"})
        QTest::newRow(how) << QString::fromUtf8(how);
}

void TestDayBook::leavingADaySavesIt()
{
    QFETCH(QString, how);
    writeDay(day, platform::ToWin1251(u"Купить хлеб\r\n\r\n"_s));
    writeDay(otherDay, "found here\r\n");
    bool left = false;
    inBook([&] {
        showDate(day);
        // The day ends with a blank line, so the new words stand as a record of their own, and the
        // save adds the line ends that close a record.
        typeAtEnd(u"и молоко"_s);
        if (how == u"another date")
            showDate(otherDay);
        else if (how == u"Сегодня")
            QTest::mouseClick(book()->TodayButton, Qt::LeftButton);
        else if (how == u"a found day") {
            // Only the other day holds this word, so row 0 of the list, clicked below, leads
            // there.
            search(u"found"_s);
            QTest::mouseClick(book()->FoundDays->viewport(), Qt::LeftButton, {},
                              book()->FoundDays->visualRect(book()->FoundDays->model()->index(0, 0)).center());
        } else if (how == u"Закрыть")
            QTest::mouseClick(book()->CloseButton, Qt::LeftButton);
        else if (how == u"Esc")
            QTest::keyClick(book()->DayText, Qt::Key_Escape);
        else
            book()->close(); // what the title bar's close button asks
        // Either result counts as leaving: another date on show or the book closed.
        left = book()->ShownDate() != day || !book()->isVisible();
    });
    QVERIFY(left);
    // Saved with the ending of a record, so that a record appended later starts a line of its own.
    QCOMPARE(dayBytes(day), platform::ToWin1251(u"Купить хлеб\r\n\r\nи молоко\r\n\r\n"_s));
    // This day was at most looked at. Its single line end shows that no record ending was added to
    // a day without an edit.
    QCOMPARE(dayBytes(otherDay), "found here\r\n"_ba);
}

void TestDayBook::saveIsThereOnlyForChanges()
{
    writeDay(day, "abc\r\n");
    QList<bool> enabled;
    QString shownToday;
    inBook([&] {
        enabled << book()->SaveButton->isEnabled(); // today, without a file
        showDate(day);
        enabled << book()->SaveButton->isEnabled();
        typeAtEnd(u"d"_s);
        enabled << book()->SaveButton->isEnabled();
        // The shortcut has to do what the button does, the greying of the button included.
        QTest::keyClick(book()->DayText, Qt::Key_S, Qt::ControlModifier);
        enabled << book()->SaveButton->isEnabled();
        // Today's unsaved edit stays when "Сегодня" is pressed on today.
        QTest::mouseClick(book()->TodayButton, Qt::LeftButton);
        typeAtEnd(u"unsaved"_s);
        // Pressed while the book is already on today, so no day is left: the button stays on, the
        // typed text stays in the area and nothing is saved.
        QTest::mouseClick(book()->TodayButton, Qt::LeftButton);
        enabled << book()->SaveButton->isEnabled();
        shownToday = areaText();
    });
    QCOMPARE(enabled, (QList<bool>{false, false, true, false, true}));
    QCOMPARE(shownToday, u"unsaved"_s);
    // "d" was typed after the break that ends "abc", so it is a line of its own, and the save
    // closes it with two line ends.
    QCOMPARE(dayBytes(day), "abc\r\nd\r\n\r\n"_ba);
}

void TestDayBook::appendFromOutsideIsKeptAfterTheEdit()
{
    writeDay(day, "tyop\r\n\r\n");
    QString shown;
    bool saveEnabled = true;
    inBook([&] {
        showDate(day);
        // the record dialog of another running copy adds a record meanwhile
        writeDay(day, "tyop\r\n\r\nnew record\r\n\r\n");
        // The file still begins with the bytes the book had read, so what follows them is an
        // append. Saving puts "typo" in the place of "tyop" and keeps "new record" behind it.
        replaceAllBy(u"typo\n\n"_s);
        QTest::mouseClick(book()->SaveButton, Qt::LeftButton);
        shown = areaText();
        saveEnabled = book()->SaveButton->isEnabled();
    });
    QCOMPARE(dayBytes(day), "typo\r\n\r\nnew record\r\n\r\n"_ba);
    // The area takes in the appended record too, so that the next edit starts from what the file
    // now holds.
    QCOMPARE(shown, u"typo\n\nnew record\n\n"_s);
    QVERIFY(!saveEnabled);
}

void TestDayBook::fileChangedOtherwiseIsToldAndNothingIsLost_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QDate>("shownAfter"); // once "Сегодня" has been pressed after the answers
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("clipboard");
    const QDate today = QDate::currentDate();
    // The other side removed "second" and added "theirs"; the user changed only "second".
    const QByteArray theirs = "first\r\n\r\ntheirs\r\n\r\n"_ba;
    // The edit held "first" and "second, mine". "first" is in the file already, so only the
    // changed record is added behind what the other side wrote.
    QTest::newRow("Да: only the changed record is added, and the book goes on")
        << QStringList{u"Да"_s} << today << "first\r\n\r\ntheirs\r\n\r\nsecond, mine\r\n\r\n"_ba << QString()
        << QString();
    QTest::newRow("Нет: the edit goes to the clipboard, the file shows, the next way on is free")
        << QStringList{u"Нет"_s} << today << theirs << QString() << u"first\n\nsecond, mine\n\n"_s;
    // The first answer is given at the save, the second when "Сегодня" is pressed. That press is
    // used up by the question: the area shows the file, and the book is still on the day.
    QTest::newRow("Отмена: the edit stays, asked again on leaving, Нет then leads on")
        << QStringList{u"Отмена"_s, u"Нет"_s} << day << theirs << u"first\n\ntheirs\n\n"_s
        << u"first\n\nsecond, mine\n\n"_s;
}

void TestDayBook::fileChangedOtherwiseIsToldAndNothingIsLost()
{
    QFETCH(QStringList, answers);
    QFETCH(QDate, shownAfter);
    QFETCH(QByteArray, file);
    writeDay(day, "first\r\n\r\nsecond\r\n\r\n");
    // The clipboard outlives a row. Cleared here, it must still be empty in the row where the edit
    // is not put there.
    QGuiApplication::clipboard()->clear();
    ModalAnswerer answerer(answers);
    QString editAfterSave;
    QDate shown;
    QString area;
    inBook([&] {
        showDate(day);
        // "second" is gone, so the file no longer begins with what the book read and the change
        // cannot be taken for an append.
        writeDay(day, "first\r\n\r\ntheirs\r\n\r\n");
        book()->DayText->setFocus();
        // Blocks are counted from 0 and the blank line is one of them: "first", "", "second", so
        // block 2 is the record to change.
        QTextCursor cursor(book()->DayText->document()->findBlockByNumber(2));
        cursor.movePosition(QTextCursor::EndOfBlock);
        book()->DayText->setTextCursor(cursor);
        type(book()->DayText, u", mine"_s);
        QTest::mouseClick(book()->SaveButton, Qt::LeftButton);
        // Read between the save and the press on "Сегодня", as only here can it be seen that
        // "Отмена" left the edit alone.
        editAfterSave = areaText();
        QTest::mouseClick(book()->TodayButton, Qt::LeftButton);
        shown = book()->ShownDate();
        area = areaText();
    });
    // As many boxes as answers: no question was left out and none came twice.
    QCOMPARE(answerer.seen().size(), answers.size());
    for (const SeenBox &box : answerer.seen()) {
        QCOMPARE(box.caption, DayFileName(day));
        QVERIFY(box.text.contains(u"правка не записана"_s));
        QStringList buttons = box.buttons;
        // The order of the buttons depends on the platform's style, so they are sorted before
        // comparing.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{u"Да"_s, u"Нет"_s, u"Отмена"_s}));
    }
    QCOMPARE(shown, shownAfter);
    QTEST(dayBytes(day), "file");
    QTEST(QGuiApplication::clipboard()->text(), "clipboard");
    if (answers.first() == u"Отмена")
        QCOMPARE(editAfterSave, u"first\n\nsecond, mine\n\n"_s);
    // In the other rows the book has moved on to today, and the area no longer tells anything
    // about this day.
    if (shownAfter == day)
        QTEST(area, "area");
}

// Typed and taken back, or never touched: the file, its inode and its time stay, and a day the
// disk cannot take any more is left freely.
void TestDayBook::saveThatChangesNothingWritesNothing()
{
    writeDay(day, "same\r\n");
    writeDay(otherDay, " \r\n");
    const auto identity = [](QDate date) {
        const QFileInfo info(pathOf(date));
        // The metadata change time is taken as well as the modification time, because a file
        // replaced or touched in another way can keep the latter.
        return std::pair{info.lastModified(), info.fileTime(QFileDevice::FileMetadataChangeTime)};
    };
    // The inode tells a file left alone from one written anew under another name and moved into
    // its place.
    struct stat before;
    QCOMPARE(::stat(QFile::encodeName(pathOf(day)).constData(), &before), 0);
    const auto identityBefore = identity(day);
    ModalAnswerer answerer;
    // A failed check returns early, and the guard still turns the faults off for the tests that
    // follow.
    const auto writesWorkAgain = qScopeGuard([] { platform::testing::failWritesAfter(-1); });
    bool left = false;
    inBook([&] {
        // From here any write fails at once, so a needless save would show itself by a message box
        // as well as by the file.
        platform::testing::failWritesAfter(0);
        showDate(day);
        typeAtEnd(u"x"_s);
        QTest::keyClick(book()->DayText, Qt::Key_Backspace);
        showDate(otherDay); // a blank day, whose file the book would remove once emptied
        typeAtEnd(u"x"_s);
        QTest::keyClick(book()->DayText, Qt::Key_Backspace);
        QTest::mouseClick(book()->CloseButton, Qt::LeftButton);
        left = !book()->isVisible();
    });
    QVERIFY(left);
    // No box at all: neither day, typed in and taken back, tried to write on being left.
    QCOMPARE(answerer.seen().size(), 0);
    struct stat after;
    QCOMPARE(::stat(QFile::encodeName(pathOf(day)).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QVERIFY(identity(day) == identityBefore);
    QCOMPARE(dayBytes(day), "same\r\n"_ba);
    QCOMPARE(dayBytes(otherDay), " \r\n"_ba);
}

// A zero byte would hide the rest of the day, and everything appended after it.
void TestDayBook::pastedZeroByteIsRefused()
{
    writeDay(day, "keep\r\n");
    ModalAnswerer answerer({u"OK"_s});
    inBook([&] {
        showDate(day);
        book()->DayText->setFocus();
        book()->DayText->moveCursor(QTextCursor::Start);
        // Such a character cannot be typed, so it comes in through the clipboard, between two
        // ordinary letters. QChar(0) puts it into the string without ending it.
        QGuiApplication::clipboard()->setText(QStringLiteral("x") + QChar(0) + QStringLiteral("y"));
        book()->DayText->paste();
        QTest::keyClick(book()->DayText, Qt::Key_S, Qt::ControlModifier);
        // Puts back the text the file holds, so that closing the book has nothing to save and
        // raises no second box.
        book()->DayText->selectAll();
        type(book()->DayText, u"keep\n"_s);
    });
    QCOMPARE(answerer.seen().size(), 1);
    // The character has nothing to show between the quotation marks, so its code is what tells the
    // user which one is meant.
    QVERIFY2(answerer.seen()[0].text.startsWith(u"Эти знаки нельзя сохранить в записи: «» (U+0000)."_s),
             qPrintable(answerer.seen()[0].text));
    QCOMPARE(dayBytes(day), "keep\r\n"_ba);
}

void TestDayBook::textADayCannotHoldIsRefused()
{
    writeDay(day, "keep\r\n");
    // Two refusals are expected: one for the button and one for the attempt to go to another day.
    ModalAnswerer answerer({u"OK"_s, u"OK"_s});
    QDate stayedOn;
    QString shown;
    inBook([&] {
        showDate(day);
        typeAtEnd(u"☺"_s);
        QTest::mouseClick(book()->SaveButton, Qt::LeftButton);
        showDate(otherDay);
        stayedOn = book()->ShownDate();
        shown = areaText();
        replaceAllBy(u"keep\n"_s); // undone by hand: nothing left to save
    });
    QCOMPARE(captionsOf(answerer.seen()), (QStringList{u"ОШИБКА!!!"_s, u"ОШИБКА!!!"_s}));
    QVERIFY(answerer.seen()[0].text.startsWith(u"Эти знаки нельзя сохранить в записи: «☺» (U+263A)."_s));
    QCOMPARE(stayedOn, day);
    // The calendar had already moved to the date asked for, so after the refusal its selection has
    // to be back on the day that is still shown.
    QCOMPARE(book()->Calendar->selectedDate(), day);
    QCOMPARE(shown, u"keep\n☺"_s);
    QCOMPARE(dayBytes(day), "keep\r\n"_ba);
}

void TestDayBook::emptyDayAndEmptiedDay()
{
    QString placeholder, textBefore;
    QByteArray written;
    // The start values are the opposite of what is expected, so steps that did not run cannot
    // pass.
    bool boldWhenWritten = false, boldWhenEmptied = true;
    inBook([&] {
        showDate(day);
        // The label's text is taken only if the label can be seen, as a hidden label would still
        // have its text.
        placeholder = book()->NoRecordsLabel->isVisible() ? book()->NoRecordsLabel->text() : QString();
        textBefore = areaText();
        typeAtEnd(u"Дело\nещё"_s);
        QTest::mouseClick(book()->SaveButton, Qt::LeftButton);
        written = dayBytes(day);
        boldWhenWritten = isBold(day);
        // Deletes all and types nothing. Saving such a day removes its file, and the calendar
        // loses the bold at once.
        replaceAllBy(QString());
        QTest::mouseClick(book()->SaveButton, Qt::LeftButton);
        boldWhenEmptied = isBold(day);
    });
    QCOMPARE(placeholder, u"Записей нет"_s);
    QCOMPARE(textBefore, QString());
    // The second line was typed without a line end, and the save adds the two that close a record.
    QCOMPARE(written, platform::ToWin1251(u"Дело\r\nещё\r\n\r\n"_s));
    QVERIFY(boldWhenWritten);
    QVERIFY(!boldWhenEmptied);
    QCOMPARE(dayBytes(day), "<no file>"_ba);
}

void TestDayBook::unreadableDayIsNeverWritten()
{
    // Larger than a day a text area is given; sparse, so quick to make.
    QFile tooLarge(pathOf(day));
    // 17 * 1024 * 1024 is 17825792 bytes. resize() sets the length without writing any data.
    QVERIFY(tooLarge.open(QIODevice::WriteOnly) && tooLarge.resize(17 * 1024 * 1024));
    tooLarge.close();
    const QDateTime modified = QFileInfo(pathOf(day)).lastModified();
    QString shown, after;
    bool readOnly = false, saveEnabled = true;
    inBook([&] {
        showDate(day);
        shown = areaText();
        readOnly = book()->DayText->isReadOnly();
        // A key typed into the read-only area must change nothing, or the error text could become
        // an edit to be saved over the day.
        typeAtEnd(u"x"_s);
        after = areaText();
        saveEnabled = book()->SaveButton->isEnabled();
        // Leaving the day is where the book saves, so the size and time checked below show that it
        // does not write here.
        showDate(otherDay);
    });
    QCOMPARE(shown, u"ОШИБКА при чтении"_s);
    QVERIFY(readOnly);
    QCOMPARE(after, shown);
    QVERIFY(!saveEnabled);
    QCOMPARE(QFileInfo(pathOf(day)).size(), 17 * 1024 * 1024);
    QCOMPARE(QFileInfo(pathOf(day)).lastModified(), modified);
}

void TestDayBook::failedWriteKeepsTheTextAndTheDay()
{
    writeDay(day, "old\r\n");
    // One box for the button and one for "Сегодня", which has to save before it may leave.
    ModalAnswerer answerer({u"OK"_s, u"OK"_s});
    QString shown;
    QDate stayedOn;
    const auto writesWorkAgain = qScopeGuard([] { platform::testing::failWritesAfter(-1); });
    inBook([&] {
        showDate(day);
        typeAtEnd(u"new"_s);
        // Turned on only after the day was read and the text typed, so that the save is the step
        // that fails.
        platform::testing::failWritesAfter(0);
        QTest::mouseClick(book()->SaveButton, Qt::LeftButton);
        QTest::mouseClick(book()->TodayButton, Qt::LeftButton);
        stayedOn = book()->ShownDate();
        shown = areaText();
        // Writes work again before the book is closed, so this last save can go through with the
        // text kept from the two failed ones.
        platform::testing::failWritesAfter(-1);
        QTest::mouseClick(book()->CloseButton, Qt::LeftButton);
    });
    QCOMPARE(answerer.seen().size(), 2);
    QCOMPARE(answerer.seen()[0].text, u"Не удалось записать файл:\nна диске нет места."_s);
    QCOMPARE(stayedOn, day);
    QCOMPARE(shown, u"old\nnew"_s);
    // Closed once writes work again: the edit was kept for it.
    QCOMPARE(dayBytes(day), "old\r\nnew\r\n\r\n"_ba);
}

void TestDayBook::searchListsTheDaysAndShowsTheFoundText()
{
    writeDay(otherDay, platform::ToWin1251(u"чай\r\nПозвонить ЁЖИКУ\r\n"_s));
    writeDay(day, platform::ToWin1251(u"ёжик в тумане\r\n"_s));
    writeDay(day.addDays(3), platform::ToWin1251(u"ежик без точек\r\n"_s));
    QStringList lines, nothing;
    QString selected, count, noCount;
    QDate shown;
    QStringList names;
    inBook([&] {
        // Neither the case nor the dots of "ё" count: "Ёжик" finds "ёжик", "ежик" and "ЁЖИКУ".
        search(u"Ёжик"_s);
        lines = foundLines();
        count = countText();
        // The days come as 14, 17 and 20 May, so row 2 is the last of them.
        QTest::mouseClick(book()->FoundDays->viewport(), Qt::LeftButton, {},
                          book()->FoundDays->visualRect(book()->FoundDays->model()->index(2, 0)).center());
        shown = book()->ShownDate();
        // The match is selected as it is written in the day and only as long as the text sought:
        // "ЁЖИК" without the last letter of "ЁЖИКУ".
        selected = book()->DayText->textCursor().selectedText();
        names = {book()->DayText->accessibleName(), book()->SearchField->accessibleName(),
                 book()->FoundDays->accessibleName()};
        search(u"нигде"_s);
        nothing = foundLines();
        noCount = countText();
    });
    // A line shows the heading of the day and the line where the match is, not the first line of
    // the day: "чай" does not appear.
    QCOMPARE(lines, (QStringList{DayHeading(day) + u": ёжик в тумане"_s, DayHeading(day.addDays(3)) + u": ежик без точек"_s,
                                 DayHeading(otherDay) + u": Позвонить ЁЖИКУ"_s}));
    QCOMPARE(count, u"Найдено дней: 3"_s);
    QCOMPARE(shown, otherDay);
    QCOMPARE(selected, u"ЁЖИК"_s);
    QCOMPARE(nothing, QStringList());
    QCOMPARE(noCount, u"Ничего не найдено"_s);
    QCOMPARE(names, (QStringList{u"Записи дня: 20 мая 2030, понедельник"_s, u"Найти"_s, u"Найденные дни"_s}));
}

// Typed, not entered: the list follows the keys, coming days first (the nearest first), then
// past ones (the latest first); a text no day can hold is said so.
void TestDayBook::searchAsOneTypesListsComingDaysFirst()
{
    // The order depends on which days are past, so these dates are counted from today and not
    // fixed as in the other tests.
    const QDate today = QDate::currentDate();
    // Written out of order on purpose. Expected are +2, +30, -3 and -400 days, which are the
    // entries 3, 2, 1 and 0.
    const QList<QDate> dates{today.addDays(-400), today.addDays(-3), today.addDays(30), today.addDays(2)};
    for (const QDate date : dates)
        writeDay(date, platform::ToWin1251(u"купить Ёлку\r\n"_s));
    // A day without the word sought, which must not be listed.
    writeDay(today.addDays(5), platform::ToWin1251(u"купить хлеб\r\n"_s));
    QList<QDate> listed;
    QString count, unstorable;
    int unstorableRows = -1;
    inBook([&] {
        search(u"елку"_s);
        for (int row = 0; row < FoundCount(book()->FoundDays); ++row)
            listed << FoundDate(book()->FoundDays, row);
        count = countText();
        search(u"Μ"_s); // Greek, though it folds as the micro sign does
        unstorable = countText();
        unstorableRows = FoundCount(book()->FoundDays);
    });
    QCOMPARE(listed, (QList<QDate>{dates[3], dates[2], dates[1], dates[0]}));
    QCOMPARE(count, u"Найдено дней: 4"_s);
    QCOMPARE(unstorable, u"Таких знаков нет в записях: «Μ»"_s);
    QCOMPARE(unstorableRows, 0);
}

void TestDayBook::searchTakesTheUnsavedDayAndMarksEveryMatch()
{
    writeDay(day, platform::ToWin1251(u"Ёлка\r\nи ещё ЕЛКА, и ёлочка\r\n"_s));
    writeDay(otherDay, "tea\r\n");
    QStringList lines;
    int marked = -1;
    QList<int> markedAt;
    QByteArray fileWhileUnsaved;
    inBook([&] {
        showDate(day);
        search(u"елка"_s);
        // The area reads "Ёлка", a break, then "и ещё ЕЛКА": the first line and its break take 5
        // places and "и ещё " 6 more, so the marks start at 0 and 11. "ёлочка" is another word and
        // is not marked.
        for (const QTextEdit::ExtraSelection &mark : book()->DayText->extraSelections())
            markedAt << mark.cursor.selectionStart();
        showDate(otherDay);
        typeAtEnd(u"\nкупить ёлку и позвонить\nбухгалтеру"_s);
        // The blank in the text sought also matches a line break. The found day is listed with the
        // line where the match begins, and the match across two lines is one mark.
        search(u"позвонить бухгалтеру"_s);
        lines = foundLines();
        marked = book()->DayText->extraSelections().size();
        // Read before the book is left: the search saw the edit while the file still held only the
        // old text.
        fileWhileUnsaved = dayBytes(otherDay);
    });
    QCOMPARE(markedAt, (QList<int>{0, 11}));
    QCOMPARE(lines, QStringList{DayHeading(otherDay) + u": купить ёлку и позвонить"_s});
    QCOMPARE(marked, 1);
    QCOMPARE(fileWhileUnsaved, "tea\r\n"_ba);
}

void TestDayBook::enterAndF3GoFromMatchToMatchAndDayToDay()
{
    writeDay(day, "plan one\r\nplan two\r\n");
    writeDay(otherDay, "a plan\r\n");
    QList<std::pair<QDate, int>> visited;
    inBook([&] {
        book()->SearchField->setFocus();
        // Enter at once, before the pause after the keys: it waits for the results.
        type(book()->SearchField, u"plan\n"_s);
        QTRY_VERIFY_WITH_TIMEOUT(book()->ShownDate() == day, 30000);
        visited << std::pair{book()->ShownDate(), selectionStart()};
        // F3 goes to the second match of the same day: "plan one" is 8 characters and the break
        // one more, so it starts at 9.
        pressKey(book()->SearchField, Qt::Key_F3);
        visited << std::pair{book()->ShownDate(), selectionStart()};
        // Enter does the same step as F3. The day has no further match, so the next found day
        // opens, with "plan" at 2.
        pressKey(book()->SearchField, Qt::Key_Return);
        visited << std::pair{book()->ShownDate(), selectionStart()};
        // After the last match of the last day, the search starts over at the first match of the
        // first day.
        pressKey(book()->SearchField, Qt::Key_F3);
        visited << std::pair{book()->ShownDate(), selectionStart()};
    });
    QCOMPARE(visited, (QList<std::pair<QDate, int>>{{day, 0}, {day, 9}, {otherDay, 2}, {day, 0}}));
}

void TestDayBook::escClearsTheFieldThenClosesTheBook()
{
    writeDay(day, "plan\r\n");
    QString fieldAfterEsc;
    int rowsAfterEsc = -1;
    bool openAfterFirst = false, openAfterSecond = true;
    inBook([&] {
        search(u"plan"_s);
        pressKey(book()->SearchField, Qt::Key_Escape);
        fieldAfterEsc = book()->SearchField->text();
        // The field is empty at once, but the list is emptied only when the results for the empty
        // text come in, so that is waited for.
        QSignalSpy cleared(book(), &DayBook::foundShown);
        QTRY_VERIFY_WITH_TIMEOUT(!cleared.isEmpty(), 30000);
        rowsAfterEsc = FoundCount(book()->FoundDays);
        openAfterFirst = book()->isVisible();
        // With nothing left to clear, the same key now closes the book.
        pressKey(book()->SearchField, Qt::Key_Escape);
        openAfterSecond = book()->isVisible();
    });
    QCOMPARE(fieldAfterEsc, QString());
    QCOMPARE(rowsAfterEsc, 0);
    QVERIFY(openAfterFirst);
    QVERIFY(!openAfterSecond);
}

// A day removed while the book was closed is not found when it opens again.
void TestDayBook::reopenedBookSeeksAgain()
{
    writeDay(day, "plan\r\n");
    writeDay(otherDay, "plan\r\n");
    QStringList before, after;
    inBook([&] {
        search(u"plan"_s);
        before = foundLines();
    });
    QVERIFY(QFile::remove(pathOf(otherDay)));
    inBook([&] {
        const QStringList expected{DayHeading(day) + u": plan"_s};
        // Nothing is typed this time: the text is still in the field, and the book has to search
        // for it again by itself. The search does not run on the window's thread, so the shorter
        // list is waited for.
        QTRY_COMPARE_WITH_TIMEOUT(foundLines(), expected, 30000);
        after = foundLines();
    });
    QCOMPARE(before.size(), 2);
    QCOMPARE(after.size(), 1);
}

void TestDayBook::foundLineKeepsTheMatchInSight_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("matchInLine");
    QTest::addColumn<int>("matchLength");
    QTest::addColumn<QString>("match");
    QTest::addColumn<bool>("beforeCut");
    // Two times the phrase is far wider than the 175 pixels given below, so the beginning of the
    // line has to be cut.
    const QString longStart = QString(u"очень длинное начало строки, которое никак не помещается, "_s).repeated(2);
    // "купить " takes 7 characters, so the match starts at 7 and is 4 long.
    QTest::newRow("a short line shows whole") << u"купить ёлку"_s << 7 << 4 << u"ёлку"_s << false;
    QTest::newRow("a match far along a long line")
        << longStart + u"ёлку"_s << int(longStart.size()) << 4 << u"ёлку"_s << true;
    // The empty expected match marks the case in which the match itself is cut: 200 letters cannot
    // fit, so only its start is checked and the "…" at its end.
    QTest::newRow("a match wider than the list begins it")
        << u"x "_s + QString(200, u'ё') << 2 << 200 << QString() << false;
}

void TestDayBook::foundLineKeepsTheMatchInSight()
{
    QFETCH(QString, line);
    QFETCH(int, matchInLine);
    QFETCH(int, matchLength);
    QFETCH(QString, match);
    QFETCH(bool, beforeCut);
    QFont font(u"Liberation Sans"_s);
    font.setPixelSize(13);
    // Called directly with a font and width of its own, so the result does not hang on the size of
    // the list or on the style.
    const FoundStretch stretch = FitFoundLine(line, matchInLine, matchLength, font, 175);
    if (!match.isEmpty())
        QCOMPARE(stretch.match, match);
    else
        QVERIFY(stretch.match.startsWith(line.mid(matchInLine, 3)) && stretch.match.endsWith(u'…'));
    QCOMPARE(stretch.before.startsWith(u'…'), beforeCut);
    // Without its "…", the part before the match has to be the end of what stands there in the
    // line: text may be dropped from the front but not changed. The copy is needed because
    // remove() alters the string.
    QVERIFY(line.left(matchInLine).endsWith(QString(stretch.before).remove(u'…')));
}

// Another running copy, a hand edit or a sync changes the folder while the book is open.
void TestDayBook::folderChangesShowAtOnce()
{
    writeDay(day, "old\r\n");
    const QDate neighbour = day.addDays(1);
    // A single answer: of all the changes below only the last one meets an unsaved edit and may
    // ask.
    ModalAnswerer answerer({u"Отмена"_s});
    QString editKept;
    inBook([&] {
        showDate(day);
        // Nothing is clicked after the file is written: the bold has to come from the book
        // noticing the change in the folder.
        writeDay(neighbour, "theirs\r\n\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(isBold(neighbour), folderSeenWithin);
        QVERIFY(QFile::remove(pathOf(neighbour)));
        QTRY_VERIFY_WITH_TIMEOUT(!isBold(neighbour), folderSeenWithin);
        // There is no edit, so the book may take the new text without asking.
        writeDay(day, "by hand\r\n"); // rewritten in place
        QTRY_COMPARE_WITH_TIMEOUT(areaText(), u"by hand\n"_s, folderSeenWithin);
        QFile appended(pathOf(day));
        QVERIFY(appended.open(QIODevice::Append));
        appended.write("more\r\n");
        appended.close();
        QTRY_COMPARE_WITH_TIMEOUT(areaText(), u"by hand\nmore\n"_s, folderSeenWithin);
        // Text taken in from the file is not an edit, so there is nothing to save.
        QVERIFY(!book()->SaveButton->isEnabled());
        // Unsaved, the edit meets a change that is no append: the choices come, nothing is lost.
        typeAtEnd(u"mine"_s);
        writeDay(day, "someone else\r\n");
        // The question comes when the change is noticed, without a save being asked for.
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen().size(), 1, folderSeenWithin);
        editKept = areaText();
        // Typed to match the file, so that closing the book meets no difference and asks nothing
        // more.
        replaceAllBy(u"someone else\n"_s);
    });
    QCOMPARE(answerer.seen()[0].caption, DayFileName(day));
    QCOMPARE(editKept, u"by hand\nmore\nmine"_s);
    QCOMPARE(dayBytes(day), "someone else\r\n"_ba);
}

// Copies a sync engine made of the day (the name Syncthing gave one in a real conflict, another
// of Nextcloud's) are told above the area, come in while the book is open, and are joined by
// the line's button: a write that fails leaves every file as it was, one that works leaves the
// day with every record once.
void TestDayBook::conflictCopiesAreJoinedFromTheirLine()
{
    // Takes the last four characters off the day's file name, so that the marks of a copy can
    // stand between the stem and the ending.
    const QString stem = DayFileName(day).chopped(4);
    const QString syncthingCopy = stem + u".sync-conflict-20300514-101500-XVJG6QV.day"_s;
    const QString nextcloudCopy = stem + u" (conflicted copy 2030-05-14 120000).day"_s;
    const QString onlyCopy = DayFileName(otherDay).chopped(4) + u"_conflict-20300520-080000.day"_s;
    writeDay(day, "own\r\n\r\n");
    writeFileBytes(QDir::current().absoluteFilePath(syncthingCopy), "own\r\n\r\nfrom the laptop\r\n\r\n");
    // This day gets no file of its own, which shows that a copy alone makes a day bold.
    writeFileBytes(QDir::current().absoluteFilePath(onlyCopy), "only there\r\n\r\n");
    ModalAnswerer answerer({u"OK"_s});
    const auto writesWorkAgain = qScopeGuard([] { platform::testing::failWritesAfter(-1); });
    QString lineBefore, lineLater, areaAfterFailure, areaAfterJoin;
    bool otherDayBold = false, lineAfterFailure = false, lineAfterJoin = true, buttonAfterJoin = true;
    QRect areaWithLine, areaWithoutLine;
    inBook([&] {
        showDate(day);
        otherDayBold = isBold(otherDay); // a day whose only records are in a copy
        lineBefore = book()->CopiesLabel->text();
        areaWithLine = book()->DayText->geometry();
        // Repeats "own" behind a new record, so that the join has something to leave out.
        writeFileBytes(QDir::current().absoluteFilePath(nextcloudCopy), "third\r\n\r\nown\r\n\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(book()->CopiesLabel->text(), u"Есть копии этого дня с другого компьютера: 2"_s,
                                  folderSeenWithin);
        lineLater = book()->CopiesLabel->text();
        // Only the first join meets the fault. The second, with writes working again, shows that
        // the failed one left all it needs.
        platform::testing::failWritesAfter(0);
        QTest::mouseClick(book()->JoinButton, Qt::LeftButton);
        platform::testing::failWritesAfter(-1);
        areaAfterFailure = areaText();
        lineAfterFailure = book()->CopiesLabel->isVisible();
        QTest::mouseClick(book()->JoinButton, Qt::LeftButton);
        areaAfterJoin = areaText();
        lineAfterJoin = book()->CopiesLabel->isVisible();
        buttonAfterJoin = book()->JoinButton->isVisible();
        // Taken after the join, when the line is gone. Compared with the earlier geometry, the
        // area has to reach higher with its bottom where it was.
        areaWithoutLine = book()->DayText->geometry();
    });
    QVERIFY(otherDayBold);
    QCOMPARE(lineBefore, u"Есть копии этого дня с другого компьютера: 1"_s);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen()[0].caption, u"ОШИБКА!!!"_s);
    QCOMPARE(answerer.seen()[0].text, u"Копии не объединены, все файлы остались как были.\n"
                                      "Не удалось записать файл «%1»: на диске нет места."_s.arg(DayFileName(day)));
    QCOMPARE(areaAfterFailure, u"own\n\n"_s);
    QVERIFY(lineAfterFailure);
    // The day's own records come first, then those of the copies that are not there yet. "own" is
    // in both copies and appears once.
    QCOMPARE(areaAfterJoin, u"own\n\nfrom the laptop\n\nthird\n\n"_s);
    QVERIFY(!lineAfterJoin);
    QVERIFY(!buttonAfterJoin);
    // the line takes its room from the area, and gives it back
    QVERIFY(areaWithLine.top() > book()->CopiesLabel->geometry().bottom());
    QCOMPARE(areaWithoutLine.bottom(), areaWithLine.bottom());
    QVERIFY(areaWithoutLine.top() < areaWithLine.top());
    QCOMPARE(dayBytes(day), "own\r\n\r\nfrom the laptop\r\n\r\nthird\r\n\r\n"_ba);
    QVERIFY(!QFile::exists(syncthingCopy));
    QVERIFY(!QFile::exists(nextcloudCopy));
    QVERIFY(QFile::exists(onlyCopy)); // another day's, not joined
}

void TestDayBook::windowGrowsAndKeepsItsPlace()
{
    QSize designed, smallest;
    QRect calendar, areaBefore, areaAfter, listBefore, listAfter, closeBefore, closeAfter, calendarAfter;
    inBook([&] {
        designed = book()->size();
        smallest = book()->minimumSize();
        calendar = book()->Calendar->geometry();
        areaBefore = book()->DayText->geometry();
        listBefore = book()->FoundDays->geometry();
        closeBefore = book()->CloseButton->geometry();
        // From 560 by 400 this is 200 more each way, so the checks below expect shifts and growth
        // of exactly 200.
        book()->resize(760, 600);
        calendarAfter = book()->Calendar->geometry();
        areaAfter = book()->DayText->geometry();
        listAfter = book()->FoundDays->geometry();
        closeAfter = book()->CloseButton->geometry();
    });
    QSize reopened;
    inBook([&] { reopened = book()->size(); });
    // Kept on a screen that is gone: the book opens where it is seen instead.
    QVERIFY(SaveWindowPlace(*Form4->Registry, Form4->ProgramVersion, u"DAYBOOK"_s, QRect(50000, 50000, 700, 500)));
    QPoint offScreen;
    inBook([&] { offScreen = book()->pos(); });
    QCOMPARE(designed, QSize(560, 400));
    // The smallest size is the designed one, so the window can only grow from its design.
    QCOMPARE(smallest, QSize(560, 400));
    QCOMPARE(calendarAfter, calendar);
    // The area takes the growth both ways, the list only downwards, and the button moves with the
    // corner. The calendar stays as it is.
    QCOMPARE(areaAfter, areaBefore.adjusted(0, 0, 200, 200));
    QCOMPARE(listAfter, listBefore.adjusted(0, 0, 0, 200));
    QCOMPARE(closeAfter, closeBefore.translated(200, 200));
    QCOMPARE(reopened, QSize(760, 600));
    // screenAt() gives null for a point on no screen, so this checks that the corner of the book
    // can be seen.
    QVERIFY(QGuiApplication::screenAt(offScreen));
    QVERIFY(readFileBytes(qEnvironmentVariable("DELOPLAN_REGISTRY")).contains("\"DAYBOOK\"="));
}

void TestDayBook::blankDayAndPastDaySayWhatTheyAre()
{
    const QDate past = QDate::currentDate().addDays(-5);
    writeDay(day, "\r\n\r\n");
    QList<bool> blankSaid, pastSaid;
    QString pastText;
    inBook([&] {
        showDate(day); // only line breaks
        blankSaid << book()->NoRecordsLabel->isVisible();
        typeAtEnd(u"x"_s);
        blankSaid << book()->NoRecordsLabel->isVisible();
        // Takes the letter back, so that the day can be left below without a file being written.
        QTest::keyClick(book()->DayText, Qt::Key_Backspace);
        pastSaid << book()->PastDayLabel->isVisible();
        showDate(past);
        pastSaid << book()->PastDayLabel->isVisible();
        pastText = book()->PastDayLabel->text();
        // The remark speaks of a removal that is not done when this is off. The book goes to
        // another day and back, so that it decides anew whether to show it.
        Form4->AutoClean = false;
        showDate(day);
        showDate(past);
        pastSaid << book()->PastDayLabel->isVisible();
    });
    QCOMPARE(blankSaid, (QList<bool>{true, false}));
    QCOMPARE(pastSaid, (QList<bool>{false, true, false}));
    QCOMPARE(pastText, u"Прошедший день: удалится при следующем запуске"_s);
}

// What a screen reader reads of the calendar: each day with its month, year, weekday and whether
// it holds records; the arrows, the year field and the grid by their names.
void TestDayBook::calendarReadsAsAPersonReadsIt()
{
    writeDay(day, "plan\r\n");
    QFile standing(QDir::current().filePath(QString::fromLatin1(StandingFileName)));
    // One yearly record whose day in 2030 is 15 May. That day has no file, so only the standing
    // record can give its cell something to say.
    QVERIFY(standing.open(QIODevice::WriteOnly));
    standing.write(u"каждый год с 15.05.2000: День рождения\n"_s.toUtf8());
    standing.close();
    QStringList cells, controls;
    QString focused;
    inBook([&] {
        showDate(day);
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(calendarGrid());
        // A row of children has 8 entries, one header and seven days, and the column headers come
        // first. 14 May is row 3, column 1: (3 + 1) * 8 + 1 + 1 = child 34.
        QVERIFY(grid);
        // 14 May 2030 is a Tuesday: the page begins on Monday 29 April, under the day names; the
        // cells are numbered row by row, as Qt numbers a table view's (its header views first).
        for (const auto &[row, column] : {std::pair{0, 0}, std::pair{3, 1}, std::pair{3, 2}, std::pair{1, 0}})
            cells << grid->child((row + 1) * 8 + column + 1)->text(QAccessible::Name);
        calendarGrid()->setFocus();
        // A step away and back makes the grid move its focus by key, so the cell read next is the
        // one keys have reached.
        QTest::keyClick(calendarGrid(), Qt::Key_Right);
        QTest::keyClick(calendarGrid(), Qt::Key_Left);
        focused = grid->focusChild() ? grid->focusChild()->text(QAccessible::Name) : QString();
        for (const char *name : {"qt_calendar_prevmonth", "qt_calendar_nextmonth", "qt_calendar_yearedit",
                                 "qt_calendar_calendarview"})
            controls << QAccessible::queryAccessibleInterface(book()->Calendar->findChild<QWidget *>(QLatin1String(name)))
                            ->text(QAccessible::Name);
    });
    QCOMPARE(cells, (QStringList{u"понедельник"_s, u"14 мая 2030, вторник, есть записи"_s,
                                 u"15 мая 2030, среда, придут повторяющиеся записи"_s,
                                 u"29 апреля 2030, понедельник"_s}));
    QCOMPARE(focused, u"14 мая 2030, вторник, есть записи"_s);
    QCOMPARE(controls, (QStringList{u"Предыдущий месяц"_s, u"Следующий месяц"_s, u"Год"_s, u"Дни месяца"_s}));
}

// What a screen reader is told has the focus in the grid: the day, on entering it and after each
// arrow, and that day alone, since the grid is no table (readers read a table's whole row when the
// row changes: a step to the next week would read seven dates first).
void TestDayBook::readerHearsTheFocusedDayAlone()
{
    // Eight days on is 22 May, which one step right and one step down reach from 14 May.
    writeDay(day.addDays(8), "plan\r\n");
    HeardByReader reader;
    QVERIFY(reader.listens());
    QStringList days;
    bool readAsTable = true;
    inBook([&] {
        showDate(day);
        // The focus is put elsewhere first, so that coming into the grid is a real change and is
        // told to the reader.
        book()->TodayButton->setFocus();
        reader.clear();
        calendarGrid()->setFocus(Qt::TabFocusReason);
        // Lets events that are still queued be handled before the first arrow is sent.
        QTest::qWait(0);
        QTest::keyClick(calendarGrid(), Qt::Key_Right);
        QTest::keyClick(calendarGrid(), Qt::Key_Down);
        for (const HeardByReader::Event &event : reader.events())
            if (event.type == QAccessible::Focus && event.role == QAccessible::Cell)
                days << event.name;
        // A null table interface is what keeps a reader from treating the grid as a table and
        // reading out the whole row.
        readAsTable = QAccessible::queryAccessibleInterface(calendarGrid())->tableInterface() != nullptr;
    });
    QCOMPARE(days, (QStringList{u"14 мая 2030, вторник"_s, u"15 мая 2030, среда"_s,
                                u"22 мая 2030, среда, есть записи"_s}));
    QVERIFY(!readAsTable);
}

// Found days: the count is said as the results come in and again at each Enter, the reader left
// in the field typed in (the list's current entry moves, but the focus is not told to go there);
// entering the list says its current entry, the first, not the list alone.
void TestDayBook::readerHearsTheCountAndTheFirstFound()
{
    writeDay(day, "plan\r\n");
    writeDay(otherDay, "plan B\r\n");
    HeardByReader reader;
    QVERIFY(reader.listens());
    QStringList said, entered, lines, focusedWhileTyping;
    inBook([&] {
        reader.clear();
        search(u"plan"_s);
        // Said a second time because of this key: the first count came with the results. Enter
        // also opens a found day, yet the focus told to the reader must not leave the field.
        QTest::keyClick(book()->SearchField, Qt::Key_Return);
        said = reader.said();
        focusedWhileTyping = reader.focused();
        lines = foundLines();
        reader.clear();
        book()->FoundDays->setFocus(Qt::TabFocusReason);
        QTest::qWait(0);
        entered = reader.focused();
    });
    QCOMPARE(said, (QStringList{u"Найдено дней: 2"_s, u"Найдено дней: 2"_s}));
    // A found line holds the word "plan", so none left after the filter means that no found day
    // was told as focused.
    QCOMPARE(focusedWhileTyping.filter(u"plan"_s), QStringList());
    // The list is told first and then its current entry, the same text that the first line shows.
    QCOMPARE(entered, (QStringList{u"Найденные дни"_s, lines.value(0)}));
}

// The area is named with its day; over a blank day it says what the grey line says; a save
// that went through is said, though the screen only greys the button.
void TestDayBook::readerHearsTheDayAreaAndItsSave()
{
    HeardByReader reader;
    QVERIFY(reader.listens());
    QString name, blank;
    QStringList said;
    inBook([&] {
        showDate(day);
        QAccessibleInterface *area = QAccessible::queryAccessibleInterface(book()->DayText);
        name = area->text(QAccessible::Name);
        blank = area->text(QAccessible::Description);
        typeAtEnd(u"plan"_s);
        // Drops what the typing caused, so that the saving alone is heard.
        reader.clear();
        QTest::keyClick(book()->DayText, Qt::Key_S, Qt::ControlModifier);
        said = reader.said();
    });
    QCOMPARE(name, u"Записи дня: 14 мая 2030, вторник"_s);
    QCOMPARE(blank, u"Записей нет"_s);
    QCOMPARE(said, QStringList{u"Сохранено"_s});
    QCOMPARE(dayBytes(day), QByteArray("plan\r\n\r\n"));
}

void TestDayBook::foundDaysShowTheFocus()
{
    writeDay(day, "plan\r\n");
    QColor frameWithout, frameWith;
    inBook([&] {
        search(u"plan"_s);
        book()->Calendar->setFocus();
        // The pixel in the corner belongs to the frame, taken first while the calendar has the
        // focus.
        frameWithout = book()->FoundDays->grab().toImage().pixelColor(0, 0);
        book()->FoundDays->setFocus();
        frameWith = book()->FoundDays->grab().toImage().pixelColor(0, 0);
    });
    QCOMPARE(frameWith, QColor(0x00, 0xFF, 0x00));
    QVERIFY(frameWithout != frameWith);
}

// From the record dialog to the day book and on to what a reminder on that day reads.
void TestDayBook::recordOfNextMonthCorrectedIsWhatTheReminderShows()
{
    const QDate nextMonth = QDate::currentDate().addMonths(1);
    // Hooked up before the command below opens the record dialog, just as inBook() does for the
    // book.
    WhenShown::once(Form3, [&] {
        Form3->MonthCalendar1->setSelectedDate(nextMonth);
        type(Form3->Memo1, u"Встреча с врачём\nв 9:00"_s);
        QTest::mouseClick(Form3->BitBtn2, Qt::LeftButton);
    });
    Form1->N2->trigger();
    bool bold = false;
    QStringList found;
    inBook([&] {
        showDate(nextMonth);
        bold = isBold(nextMonth);
        // The new text already ends with a blank line, so the save adds no further line ends, as
        // the last check shows.
        replaceAllBy(u"Встреча с врачом\nв 9:30\n\n"_s);
        QTest::keyClick(book()->DayText, Qt::Key_S, Qt::ControlModifier);
        search(u"ВРАЧОМ"_s);
        found = foundLines();
    });
    QVERIFY(bold);
    QCOMPARE(found, QStringList{DayHeading(nextMonth) + u": Встреча с врачом"_s});
    // Read through Day and not from the area, so what is checked is the file a reminder would
    // load.
    Day reminded(nextMonth);
    QCOMPARE(reminded.load(), Day::State::Records);
    QCOMPARE(reminded.text(), u"Встреча с врачом\r\nв 9:30\r\n\r\n"_s);
}

QTEST_MAIN(TestDayBook)
#include "tst_daybook.moc"
