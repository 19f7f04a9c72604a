// The day book through its real controls: which days are bold, the day saved whenever the book
// leaves it, an append from outside kept, a file changed in another way reported with nothing
// lost, text a day file cannot hold refused, an empty and an unreadable day, a failed write,
// and the search. Day files are byte fixtures on dates of their own, far from the clock's.
#include "platform/text/ShortDateFormat.h"
#include "platform/text/Win1251.h"
#include "records/Agenda.h"
#include "records/DayFile.h"
#include "records/Day.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/Typing.h"
#include "tests/support/WhenShown.h"
#include "tests/support/WriteFaults.h"
#include "tests/ui/QuietProgram.h"
#include "ui/DayBook.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <QTextBlock>
#include <QWindow>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const QDate day(2030, 5, 14);
const QDate otherDay(2030, 5, 20);

QString pathOf(QDate date)
{
    return QDir::current().absoluteFilePath(DayFileName(date));
}

void writeDay(QDate date, const QByteArray &bytes)
{
    writeFileBytes(pathOf(date), bytes);
}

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
    WhenShown::once(book(), [steps] {
        steps();
        if (book()->isVisible())
            book()->hide();
    });
    Form1->N19->trigger();
}

void showDate(QDate date)
{
    book()->Calendar->setSelectedDate(date);
}

void typeAtEnd(const QString &text)
{
    book()->DayText->setFocus();
    book()->DayText->moveCursor(QTextCursor::End);
    type(book()->DayText, text);
}

void replaceAllBy(const QString &text)
{
    book()->DayText->setFocus();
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
    return book()->Calendar->findChild<QWidget *>(u"qt_calendar_calendarview"_s);
}

QStringList foundLines()
{
    QStringList lines;
    for (int row = 0; row < book()->FoundDays->count(); ++row)
        lines << book()->FoundDays->item(row)->text();
    return lines;
}

void search(const QString &text)
{
    book()->SearchField->setFocus();
    book()->SearchField->clear();
    type(book()->SearchField, text + u'\n');
}

} // namespace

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
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    inBook([&] {
        transientFor = book()->windowHandle()->transientParent();
        shown = book()->ShownDate();
        selected = book()->Calendar->selectedDate();
        heading = book()->HeadingLabel->text();
        text = areaText();
        caption = book()->windowTitle();
        focused = QApplication::focusWidget();
        modal = QApplication::activeModalWidget() == book();
        showDate(otherDay);
    });
    QCOMPARE(shown, today);
    QCOMPARE(selected, today);
    QCOMPARE(heading, DayHeading(today));
    QCOMPARE(text, u"Врач в 9\nчай\n\n"_s);
    QCOMPARE(caption, u"Просмотр записей"_s);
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
        may = {isBold(day), isBold(day.addDays(1)), isBold(QDate(2030, 6, 1)), isBold(QDate(2030, 7, 25)),
               isBold(day.addDays(2)), isBold(QDate(2030, 4, 29))};
        calendarGrid()->setFocus();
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
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << day.addMonths(1);
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << day.addMonths(-1);
    QTest::newRow("Home") << int(Qt::Key_Home) << QDate(2030, 5, 1);
    QTest::newRow("End") << int(Qt::Key_End) << QDate(2030, 5, 31);
}

