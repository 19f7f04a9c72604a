// "Повторяющиеся записи" and its editor through their real controls, from the main window, and
// what a rule made there does: shown ahead in the day book, written into its day once by a start,
// gone for good once the user removes it. The clock is the machine's: rules are made for dates
// relative to today.
#include "records/Day.h"
#include "records/DayFile.h"
#include "records/StandingFile.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/Typing.h"
#include "tests/support/WhenShown.h"
#include "tests/ui/QuietProgram.h"
#include "ui/DayBook.h"
#include "ui/StandingEditor.h"
#include "ui/StandingList.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString rulesText()
{
    QFile file(QDir::current().filePath(QString::fromLatin1(StandingFileName)));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : u"<none>"_s;
}

// Rows in the order they are displayed, so an index found here can be passed to setCurrentRow as
// long as the list has not been refilled.
QStringList listRows()
{
    QStringList rows;
    for (int row = 0; row < StandingListForm->RecordList->count(); ++row)
        rows << StandingListForm->RecordList->item(row)->text();
    return rows;
}

void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Opens the list from the main window's menu, runs the steps in it, and closes it.
void inList(const std::function<void()> &steps)
{
    // The steps may have closed the window already, and a click on the button of a hidden window
    // would be wrong, hence the check.
    WhenShown::once(StandingListForm, [steps] {
        steps();
        if (StandingListForm->isVisible())
            click(StandingListForm->CloseButton);
    });
    // The steps write into the caller's locals by reference, so this depends on the trigger
    // returning after the window has closed.
    Form1->N21->trigger();
}

// Presses `button` of the list, which opens the editor, and fills the editor with `steps`.
void inEditor(QAbstractButton *button, const std::function<void()> &steps)
{
    // A successful save closes the editor by itself. After a refusal it is still open and would
    // hold up the click below, so it is closed here.
    WhenShown::once(StandingEditorForm, [steps] {
        steps();
        if (StandingEditorForm->isVisible())
            StandingEditorForm->close();
    });
    // Callers read the list and the file right after inEditor, so the click must not return before
    // the editor is done.
    click(button);
}

// The form dates have in the list and in the rules file, with leading zeros: 5 March 1966 gives
// 05.03.1966.
QString dmy(QDate date)
{
    return date.toString(u"dd.MM.yyyy");
}

} // namespace

class TestStandingWindows : public MainWindowSuite {
    Q_OBJECT
private slots:
    void addChangeAndRemoveThroughTheWindow();
    void editorRefusesWhatCannotBeARule_data();
    void editorRefusesWhatCannotBeARule();
    void typedFirstDatesAreSavedAsTyped_data();
    void typedFirstDatesAreSavedAsTyped();
    void theNextTimeIsToldAsTheRuleIsEdited();
    void aBirthdayNextWeekIsSeenAheadWrittenOnceAndStaysRemoved();
    void linesNotUnderstoodAreToldInTheWindow();
    void aRuleDueNowIsWrittenIntoItsDayAtOnce();
    void aLineNotUnderstoodIsMendedInTheList();
};

