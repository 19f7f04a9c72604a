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

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString rulesText()
{
    QFile file(QDir::current().filePath(QString::fromLatin1(StandingFileName)));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : u"<none>"_s;
}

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
    WhenShown::once(StandingListForm, [steps] {
        steps();
        if (StandingListForm->isVisible())
            click(StandingListForm->CloseButton);
    });
    Form1->N21->trigger();
}

// Presses `button` of the list, which opens the editor, and fills the editor with `steps`.
void inEditor(QAbstractButton *button, const std::function<void()> &steps)
{
    WhenShown::once(StandingEditorForm, [steps] {
        steps();
        if (StandingEditorForm->isVisible())
            StandingEditorForm->close();
    });
    click(button);
}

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
    void aBirthdayNextWeekIsSeenAheadWrittenOnceAndStaysRemoved();
    void linesNotUnderstoodAreToldInTheWindow();
    void aRuleDueNowIsWrittenIntoItsDayAtOnce();
};

void TestStandingWindows::addChangeAndRemoveThroughTheWindow()
{
    const QDate today = QDate::currentDate();
    const QDate birthday = today.addDays(7).addYears(-60);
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
        StandingListForm->RecordList->setCurrentRow(listRows().indexOf(afterAdd.first()));
        inEditor(StandingListForm->EditButton, [&] {
            StandingEditorForm->TextField->selectAll();
            type(StandingEditorForm->TextField, u"День рождения мамы!"_s);
            click(StandingEditorForm->SaveButton);
        });
        afterEdit = listRows();
        fileAfterEdit = rulesText();
        StandingListForm->RecordList->setCurrentRow(listRows().indexOf(u"%1 — каждый год — День рождения мамы!"_s.arg(dmy(today.addDays(7)))));
        click(StandingListForm->RemoveButton);
        afterRemove = listRows();
    });
    QCOMPARE(afterAdd, QStringList{u"%1 — каждый год — День рождения мамы"_s.arg(dmy(today.addDays(7)))});
    QCOMPARE(fileAfterAdd, u"# Повторяющиеся записи Делоплана, по одной в строке (man deloplan)\n"
                           u"каждый год с %1 за 3 дня считая годы: День рождения мамы\n"_s.arg(dmy(birthday)));
    QCOMPARE(afterEdit.size(), 2);
    QVERIFY2(afterEdit.contains(u"%1 — каждый год — День рождения мамы!"_s.arg(dmy(today.addDays(7)))),
             qPrintable(afterEdit.join(u'\n')));
    QVERIFY(fileAfterEdit.contains(u"\nкаждый год с %1 за 3 дня считая годы: День рождения мамы!\n"_s.arg(dmy(birthday))));
    QVERIFY(fileAfterEdit.contains(u"по пн,ср с %1: Бассейн\n"_s.arg(dmy(today.addDays(14)))));
    QCOMPARE(answerer.seen().size(), 1);
    QVERIFY(answerer.seen()[0].text.startsWith(u"Удалить повторяющуюся запись «День рождения мамы!»?"_s));
    QCOMPARE(afterRemove.size(), 1);
    QVERIFY(afterRemove.first().endsWith(u" — по пн, ср — Бассейн"_s));
    QVERIFY(!rulesText().contains(u"мамы"_s));
}

void TestStandingWindows::editorRefusesWhatCannotBeARule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("weekly");
    QTest::addColumn<bool>("lastBeforeFirst");
    QTest::addColumn<QString>("box");
    QTest::newRow("no text") << u"  "_s << false << false << u"Напишите текст записи: что напоминать."_s;
    QTest::newRow("a character no day holds") << u"Ура ☺"_s << false << false
                                              << u"Эти знаки нельзя сохранить в записи: «☺» (U+263A)."_s;
    QTest::newRow("weekly without a weekday") << u"Бассейн"_s << true << false << u"Отметьте хотя бы один день недели."_s;
    QTest::newRow("a last date before the first") << u"Бассейн"_s << false << true
                                                   << u"Последний раз не может быть раньше первого."_s;
}