void TestDayBook::calendarKeysMoveAsACalendarDoes()
{
    QFETCH(int, key);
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
        typeAtEnd(u"и молоко"_s);
        if (how == u"another date")
            showDate(otherDay);
        else if (how == u"Сегодня")
            QTest::mouseClick(book()->TodayButton, Qt::LeftButton);
        else if (how == u"a found day") {
            search(u"found"_s);
            QTest::mouseClick(book()->FoundDays->viewport(), Qt::LeftButton, {},
                              book()->FoundDays->visualItemRect(book()->FoundDays->item(0)).center());
        } else if (how == u"Закрыть")
            QTest::mouseClick(book()->CloseButton, Qt::LeftButton);
        else if (how == u"Esc")
            QTest::keyClick(book()->DayText, Qt::Key_Escape);
        else
            book()->close(); // what the title bar's close button asks
        left = book()->ShownDate() != day || !book()->isVisible();
    });
    QVERIFY(left);
    // Saved with the ending of a record, so that a record appended later starts a line of its own.
    QCOMPARE(dayBytes(day), platform::ToWin1251(u"Купить хлеб\r\n\r\nи молоко\r\n\r\n"_s));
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
        QTest::keyClick(book()->DayText, Qt::Key_S, Qt::ControlModifier);
        enabled << book()->SaveButton->isEnabled();
        // Today's unsaved edit stays when "Сегодня" is pressed on today.
        QTest::mouseClick(book()->TodayButton, Qt::LeftButton);
        typeAtEnd(u"unsaved"_s);
        QTest::mouseClick(book()->TodayButton, Qt::LeftButton);
        enabled << book()->SaveButton->isEnabled();
        shownToday = areaText();
    });
    QCOMPARE(enabled, (QList<bool>{false, false, true, false, true}));
    QCOMPARE(shownToday, u"unsaved"_s);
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
        replaceAllBy(u"typo\n\n"_s);
        QTest::mouseClick(book()->SaveButton, Qt::LeftButton);
        shown = areaText();
        saveEnabled = book()->SaveButton->isEnabled();
    });
    QCOMPARE(dayBytes(day), "typo\r\n\r\nnew record\r\n\r\n"_ba);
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
    QTest::newRow("Да: only the changed record is added, and the book goes on")
        << QStringList{u"Да"_s} << today << "first\r\n\r\ntheirs\r\n\r\nsecond, mine\r\n\r\n"_ba << QString()
        << QString();
    QTest::newRow("Нет: the edit goes to the clipboard, the file shows, the next way on is free")
        << QStringList{u"Нет"_s} << today << theirs << QString() << u"first\n\nsecond, mine\n\n"_s;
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
    QGuiApplication::clipboard()->clear();
    ModalAnswerer answerer(answers);
    QString editAfterSave;
    QDate shown;
    QString area;
    inBook([&] {
        showDate(day);
        writeDay(day, "first\r\n\r\ntheirs\r\n\r\n");
        book()->DayText->setFocus();
        QTextCursor cursor(book()->DayText->document()->findBlockByNumber(2));
        cursor.movePosition(QTextCursor::EndOfBlock);
        book()->DayText->setTextCursor(cursor);
        type(book()->DayText, u", mine"_s);
        QTest::mouseClick(book()->SaveButton, Qt::LeftButton);
        editAfterSave = areaText();
        QTest::mouseClick(book()->TodayButton, Qt::LeftButton);
        shown = book()->ShownDate();
        area = areaText();
    });
    QCOMPARE(answerer.seen().size(), answers.size());
    for (const SeenBox &box : answerer.seen()) {
        QCOMPARE(box.caption, DayFileName(day));
        QVERIFY(box.text.contains(u"правка не записана"_s));
        QStringList buttons = box.buttons;
        buttons.sort();
        QCOMPARE(buttons, (QStringList{u"Да"_s, u"Нет"_s, u"Отмена"_s}));
    }
    QCOMPARE(shown, shownAfter);
    QTEST(dayBytes(day), "file");
    QTEST(QGuiApplication::clipboard()->text(), "clipboard");
    if (answers.first() == u"Отмена")
        QCOMPARE(editAfterSave, u"first\n\nsecond, mine\n\n"_s);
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
        return std::pair{info.lastModified(), info.fileTime(QFileDevice::FileMetadataChangeTime)};
    };
    struct stat before;
    QCOMPARE(::stat(QFile::encodeName(pathOf(day)).constData(), &before), 0);
    const auto identityBefore = identity(day);
    ModalAnswerer answerer;
    const auto writesWorkAgain = qScopeGuard([] { platform::testing::failWritesAfter(-1); });
    bool left = false;
    inBook([&] {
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
        QGuiApplication::clipboard()->setText(QStringLiteral("x") + QChar(0) + QStringLiteral("y"));
        book()->DayText->paste();
        QTest::keyClick(book()->DayText, Qt::Key_S, Qt::ControlModifier);
        book()->DayText->selectAll();
        type(book()->DayText, u"keep\n"_s);
    });
    QCOMPARE(answerer.seen().size(), 1);
    QVERIFY2(answerer.seen()[0].text.startsWith(u"Эти знаки нельзя сохранить в записи: «» (U+0000)."_s),
             qPrintable(answerer.seen()[0].text));
    QCOMPARE(dayBytes(day), "keep\r\n"_ba);
}

void TestDayBook::textADayCannotHoldIsRefused()
{
    writeDay(day, "keep\r\n");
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
    QCOMPARE(book()->Calendar->selectedDate(), day);
    QCOMPARE(shown, u"keep\n☺"_s);
    QCOMPARE(dayBytes(day), "keep\r\n"_ba);
}