void TestStandingWindows::addChangeAndRemoveThroughTheWindow()
{
    const QDate today = QDate::currentDate();
    // Next due in a week, with a first date 60 years earlier: on 10.05.2024 this is 17.05.1964.
    // The distance of 7 days keeps it from being written into a day while the test runs.
    const QDate birthday = today.addDays(7).addYears(-60);
    // Answers the question asked before a removal and records it for the checks at the end.
    ModalAnswerer answerer({u"Да"_s});
    QStringList afterAdd, afterEdit, afterRemove;
    QString fileAfterAdd, fileAfterEdit;
    inList([&] {
        inEditor(StandingListForm->AddButton, [&] {
            type(StandingEditorForm->TextField, u"День рождения мамы"_s);
            StandingEditorForm->FirstCalendar->setSelectedDate(birthday);
            click(StandingEditorForm->YearlyButton);
            click(StandingEditorForm->CountYearsBox);
            StandingEditorForm->NoticeDays->setValue(3);
            click(StandingEditorForm->SaveButton);
        });
        afterAdd = listRows();
        fileAfterAdd = rulesText();
        // Another rule, weekly on Monday and Wednesday from in two weeks (none due now, whatever
        // today's weekday), put first in the list by its date.
        inEditor(StandingListForm->AddButton, [&] {
            type(StandingEditorForm->TextField, u"Бассейн"_s);
            StandingEditorForm->FirstCalendar->setSelectedDate(today.addDays(14));
            click(StandingEditorForm->WeeklyButton);
            click(StandingEditorForm->Day1);
            click(StandingEditorForm->Day3);
            click(StandingEditorForm->SaveButton);
        });
        // The second rule may have moved the first, so its row is looked up by the text it had
        // when it was alone.
        StandingListForm->RecordList->setCurrentRow(listRows().indexOf(afterAdd.first()));
        inEditor(StandingListForm->EditButton, [&] {
            StandingEditorForm->TextField->selectAll();
            type(StandingEditorForm->TextField, u"День рождения мамы!"_s);
            click(StandingEditorForm->SaveButton);
        });
        afterEdit = listRows();
        fileAfterEdit = rulesText();
        // The edit changed the row's text, so it is looked up anew, now with the exclamation mark.
        // The date in it is the next occurrence, not the first date.
        StandingListForm->RecordList->setCurrentRow(listRows().indexOf(u"%1 — каждый год — День рождения мамы!"_s.arg(dmy(today.addDays(7)))));
        click(StandingListForm->RemoveButton);
        afterRemove = listRows();
    });
    // The list shows the next time, a week from today, while the file below keeps the first date
    // 60 years back. The 3 days of notice and the counting of years are in the file but not in the
    // row.
    QCOMPARE(afterAdd, QStringList{u"%1 — каждый год — День рождения мамы"_s.arg(dmy(today.addDays(7)))});
    QCOMPARE(fileAfterAdd, u"# Повторяющиеся записи Делоплана, по одной в строке (man deloplan)\n"
                           u"каждый год с %1 за 3 дня считая годы: День рождения мамы\n"_s.arg(dmy(birthday)));
    QCOMPARE(afterEdit.size(), 2);
    // Looks for the row anywhere in the list, since this check is not about the order.
    QVERIFY2(afterEdit.contains(u"%1 — каждый год — День рождения мамы!"_s.arg(dmy(today.addDays(7)))),
             qPrintable(afterEdit.join(u'\n')));
    QVERIFY(fileAfterEdit.contains(u"\nкаждый год с %1 за 3 дня считая годы: День рождения мамы!\n"_s.arg(dmy(birthday))));
    QVERIFY(fileAfterEdit.contains(u"по пн,ср с %1: Бассейн\n"_s.arg(dmy(today.addDays(14)))));
    // A single box for the whole test: adding twice and editing once must ask nothing.
    QCOMPARE(answerer.seen().size(), 1);
    QVERIFY(answerer.seen()[0].text.startsWith(u"Удалить повторяющуюся запись «День рождения мамы!»?"_s));
    QCOMPARE(afterRemove.size(), 1);
    // The date at the start of the row is left out, because the first Monday or Wednesday after
    // two weeks depends on today's weekday.
    QVERIFY(afterRemove.first().endsWith(u" — по пн, ср — Бассейн"_s));
    QVERIFY(!rulesText().contains(u"мамы"_s));
}