void TestStandingWindows::editorRefusesWhatCannotBeARule()
{
    QFETCH(QString, text);
    QFETCH(bool, weekly);
    QFETCH(bool, lastBeforeFirst);
    QFETCH(QString, box);
    ModalAnswerer answerer({u"OK"_s});
    bool stayed = false, closedByEsc = false;
    inList([&] {
        inEditor(StandingListForm->AddButton, [&] {
            type(StandingEditorForm->TextField, text);
            if (weekly)
                click(StandingEditorForm->WeeklyButton);
            if (lastBeforeFirst) {
                click(StandingEditorForm->LastBox);
                StandingEditorForm->LastDate->setDate(StandingEditorForm->FirstCalendar->selectedDate().addDays(-1));
            }
            click(StandingEditorForm->SaveButton);
            stayed = StandingEditorForm->isVisible();
            QTest::keyClick(StandingEditorForm->TextField, Qt::Key_Escape);
            closedByEsc = !StandingEditorForm->isVisible();
        });
    });
    QVERIFY(stayed);
    QVERIFY(closedByEsc);
    QCOMPARE(answerer.seen().size(), 1);
    QVERIFY2(answerer.seen()[0].text.startsWith(box), qPrintable(answerer.seen()[0].text));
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
            StandingEditorForm->FirstCalendar->setSelectedDate(day.addYears(-60));
            click(StandingEditorForm->CountYearsBox);
            click(StandingEditorForm->SaveButton);
        });
    });
    QString coming;
    bool underlined = false;
    WhenShown::once(DayBookForm, [&] {
        DayBookForm->Calendar->setSelectedDate(day);
        coming = DayBookForm->ComingLabel->isVisible() ? DayBookForm->ComingLabel->text() : QString();
        underlined = DayBookForm->Calendar->dateTextFormat(day).fontUnderline();
        DayBookForm->close();
    });
    Form1->N19->trigger();
    QCOMPARE(coming, u"Повторяющиеся, придут в этот день:\n• День рождения мамы, исполнится 60 лет (каждый год)"_s);
    QVERIFY(underlined);

    QCOMPARE(WriteComingOccurrences(day.addDays(-2)).written, 0);
    QCOMPARE(WriteComingOccurrences(day.addDays(-1)).written, 1);
    QCOMPARE(WriteComingOccurrences(day).written, 0);
    Day written(day);
    written.load();
    QCOMPARE(written.text(), u"День рождения мамы, исполнится 60 лет\r\n\r\n"_s);
    QCOMPARE(written.removeShownRange(0, int(written.text().size())).change, DayChange::Written);
    QCOMPARE(WriteComingOccurrences(day).written, 0);
    written.load();
    QCOMPARE(written.text(), QString());
}

void TestStandingWindows::linesNotUnderstoodAreToldInTheWindow()
{
    QFile file(QDir::current().filePath(QString::fromLatin1(StandingFileName)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("каждый год с 01.01.2000: Новый год\nнепонятно\n# заметка\nтоже непонятно: да\n");
    file.close();
    QString problem;
    QStringList rows;
    inList([&] {
        problem = StandingListForm->ProblemLabel->text();
        rows = listRows();
    });
    QCOMPARE(problem, u"Строки 2 и 4 файла непонятны и оставлены как есть."_s);
    QCOMPARE(rows.size(), 1);
}

// Added in the window, a rule due today comes into today's file there and then, not at the next
// start, and is marked as written, once.
void TestStandingWindows::aRuleDueNowIsWrittenIntoItsDayAtOnce()
{
    const QDate today = QDate::currentDate();
    inList([&] {
        inEditor(StandingListForm->AddButton, [&] {
            type(StandingEditorForm->TextField, u"Годовщина"_s);
            StandingEditorForm->FirstCalendar->setSelectedDate(today.addYears(-5));
            click(StandingEditorForm->SaveButton);
        });
    });
    if (QDate::currentDate() != today)
        QSKIP("the date changed while the rule was added");
    Day written(today);
    written.load();
    QCOMPARE(written.text(), u"Годовщина\r\n\r\n"_s);
    QVERIFY2(rulesText().contains(u"каждый год с %1 записано %2: Годовщина\n"_s.arg(dmy(today.addYears(-5)), dmy(today))),
             qPrintable(rulesText()));
    QCOMPARE(WriteComingOccurrences(today).written, 0);
}

QTEST_MAIN(TestStandingWindows)
#include "tst_standingwindows.moc"