void TestDayBook::emptyDayAndEmptiedDay()
{
    QString placeholder, textBefore;
    QByteArray written;
    bool boldWhenWritten = false, boldWhenEmptied = true;
    inBook([&] {
        showDate(day);
        placeholder = book()->DayText->placeholderText();
        textBefore = areaText();
        typeAtEnd(u"Дело\nещё"_s);
        QTest::mouseClick(book()->SaveButton, Qt::LeftButton);
        written = dayBytes(day);
        boldWhenWritten = isBold(day);
        replaceAllBy(QString());
        QTest::mouseClick(book()->SaveButton, Qt::LeftButton);
        boldWhenEmptied = isBold(day);
    });
    QCOMPARE(placeholder, u"Записей нет"_s);
    QCOMPARE(textBefore, QString());
    QCOMPARE(written, platform::ToWin1251(u"Дело\r\nещё\r\n\r\n"_s));
    QVERIFY(boldWhenWritten);
    QVERIFY(!boldWhenEmptied);
    QCOMPARE(dayBytes(day), "<no file>"_ba);
}

void TestDayBook::unreadableDayIsNeverWritten()
{
    // Larger than a day a text area is given; sparse, so quick to make.
    QFile tooLarge(pathOf(day));
    QVERIFY(tooLarge.open(QIODevice::WriteOnly) && tooLarge.resize(17 * 1024 * 1024));
    tooLarge.close();
    const QDateTime modified = QFileInfo(pathOf(day)).lastModified();
    QString shown, after;
    bool readOnly = false, saveEnabled = true;
    inBook([&] {
        showDate(day);
        shown = areaText();
        readOnly = book()->DayText->isReadOnly();
        typeAtEnd(u"x"_s);
        after = areaText();
        saveEnabled = book()->SaveButton->isEnabled();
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
    ModalAnswerer answerer({u"OK"_s, u"OK"_s});
    QString shown;
    QDate stayedOn;
    const auto writesWorkAgain = qScopeGuard([] { platform::testing::failWritesAfter(-1); });
    inBook([&] {
        showDate(day);
        typeAtEnd(u"new"_s);
        platform::testing::failWritesAfter(0);
        QTest::mouseClick(book()->SaveButton, Qt::LeftButton);
        QTest::mouseClick(book()->TodayButton, Qt::LeftButton);
        stayedOn = book()->ShownDate();
        shown = areaText();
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
    QString selected;
    QDate shown;
    QStringList names;
    inBook([&] {
        search(u"Ёжик"_s);
        lines = foundLines();
        QTest::mouseClick(book()->FoundDays->viewport(), Qt::LeftButton, {},
                          book()->FoundDays->visualItemRect(book()->FoundDays->item(1)).center());
        shown = book()->ShownDate();
        selected = book()->DayText->textCursor().selectedText();
        names = {book()->DayText->accessibleName(), book()->SearchField->accessibleName(),
                 book()->FoundDays->accessibleName()};
        search(u"нигде"_s);
        nothing = foundLines();
    });
    QCOMPARE(lines, (QStringList{u"14.05.2030: ёжик в тумане"_s, u"20.05.2030: Позвонить ЁЖИКУ"_s}));
    QCOMPARE(shown, otherDay);
    QCOMPARE(selected, u"ЁЖИК"_s);
    QCOMPARE(nothing, QStringList{u"Ничего не найдено"_s});
    QCOMPARE(names, (QStringList{u"Записи дня"_s, u"Найти"_s, u"Найденные дни"_s}));
}

// From the record dialog to the day book and on to what a reminder on that day reads.
void TestDayBook::recordOfNextMonthCorrectedIsWhatTheReminderShows()
{
    const QDate nextMonth = QDate::currentDate().addMonths(1);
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
        replaceAllBy(u"Встреча с врачом\nв 9:30\n\n"_s);
        QTest::keyClick(book()->DayText, Qt::Key_S, Qt::ControlModifier);
        search(u"ВРАЧОМ"_s);
        found = foundLines();
    });
    QVERIFY(bold);
    QCOMPARE(found, QStringList{platform::ShortDateFormat::system().format(nextMonth) + u": Встреча с врачом"_s});
    Day reminded(nextMonth);
    QCOMPARE(reminded.load(), Day::State::Records);
    QCOMPARE(reminded.text(), u"Встреча с врачом\r\nв 9:30\r\n\r\n"_s);
}

QTEST_MAIN(TestDayBook)
#include "tst_daybook.moc"