void TestStandingWindows::editorRefusesWhatCannotBeARule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first"); // typed into the date field; none: the field as shown
    QTest::addColumn<bool>("weekly");
    QTest::addColumn<bool>("lastBeforeFirst");
    QTest::addColumn<QString>("box");
    // Two spaces count as no text at all.
    QTest::newRow("no text") << u"  "_s << QString() << false << false
                             << u"Так сохранить нельзя: нет текста — что напоминать."_s;
    // The message must name both the character and its code point.
    QTest::newRow("a character no day holds") << u"Ура ☺"_s << QString() << false << false
                                              << u"Эти знаки нельзя сохранить в записи: «☺» (U+263A)."_s;
    QTest::newRow("weekly without a weekday") << u"Бассейн"_s << QString() << true << false
                                              << u"Так сохранить нельзя: не отмечен ни один день недели."_s;
    QTest::newRow("a last date before the first") << u"Бассейн"_s << QString() << false << true
                                                  << u"Так сохранить нельзя: последний раз раньше первого."_s;
    // Well formed but not in the calendar, unlike the next row, which lacks the day and month.
    QTest::newRow("a day February lacks") << u"День рождения мамы"_s << u"31.02.1966"_s << false << false
                                          << u"Так сохранить нельзя: «31.02.1966» — не дата ДД.ММ.ГГГГ (например, 05.03.1966)."_s;
    QTest::newRow("the year alone") << u"День рождения мамы"_s << u"1966"_s << false << false
                                    << u"Так сохранить нельзя: «1966» — не дата ДД.ММ.ГГГГ (например, 05.03.1966)."_s;
    QTest::newRow("no date at all") << u"День рождения мамы"_s << u""_s << false << false
                                    << u"Так сохранить нельзя: нет даты: напишите её как ДД.ММ.ГГГГ, например 05.03.1966."_s;
}

void TestStandingWindows::editorRefusesWhatCannotBeARule()
{
    QFETCH(QString, text);
    QFETCH(QString, first);
    QFETCH(bool, weekly);
    QFETCH(bool, lastBeforeFirst);
    QFETCH(QString, box);
    ModalAnswerer answerer({u"OK"_s});
    bool stayed = false, closedByEsc = false;
    inList([&] {
        inEditor(StandingListForm->AddButton, [&] {
            type(StandingEditorForm->TextField, text);
            // A null string leaves the field with the date the editor put there; one that is empty
            // but not null clears it.
            if (!first.isNull()) {
                StandingEditorForm->FirstDate->selectAll();
                // Typing replaces a selection, but typing nothing would leave it in place, so the
                // field is emptied explicitly first.
                QTest::keyClick(StandingEditorForm->FirstDate, Qt::Key_Backspace);
                type(StandingEditorForm->FirstDate, first);
            }
            if (weekly)
                click(StandingEditorForm->WeeklyButton);
            if (lastBeforeFirst) {
                click(StandingEditorForm->LastBox);
                // One day before whatever first date the editor proposes: for 10.05 the last date
                // becomes 09.05.
                StandingEditorForm->LastDate->setDate(StandingEditorForm->FirstCalendar->selectedDate().addDays(-1));
            }
            click(StandingEditorForm->SaveButton);
            // Read after the refusal has been answered with OK, to show that the editor stayed and
            // the typed rule was not lost.
            stayed = StandingEditorForm->isVisible();
            QTest::keyClick(StandingEditorForm->TextField, Qt::Key_Escape);
            closedByEsc = !StandingEditorForm->isVisible();
        });
    });
    QVERIFY(stayed);
    QVERIFY(closedByEsc);
    // Exactly one box, the refusal: leaving by Escape with unsaved text must not raise another.
    QCOMPARE(answerer.seen().size(), 1);
    // Only the beginning is compared, so the box may say more after it. On failure the whole text
    // is printed.
    QVERIFY2(answerer.seen()[0].text.startsWith(box), qPrintable(answerer.seen()[0].text));
    // Neither the refused save nor Escape may create the rules file.
    QCOMPARE(rulesText(), u"<none>"_s);
}

// A first date is typed as people write it, a year decades back in one go, on the field,
// straight on the calendar or in its bar's year, and what is saved is the date typed, year and all.
void TestStandingWindows::typedFirstDatesAreSavedAsTyped_data()
{
    QTest::addColumn<QString>("where"); // "field", "calendar" or "year" (the calendar's bar)
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    const QDate today = QDate::currentDate();
    // Changing only the year keeps today's day and month, except where 1966 lacks the day: on
    // 29.02.2028 the shorter February gives 28.02.1966.
    const QDate inThatYear(1966, today.month(), std::min(today.day(), QDate(1966, today.month(), 1).daysInMonth()));
    QTest::newRow("in the field") << u"field"_s << u"05.03.1966"_s << u"05.03.1966"_s;
    QTest::newRow("without leading zeros") << u"field"_s << u"5.3.1966"_s << u"05.03.1966"_s;
    QTest::newRow("digits on the calendar") << u"calendar"_s << u"05.03.1966"_s << u"05.03.1966"_s;
    // The newline is the Enter that finishes the year's entry.
    QTest::newRow("the year in the calendar's bar") << u"year"_s << u"1966\n"_s << dmy(inThatYear);
}

void TestStandingWindows::typedFirstDatesAreSavedAsTyped()
{
    QFETCH(QString, where);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QString shownOnCalendar, shownInField;
    inList([&] {
        inEditor(StandingListForm->AddButton, [&] {
            type(StandingEditorForm->TextField, u"День рождения мамы"_s);
            QTest::keyClick(StandingEditorForm->TextField, Qt::Key_Tab);
            // A check that fails in here leaves just this lambda. inEditor then closes the editor,
            // and the comparisons after inList still run.
            QCOMPARE(QApplication::focusWidget(), StandingEditorForm->FirstDate);
            if (where == u"calendar") {
                QTest::keyClick(StandingEditorForm->FirstDate, Qt::Key_Tab);
                // The focus goes to a widget inside the calendar, not to the calendar itself, so a
                // comparison with FirstCalendar would fail.
                QVERIFY(StandingEditorForm->FirstCalendar->isAncestorOf(QApplication::focusWidget()));
                type(QApplication::focusWidget(), typed.left(1)); // the first digit takes the keys to the field
                QCOMPARE(QApplication::focusWidget(), StandingEditorForm->FirstDate);
                // The rest must follow the first digit: had the jump to the field selected its
                // text, the second digit would overwrite it.
                type(StandingEditorForm->FirstDate, typed.mid(1));
            } else if (where == u"year") {
                // QCalendarWidget gives no access to its year controls, so they are found by Qt's
                // internal object names; the checks stop the steps if a name no longer matches.
                auto *yearButton = StandingEditorForm->FirstCalendar->findChild<QToolButton *>(u"qt_calendar_yearbutton"_s);
                QVERIFY(yearButton);
                // The spin box for the year appears, and takes the focus, only after a click on
                // this button.
                click(yearButton);
                auto *year = StandingEditorForm->FirstCalendar->findChild<QSpinBox *>(u"qt_calendar_yearedit"_s);
                QVERIFY(year && year->hasFocus());
                year->selectAll();
                type(year, typed);
            } else {
                StandingEditorForm->FirstDate->selectAll();
                type(StandingEditorForm->FirstDate, typed);
            }
            // Both are read before the save, while the editor still shows this rule.
            shownOnCalendar = dmy(StandingEditorForm->FirstCalendar->selectedDate());
            shownInField = StandingEditorForm->FirstDate->text();
            click(StandingEditorForm->CountYearsBox);
            click(StandingEditorForm->SaveButton);
        });
    });
    QCOMPARE(shownOnCalendar, saved);
    // The field keeps what was typed in it, such as 5.3.1966, while the calendar and the file hold
    // 05.03.1966. Dates chosen through the calendar's year reach the field in the full form.
    QCOMPARE(shownInField, where == u"field" ? typed : saved);
    // A birthday that falls today or tomorrow is written into its day at once, and marked so.
    const QDate today = QDate::currentDate();
    const QDate savedDate = QDate::fromString(saved, u"dd.MM.yyyy"_s);
    const QDate thisYear(today.year(), savedDate.month(), savedDate.day());
    // The occurrence of this year decides: for a birthday on 05.03 the mark is expected on 4 and 5
    // March and absent on other days. The row that changes the year keeps today's day and month,
    // so it normally has the mark.
    const QString written = thisYear == today || thisYear == today.addDays(1) ? u" записано "_s + dmy(thisYear) : QString();
    QCOMPARE(rulesText(), u"# Повторяющиеся записи Делоплана, по одной в строке (man deloplan)\n"
                          u"каждый год с %1 считая годы%2: День рождения мамы\n"_s.arg(saved, written));
}

// The line under the rule says when it comes next, the age and the notice's day, as each
// control changes, and why the rule cannot be saved while it cannot.
void TestStandingWindows::theNextTimeIsToldAsTheRuleIsEdited()
{
    const QDate today = QDate::currentDate();
    const QDate birthday = today.addDays(10).addYears(-60);
    // The first working day from today on: a Saturday moves on two days to Monday, a Sunday one.
    QDate workday = today;
    while (workday.dayOfWeek() > 5)
        workday = workday.addDays(1);
    QStringList told;
    inList([&] {
        inEditor(StandingListForm->AddButton, [&] {
            // Appends the line as it stands at that moment, so the order of the calls must match
            // the order of the expected strings.
            const auto tell = [&] { told << StandingEditorForm->NextLabel->text(); };
            tell();
            type(StandingEditorForm->TextField, u"День рождения мамы"_s);
            StandingEditorForm->FirstDate->selectAll();
            // The first six characters are the day and month with both dots, for example "17.05.";
            // the year follows after the line has been read, through mid(6).
            type(StandingEditorForm->FirstDate, dmy(birthday).left(6));
            tell();
            type(StandingEditorForm->FirstDate, dmy(birthday).mid(6));
            click(StandingEditorForm->CountYearsBox);
            tell();
            StandingEditorForm->NoticeDays->setFocus();
            // Real key presses from the untouched value; the three steps must end at "за 3 дня".
            for (int press = 0; press < 3; ++press)
                QTest::keyClick(StandingEditorForm->NoticeDays, Qt::Key_Up);
            told << StandingEditorForm->NoticeDays->text();
            tell();
            // The notice of 3 days stays set, but the expected line has no age any more, although
            // the box for counting years was ticked.
            click(StandingEditorForm->WorkdaysButton);
            tell();
            click(StandingEditorForm->CancelButton);
        });
    });
    // In the last string the birthday lies decades back, so the later date is the working day. It
    // is at most two days ahead, and three days before it is already past, so the notice is told
    // as today: on a Saturday the next time is Monday, and Friday is gone.
    QCOMPARE(told, (QStringList{u"Пока не сохранить: нет текста — что напоминать."_s,
                                u"Пока не сохранить: «%1» — не дата ДД.ММ.ГГГГ (например, 05.03.1966)."_s.arg(dmy(birthday).left(6)),
                                u"Следующий раз: %1, исполнится 60 лет"_s.arg(dmy(today.addDays(10))),
                                u"за 3 дня"_s,
                                u"Следующий раз: %1, исполнится 60 лет; заранее — %2"_s.arg(
                                    dmy(today.addDays(10)), today.addDays(7).toString(u"dd.MM")),
                                u"Следующий раз: %1; заранее — сегодня"_s.arg(dmy(std::max(workday, birthday)))}));
    // Cancel must leave nothing behind, even though the rule could have been saved by then.
    QCOMPARE(rulesText(), u"<none>"_s);
}

// A birthday written in the window for next week shows in the day book now, is written into its
// day once, with the age, by the start the day before, and stays gone once the user removes it.
void TestStandingWindows::aBirthdayNextWeekIsSeenAheadWrittenOnceAndStaysRemoved()
{
    const QDate today = QDate::currentDate();
    const QDate day = today.addDays(7);
    inList([&] {
        inEditor(StandingListForm->AddButton, [&] {
            type(StandingEditorForm->TextField, u"День рождения мамы"_s);
            // The first date is 60 years before the day looked at, which is where the age of 60 in
            // the texts below comes from.
            StandingEditorForm->FirstCalendar->setSelectedDate(day.addYears(-60));
            click(StandingEditorForm->CountYearsBox);
            click(StandingEditorForm->SaveButton);
        });
    });
    QString coming;
    bool underlined = false;
    WhenShown::once(DayBookForm, [&] {
        DayBookForm->Calendar->setSelectedDate(day);
        // A hidden label may still hold text, so it counts as empty; otherwise an unseen line
        // could pass the test.
        coming = DayBookForm->ComingLabel->isVisible() ? DayBookForm->ComingLabel->text() : QString();
        underlined = DayBookForm->Calendar->dateTextFormat(day).fontUnderline();
        DayBookForm->close();
    });
    Form1->N19->trigger();
    QCOMPARE(coming, u"Повторяющиеся, придут в этот день:\n• День рождения мамы, исполнится 60 лет (каждый год)"_s);
    QVERIFY(underlined);

    // The three calls stand for starts on successive days. For an occurrence on 17.05 the start on
    // 15.05 is too early, the one on 16.05 writes it, and the one on 17.05 finds it written
    // already.
    QCOMPARE(WriteComingOccurrences(day.addDays(-2)).written, 0);
    QCOMPARE(WriteComingOccurrences(day.addDays(-1)).written, 1);
    QCOMPARE(WriteComingOccurrences(day).written, 0);
    Day written(day);
    written.load();
    QCOMPARE(written.text(), u"День рождения мамы, исполнится 60 лет\r\n\r\n"_s);
    // Removes the whole text of the day, as a user would who deletes the record.
    QCOMPARE(written.removeShownRange(0, int(written.text().size())).change, DayChange::Written);
    // The day is empty now, so a check of its contents would write the record again. That it was
    // written once has to be remembered apart from the day.
    QCOMPARE(WriteComingOccurrences(day).written, 0);
    // Loaded again, so the comparison sees the stored day and not the copy the removal worked on.
    written.load();
    QCOMPARE(written.text(), QString());
}

void TestStandingWindows::linesNotUnderstoodAreToldInTheWindow()
{
    QFile file(QDir::current().filePath(QString::fromLatin1(StandingFileName)));
    // Written before the window opens, because the list has to meet these lines when it loads the
    // file.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("каждый год с 01.01.2000: Новый год\nнепонятно\n# заметка\nтоже непонятно: да\n");
    file.close();
    QString summary;
    QStringList rows, whyOfEach;
    inList([&] {
        // Read before a row is chosen: choosing a line that was not understood replaces the
        // summary with the reason for that line.
        summary = StandingListForm->ProblemLabel->text();
        rows = listRows();
        // Row 0 is the valid rule; the lines not understood come after it.
        for (int row = 1; row < rows.size(); ++row) {
            StandingListForm->RecordList->setCurrentRow(row);
            whyOfEach << StandingListForm->ProblemLabel->text();
        }
    });
    QCOMPARE(summary, u"Строки 2 и 4 файла непонятны и оставлены как есть; они внизу списка, их можно поправить."_s);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.mid(1), (QStringList{u"непонятно"_s, u"тоже непонятно: да"_s}));
    // The first line has no colon, so nothing else about it is judged. The second has one, and
    // there the complaint is about its first word.
    QCOMPARE(whyOfEach,
             (QStringList{u"Непонятно: нет двоеточия между правилом и текстом записи. Поправьте строку здесь: F2 или «Изменить», затем Enter."_s,
                          u"Непонятно: непонятное слово «тоже». Поправьте строку здесь: F2 или «Изменить», затем Enter."_s}));
}

// A line over the notice's limit is mended where it is listed: "Изменить", the line typed anew,
// Enter; the file then holds the mended line in its place, and the list the rule.
void TestStandingWindows::aLineNotUnderstoodIsMendedInTheList()
{
    const QDate today = QDate::currentDate();
    const QDate birthday = today.addDays(20).addYears(-60);
    QFile file(QDir::current().filePath(QString::fromLatin1(StandingFileName)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The other rule's first day is far ahead: the mend writes no occurrence of it into today.
    file.write(u"# мои\nкаждый год с %1 за 40 дней: День рождения мамы\nпо будням с 04.01.2100: Зарядка\n"_s
                   .arg(dmy(birthday)).toUtf8());
    file.close();
    QString why;
    QStringList rows;
    inList([&] {
        // The valid rule is row 0 and the line not understood comes below it, though in the file
        // it stands first.
        StandingListForm->RecordList->setCurrentRow(1);
        why = StandingListForm->ProblemLabel->text();
        click(StandingListForm->EditButton);
        // For such a line the button opens a field within the list, not the editor window, so
        // inEditor is not used and the field is taken from the focus.
        auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(line);
        QCOMPARE(line->text(), u"каждый год с %1 за 40 дней: День рождения мамы"_s.arg(dmy(birthday)));
        line->selectAll();
        type(line, u"каждый год с %1 за 14 дней: День рождения мамы\n"_s.arg(dmy(birthday)));
        // The QTRY_ checks let events run while they wait, as the list may be refilled some time
        // after Enter. There were two rows before the mend as well, so it is the emptied label on
        // the next line that shows the change has happened.
        QTRY_COMPARE(StandingListForm->RecordList->count(), 2);
        QTRY_VERIFY(StandingListForm->ProblemLabel->text().isEmpty());
        rows = listRows();
    });
    // 40 days is over the limit of 30; the mended line asks for 14.
    QCOMPARE(why, u"Непонятно: «за 40 дней» — заранее можно сказать не больше чем за 30 дней. Поправьте строку здесь: F2 или «Изменить», затем Enter."_s);
    QVERIFY2(rows.contains(u"%1 — каждый год — День рождения мамы"_s.arg(dmy(today.addDays(20)))), qPrintable(rows.join(u'\n')));
    // The whole file is compared: the note at the top, the order of the lines and the other rule
    // must come through the mend untouched.
    QCOMPARE(rulesText(), u"# мои\nкаждый год с %1 за 14 дней: День рождения мамы\nпо будням с 04.01.2100: Зарядка\n"_s
                              .arg(dmy(birthday)));
}

// Added in the window, a rule due today comes into today's file there and then, not at the next
// start, and is marked as written, once.
void TestStandingWindows::aRuleDueNowIsWrittenIntoItsDayAtOnce()
{
    const QDate today = QDate::currentDate();
    inList([&] {
        inEditor(StandingListForm->AddButton, [&] {
            type(StandingEditorForm->TextField, u"Годовщина"_s);
            // Today's day and month five years back, so the yearly rule falls due today.
            StandingEditorForm->FirstCalendar->setSelectedDate(today.addYears(-5));
            click(StandingEditorForm->SaveButton);
        });
    });
    // If midnight passed in between, the rule would have been added on the day after its date, and
    // the file of `today` would tell nothing about it.
    if (QDate::currentDate() != today)
        QSKIP("the date changed while the rule was added");
    Day written(today);
    written.load();
    // The years are not counted in this rule, so the text has no age or number added to it.
    QCOMPARE(written.text(), u"Годовщина\r\n\r\n"_s);
    // Two dates are expected: the first date of the rule, and after "записано" the day it was
    // written for.
    QVERIFY2(rulesText().contains(u"каждый год с %1 записано %2: Годовщина\n"_s.arg(dmy(today.addYears(-5)), dmy(today))),
             qPrintable(rulesText()));
    // The mark must hold back a later start on the same day, or the record would come twice.
    QCOMPARE(WriteComingOccurrences(today).written, 0);
}

QTEST_MAIN(TestStandingWindows)
#include "tst_standingwindows.moc"
