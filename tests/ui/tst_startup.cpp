/*
 * Checks how the program starts: the command-line switches, the start-up window, which window
 * comes next and when, the reminder's single-run guard, and what becomes of past days' records.
 * Most tests fill a Sandbox with day files or a stored-settings file, start a ProgramRun, and
 * leave a WhenShown or ModalAnswerer to act on the windows and boxes that appear while the event
 * loop turns until the run has ended. What those callbacks saw is copied into locals and mostly
 * compared after the end. Tests about exit codes, a missing display or two reminders at once start
 * the real executable through QProcess instead. The store and the day files have to be written
 * before the run starts, because the start is what reads them.
 */
#include "platform/text/Win1251.h"
#include "platform/widgets/Timer.h"
#include "records/DayFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Typing.h"
#include "tests/support/WhenShown.h"
#include "tests/ui/LabelTwins.h"
#include "tests/ui/StoredSettings.h"
#include "ui/DayBook.h"
#include "ui/DrawnLabel.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit8.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// Notes which of the program's windows were shown, and when.
class ShowSpy : public QObject {
public:
    // The clock starts here and all noted times are milliseconds since then, so a spy has to be
    // made before the ProgramRun whose windows it times.
    ShowSpy() { qApp->installEventFilter(this); clock.start(); }
    ~ShowSpy() override { qApp->removeEventFilter(this); }
    // Every Show event adds an entry, so a window shown twice is listed twice, in the order of
    // showing.
    QStringList shown;
    QHash<QString, qint64> firstShown;
    QHash<QString, qint64> firstPainted;
    QElapsedTimer clock;

protected:
    // Installed on the application, the filter sees the events of every object in it. It returns
    // false on all paths, so it only watches and each event still reaches its receiver.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(object);
        // Child widgets are left out by isWindow(), and so is a top-level window whose class name
        // does not start with "TForm".
        if (!widget || !widget->isWindow() || !QString(widget->metaObject()->className()).startsWith("TForm"))
            return false;
        const QString name = widget->metaObject()->className();
        if (event->type() == QEvent::Show) {
            shown << name;
            // insert() would overwrite, so the value already there is written back. Shown at 120
            // ms and again at 900 ms, a window keeps 120, because value() falls back on the clock
            // only when the name is missing.
            firstShown.insert(name, firstShown.value(name, clock.elapsed()));
        } else if (event->type() == QEvent::Paint && !firstPainted.contains(name)) {
            // An event filter runs before the widget handles the event, so this is the time at
            // which the first painting begins.
            firstPainted.insert(name, clock.elapsed());
        }
        return false;
    }
};

QByteArray cp1251(const QString &text)
{
    return platform::ToWin1251(text);
}

// The windows the run has built so far, in their designed order; looking builds none.
QStringList builtWindows()
{
    QStringList built;
    // The result follows this list and not the order of building, so expected lists in the tests
    // have to name the windows in this order too. ifBuilt() gives null for a window not built yet,
    // which the loop skips.
    for (const QWidget *window : std::initializer_list<const QWidget *>{
             Form4, Form1.ifBuilt(), Form2.ifBuilt(), Form3.ifBuilt(), AboutBox.ifBuilt(), Form6.ifBuilt(),
             Form8.ifBuilt()})
        if (window)
            built << window->objectName();
    return built;
}

// The short start-up window: normal mode without its second's wait.
const QByteArray noSplashStore = "Windows Registry Editor Version 5.00\n\n"
                                 "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n"
                                 "\"NS\"=dword:00000001\n";

const QString todayFile() { return DayFileName(QDate::currentDate()); }
const QString tomorrowFile() { return DayFileName(QDate::currentDate().addDays(1)); }

// The program as the log-on entry starts it, in the sandbox's data folder.
void startReminder(QProcess &program, const Sandbox &sandbox)
{
    // The child gets a copy of the test's own environment, with the offscreen platform put over
    // whatever was set, so it needs no display to show its windows.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(sandbox.workDir());
    // start() returns without waiting for the program, so each caller waits itself, for the end of
    // the process or for its guard to answer.
    program.start(DELOPLAN_PROGRAM, {"-r"});
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void parseSwitch_data();
    void parseSwitch();
    void switches_data();
    void switches();
    void startUpWindowLooksAsDesigned();
    void startUpWindowDrawsItsLabelsAsLabelsDo();
    void reminderWithoutRecordsEndsAtOnce();
    void reminderWithOnlyTomorrow();
    void remindAnywayShowsBothEmptyDays();
    void reminderOpensWithoutRecords_data();
    void reminderOpensWithoutRecords();
    void unreadableTodayIsReportedOnce();
    void bothFilesAreLookedForBeforeTodaysBox();
    void reminderTimerIsQuick();
    void noSplashStartsQuickly();
    void windowsAreBuiltWhenFirstNeeded_data();
    void windowsAreBuiltWhenFirstNeeded();
    void normalStartWaitsASecondFromTheFirstPaint();
    void recordWrittenInNormalModeIsShownByTheNextReminder();
    void dayBookOpensOnTheDayGiven_data();
    void dayBookOpensOnTheDayGiven();
    void newRecordOpensTheRecordDialog();
    void programEndsByItselfWithExitCodeZero();
    void secondReminderEndsWhileTheFirstIsShown();
    void withoutDisplaySaysSoAndEnds_data();
    void withoutDisplaySaysSoAndEnds();
    void firstStartAsksBeforeRemovingPastDays_data();
    void firstStartAsksBeforeRemovingPastDays();
    void firstStartThatCannotAskKeepsPastDays_data();
    void firstStartThatCannotAskKeepsPastDays();
    void laterStartsCleanAsDesigned_data();
    void laterStartsCleanAsDesigned();
};

// The expected index is the switch's place in SwitchTable, so this list has to keep the table's
// order. "/ar" for example stands third and must give 2.
void TestStartup::parseSwitch_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("index");
    const char *const switches[] = {"-r", "/r", "/ar", "-ar", "/f", "-f", "/nf", "-nf"};
    for (int index = 0; index < 8; ++index)
        QTest::addRow("%s", switches[index]) << QString::fromLatin1(switches[index]) << index;
    // The near misses must all give -1: a switch counts only if the whole argument matches, with
    // its case, its sign and no blank added.
    QTest::newRow("capital") << "-R" << -1;
    QTest::newRow("double dash") << "--r" << -1;
    QTest::newRow("trailing blank") << "-r " << -1;
    QTest::newRow("no sign") << "r" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestStartup::parseSwitch()
{
    QFETCH(QString, argument);
    QFETCH(int, index);
    QCOMPARE(ParseSwitch(argument), index);
    // Looking the index up again proves that it points at the same spelling in the table. It is
    // done only for switches that were found, as -1 is no valid index.
    if (index >= 0)
        QCOMPARE(QString::fromLatin1(SwitchTable[index]), argument);
}

// Each row gives the three flags Form4 must hold once the arguments are read. With no switch,
// clean-up is on and both reminder flags are off, so a row of unknown arguments must come out like
// the empty one.
void TestStartup::switches_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("reminder");
    QTest::addColumn<bool>("remindAnyway");
    QTest::addColumn<bool>("clean");
    QTest::newRow("none: normal mode, clean-up as set") << QStringList{} << false << false << true;
    QTest::newRow("-r") << QStringList{"-r"} << true << false << true;
    QTest::newRow("/r") << QStringList{"/r"} << true << false << true;
    QTest::newRow("/ar") << QStringList{"/ar"} << false << true << true;
    QTest::newRow("-ar") << QStringList{"-ar"} << false << true << true;
    QTest::newRow("-nf") << QStringList{"-nf"} << false << false << false;
    QTest::newRow("/nf") << QStringList{"/nf"} << false << false << false;
    // Both orders of the pair are tried: "/f", "-nf" must leave clean-up off and "-nf", "/f" must
    // leave it on, so neither switch outranks the other.
    QTest::newRow("/f then -nf: the later wins") << QStringList{"/f", "-nf"} << false << false << false;
    QTest::newRow("-nf then /f: the later wins") << QStringList{"-nf", "/f"} << false << false << true;
    QTest::newRow("-nf then -f") << QStringList{"-nf", "-f"} << false << false << true;
    QTest::newRow("unknown ones are ignored") << QStringList{"-R", "--r", "x", "/ar"} << false << true << true;
    QTest::newRow("a capital letter is another switch") << QStringList{"-R", "/AR", "-NF"} << false << false << true;
    QTest::newRow("a trailing blank is another switch") << QStringList{"-r ", "/nf "} << false << false << true;
    QTest::newRow("a double dash is another switch") << QStringList{"--r", "--nf"} << false << false << true;
    // "-nf" has already turned clean-up off when the empty argument is reached, and the "-r" after
    // it is not read any more: clean is false, and reminder is false as well.
    QTest::newRow("an empty argument ends the list") << QStringList{"-nf", "", "-r"} << false << false << false;
}

void TestStartup::switches()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, reminder);
    QFETCH(bool, remindAnyway);
    QFETCH(bool, clean);
    // Locals are destroyed in reverse order, so the sandbox, declared first, outlives the run that
    // works in its folders.
    Sandbox sandbox;
    ProgramRun run(arguments);
    QCOMPARE(Form4->ReminderMode, reminder);
    QCOMPARE(Form4->RemindAnyway, remindAnyway);
    QCOMPARE(Form4->CleanAtStart, clean);
    // Nothing has been waited for at this point: the start-up window has to be visible, and its
    // flags set, as soon as ProgramRun is constructed, in reminder mode as well.
    QVERIFY(Form4->isVisible());
}

// Silver, the title in navy over its lime shadow, the version on white, in the designed fonts.
void TestStartup::startUpWindowLooksAsDesigned()
{
    Sandbox sandbox;
    ProgramRun run({});
    const QImage shot = Form4->grab().toImage();
    QCOMPARE(shot.pixelColor(330, 110), QColor(0xC0, 0xC0, 0xC0)); // clear of every control
    QCOMPARE(shot.pixelColor(222, 3), QColor(Qt::white)); // the version's box, beside its text
    // The colours of the title's 200 by 56 pixels are gathered in a set, so the test asks only
    // that pure navy and pure lime occur somewhere and does not depend on the exact shapes of the
    // letters.
    QSet<QRgb> title;
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 200; ++x)
            title.insert(shot.pixel(x, y));
    QVERIFY(title.contains(qRgb(0x00, 0x00, 0x80)));
    QVERIFY(title.contains(qRgb(0x00, 0xFF, 0x00)));
    // In each row: the label, the family, the height in pixels, bold and italic. QFont::family()
    // returns the name that was asked for, so the check holds on a machine without these fonts
    // too.
    const std::tuple<QWidget *, QString, int, bool, bool> fonts[] = {
        {Form4->Label1, "Bookman Old Style", 48, true, true},
        {Form4->Label3, "Bookman Old Style", 48, true, true},
        {Form4->TheVersion, "Tahoma", 12, false, true},
        {Form4->TheUser, "MS Sans Serif", 11, false, false},
    };
    for (const auto &[label, family, pixels, bold, italic] : fonts) {
        QCOMPARE(label->font().family(), family);
        QCOMPARE(label->font().pixelSize(), pixels);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->font().italic(), italic);
    }
}

// The start-up window draws its labels itself: each must come out as a QLabel with the same
// text or picture, font, colours, alignment and place draws it.
void TestStartup::startUpWindowDrawsItsLabelsAsLabelsDo()
{
    Sandbox sandbox;
    ProgramRun run({});
    // The helper lists the labels that differ from their twins, so an empty list means that every
    // one it compared came out alike.
    QCOMPARE(LabelsUnlikeTheirTwins(Form4), QStringList());
}

void TestStartup::reminderWithoutRecordsEndsAtOnce()
{
    Sandbox sandbox;
    ShowSpy spy;
    ModalAnswerer boxes;
    // The spy and the answerer are in place before the run starts, so a window or box that comes
    // up during the start itself cannot be missed.
    ProgramRun run({"-r"});
    QTRY_VERIFY(run.ended);
    QCOMPARE(spy.shown, QStringList{"TForm4"});
    QCOMPARE(boxes.seen().size(), 0);
    // Form2 must not merely stay hidden: with no records and no order to remind anyway, it must
    // not be built at all.
    QCOMPARE(builtWindows(), QStringList{"TForm4"});
}

void TestStartup::reminderWithOnlyTomorrow()
{
    Sandbox sandbox;
    sandbox.write(tomorrowFile(), cp1251("Купить хлеба\r\n\r\n"));
    // The texts are copied out while the reminder is open and compared after the run. A failing
    // check inside the callback returns from the callback alone, and the test function would go
    // on.
    QString todayHeading, tomorrowHeading, tomorrowText, todayText;
    ProgramRun run({"-r"});
    // The window is given as a lookup and not as a pointer, because it does not exist yet when the
    // watch is set up. ifBuilt() lets the watch look for it without building it.
    WhenShown reminder([] { return Form2.ifBuilt(); }, [&] {
        todayHeading = Form2->Label1->text();
        tomorrowHeading = Form2->Label2->text();
        todayText = Form2->Memo1->toPlainText();
        tomorrowText = Form2->Memo2->toPlainText();
        QVERIFY(!Form4->isVisible());
        // Hidden behind the reminder, the start-up window keeps no native window and no pixels.
        QVERIFY(!Form4->windowHandle());
        QVERIFY(!Form4->backingStore());
        QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
    });
    QTRY_VERIFY(run.ended);
    // Without this check, a run that ended without a reminder would show up only as empty strings
    // in the comparisons below.
    QVERIFY(reminder.ran());
    QCOMPARE(todayHeading, QStringLiteral("На сегодня у Вас записей нет"));
    QCOMPARE(tomorrowHeading, QStringLiteral("Завтра Вам предстоят дела:"));
    QCOMPARE(todayText, QString());
    // The file's "\r\n" line ends become "\n" in the memo, and the blank line that closes the
    // record is kept.
    QCOMPARE(tomorrowText, QStringLiteral("Купить хлеба\n\n"));
    QVERIFY(!Form2->isVisible());
}

void TestStartup::remindAnywayShowsBothEmptyDays()
{
    Sandbox sandbox;
    QStringList headings, texts;
    // The same empty folder with "-r" alone ends without a reminder; "/ar" added to it must open
    // the window, with both days said to be empty.
    ProgramRun run({"-r", "/ar"});
    WhenShown reminder([] { return Form2.ifBuilt(); }, [&] {
        headings << Form2->Label1->text() << Form2->Label2->text();
        texts << Form2->Memo1->toPlainText() << Form2->Memo2->toPlainText();
        Form2->close();
    });
    QTRY_VERIFY(run.ended);
    QCOMPARE(headings, (QStringList{"На сегодня у Вас записей нет", "На завтра у Вас записей нет"}));
    QCOMPARE(texts, (QStringList{"", ""}));
}

void TestStartup::reminderOpensWithoutRecords_data()
{
    QTest::addColumn<QByteArray>("store");   // empty: none
    QTest::addColumn<bool>("emptyToday");    // an empty file for today
    QTest::addColumn<QStringList>("headings");
    // What counts is that the file exists, not what it holds: zero bytes for today still open the
    // reminder, under the heading for a day with records.
    QTest::newRow("an empty day file for today is a day with records")
        << QByteArray() << true << QStringList{"Ваши записи на сегодня:", "На завтра у Вас записей нет"};
    // A stored "AR" of 1 must do what "/ar" does on the command line, here with "-r" alone and no
    // day file.
    QTest::newRow("always remind, as stored")
        << QByteArray("Windows Registry Editor Version 5.00\n\n"
                      "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n\"AR\"=dword:00000001\n")
        << false << QStringList{"На сегодня у Вас записей нет", "На завтра у Вас записей нет"};
}

void TestStartup::reminderOpensWithoutRecords()
{
    QFETCH(QByteArray, store);
    QFETCH(bool, emptyToday);
    QFETCH(QStringList, headings);
    Sandbox sandbox;
    if (!store.isEmpty())
        writeFileBytes(sandbox.storeFile(), store);
    if (emptyToday)
        sandbox.write(todayFile(), QByteArray());
    QStringList shown;
    ProgramRun run({"-r"});
    WhenShown reminder([] { return Form2.ifBuilt(); }, [&] {
        shown << Form2->Label1->text() << Form2->Label2->text();
        Form2->close();
    });
    QTRY_VERIFY_WITH_TIMEOUT(run.ended, 20000);
    QCOMPARE(shown, headings);
    // The reminder has to leave the folder as it found it: the empty file is not removed, and no
    // file is made for a day without one.
    QCOMPARE(sandbox.files(), emptyToday ? QStringList{todayFile()} : QStringList{});
}

void TestStartup::unreadableTodayIsReportedOnce()
{
    Sandbox sandbox;
    // A FIFO nobody writes to: unreadable for root as well, and it must not hang the start.
    QVERIFY(::mkfifo(QFile::encodeName(sandbox.path(todayFile())).constData(), 0600) == 0);
    ShowSpy spy;
    ModalAnswerer boxes({QStringLiteral("OK")});
    boxes.onBox = [](const SeenBox &) {
        // While the box is open the start timer keeps firing and repaints enable it again.
        for (int i = 0; i < 6; ++i) {
            Form4->repaint();
            QTest::qWait(50);
        }
    };
    ProgramRun run({"-r"});
    QTRY_VERIFY(run.ended);
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen()[0].caption, todayFile());
    QCOMPARE(boxes.seen()[0].text, QStringLiteral("Ошибка чтения файла"));
    QCOMPARE(boxes.seen()[0].buttons, (QStringList{"OK", "Отмена"}));
    // A file of that name is there, but as it could not be read the day counts as not found. With
    // nothing for tomorrow either, the reminder is not opened.
    QVERIFY(!Form4->TodayFound);
    QVERIFY(!spy.shown.contains("TForm2"));
}

// Both days' files are looked for before today's is read: tomorrow's, written while today's
// read-failure box is open, was not there, and with nothing to remind of the run ends.
void TestStartup::bothFilesAreLookedForBeforeTodaysBox()
{
    Sandbox sandbox;
    QVERIFY(::mkfifo(QFile::encodeName(sandbox.path(todayFile())).constData(), 0600) == 0);
    ModalAnswerer boxes({QStringLiteral("OK")});
    // The file appears only while the box is open. If the program looked for tomorrow's file after
    // reading today's, it would find this one, set TomorrowFound and open the reminder.
    boxes.onBox = [&](const SeenBox &) { sandbox.write(tomorrowFile(), cp1251("Купить хлеба\r\n\r\n")); };
    bool reminderShown = false;
    // The reminder is not expected, yet it is watched for: should it open, the click closes it,
    // and the test fails on reminderShown instead of waiting for a run that does not end.
    WhenShown reminder([] { return Form2.ifBuilt(); }, [&] {
        reminderShown = true;
        QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
    }, WhenShown::Showing::Possible);
    ProgramRun run({"-r"});
    QTRY_VERIFY(run.ended);
    QCOMPARE(captionsOf(boxes.seen()), QStringList{todayFile()});
    QVERIFY(!reminderShown);
    QVERIFY(!Form4->TodayFound);
    QVERIFY(!Form4->TomorrowFound);
}

void TestStartup::reminderTimerIsQuick()
{
    Sandbox sandbox;
    ProgramRun run({"-r"});
    QCOMPARE(Form4->Timer1->interval(), 50);
    // In reminder mode the timer already runs when the start returns. A normal start differs: its
    // timer stays off until the start-up window is first painted.
    QVERIFY(Form4->Timer1->isEnabled());
}

void TestStartup::noSplashStartsQuickly()
{
    Sandbox sandbox;
    writeFileBytes(sandbox.storeFile(), noSplashStore);
    ProgramRun run({});
    QVERIFY(Form4->NoSplash);
    // The stored "NS" brings a normal start down to the reminder's 50 ms, from the 1000 ms it has
    // without the setting.
    QCOMPARE(Form4->Timer1->interval(), 50);
    QVERIFY(Form4->Timer1->isEnabled());
    WhenShown mainWindow([] { return Form1.ifBuilt(); }, [] { Form1->close(); });
    QTRY_VERIFY(run.ended);
}

// In each row: the arguments, the command given in the run's window, the answers to any box it
// asks, the dialog expected, and the windows built by then. The last list has to follow the order
// of builtWindows().
void TestStartup::windowsAreBuiltWhenFirstNeeded_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("command"); // an action or a control of the run's window; empty: none
    QTest::addColumn<QStringList>("answers"); // to the boxes the command asks
    QTest::addColumn<QString>("dialog"); // the window the command opens; empty: none
    QTest::addColumn<QStringList>("built");
    const QStringList reminder{"-r"}, normal{};
    QTest::newRow("reminder") << reminder << "" << QStringList{} << "" << QStringList{"TForm4", "TForm2"};
    // The move asks a question first, so this row alone supplies an answer; the record dialog is
    // expected after it.
    QTest::newRow("reminder, a move") << reminder << "N8" << QStringList{"Нет"} << "TForm3"
                                      << QStringList{"TForm4", "TForm2", "TForm3"};
    QTest::newRow("reminder, the greeting") << reminder << "Label3" << QStringList{} << "TForm8"
                                            << QStringList{"TForm4", "TForm2", "TForm8"};
    QTest::newRow("main window") << normal << "" << QStringList{} << "" << QStringList{"TForm4", "TForm1"};
    QTest::newRow("new record") << normal << "N2" << QStringList{} << "TForm3"
                                << QStringList{"TForm4", "TForm1", "TForm3"};
    QTest::newRow("about") << normal << "N6" << QStringList{} << "TAboutBox"
                           << QStringList{"TForm4", "TForm1", "TAboutBox"};
    QTest::newRow("settings") << normal << "N9" << QStringList{} << "TForm6"
                              << QStringList{"TForm4", "TForm1", "TForm6"};
    QTest::newRow("personal data") << normal << "N11" << QStringList{} << "TForm8"
                                   << QStringList{"TForm4", "TForm1", "TForm8"};
}

// Each window is built the first time the run needs it, and a dialog built by its first command
// shows as one built at start did: modal, above the window that opened it.
void TestStartup::windowsAreBuiltWhenFirstNeeded()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, command);
    QFETCH(QStringList, answers);
    QFETCH(QString, dialog);
    QFETCH(QStringList, built);
    Sandbox sandbox;
    writeFileBytes(sandbox.storeFile(), noSplashStore);
    // With a record for tomorrow, a run with "-r" has something to show, so Form2 opens in the
    // reminder rows.
    sandbox.write(tomorrowFile(), cp1251("Купить хлеба\r\n\r\n"));
    const bool reminderMode = !arguments.isEmpty();
    QStringList opened;
    QList<QWindow *> openedAbove;
    std::vector<std::unique_ptr<WhenShown>> dialogs;
    // Each dialog a command could open has its own watch, all of the kind that need not fire,
    // since a row opens one of them at most. A wrong dialog is thereby recorded and closed too,
    // and does not hold up the run.
    for (const auto &lookup : std::initializer_list<std::function<QWidget *()>>{
             [] { return Form3.ifBuilt(); }, [] { return AboutBox.ifBuilt(); }, [] { return Form6.ifBuilt(); },
             [] { return Form8.ifBuilt(); }})
        dialogs.push_back(std::make_unique<WhenShown>(
            lookup,
            [lookup, &opened, &openedAbove] {
                opened << lookup()->objectName();
                // The parent is read while the dialog is open. The dialog is then closed at once,
                // because the run cannot get on while a modal window waits.
                openedAbove << lookup()->windowHandle()->transientParent();
                lookup()->close();
            },
            WhenShown::Showing::Possible));
    ModalAnswerer boxes(answers);
    // The return type is spelled out because the two branches return pointers to different window
    // classes, which a lambda could not deduce to one type.
    const auto runWindow = [reminderMode]() -> QWidget * {
        if (reminderMode)
            return Form2.ifBuilt();
        return Form1.ifBuilt();
    };
    QStringList builtAtTheEnd;
    QWindow *opener = nullptr;
    ProgramRun run(arguments);
    WhenShown shown(runWindow, [&] {
        QWidget *window = runWindow();
        opener = window->windowHandle();
        if (reminderMode)
            Form2->Memo2->selectAll(); // the fragment a move takes
        // The command is tried as the name of an action first. A name that belongs to a control
        // instead, such as "Label3", is double-clicked.
        if (auto *action = window->findChild<QAction *>(command))
            action->trigger();
        else if (!command.isEmpty())
            QTest::mouseDClick(window->findChild<QWidget *>(command), Qt::LeftButton);
        // Taken after the command and before the window closes, so the list holds what this one
        // command needed and nothing that closing might add.
        builtAtTheEnd = builtWindows();
        window->close();
    });
    QTRY_VERIFY_WITH_TIMEOUT(run.ended, 20000);
    QCOMPARE(builtAtTheEnd, built);
    QCOMPARE(opened, dialog.isEmpty() ? QStringList{} : QStringList{dialog});
    // The dialog's transient parent must be the very window the command was given in. That
    // relation is what makes a window manager keep the dialog above it.
    QCOMPARE(openedAbove, dialog.isEmpty() ? QList<QWindow *>{} : QList<QWindow *>{opener});
}

// "--day", as a notification's "Открыть день" starts the program: the day book over the main
// window, on that day; the next opening of the book starts on today again.
void TestStartup::dayBookOpensOnTheDayGiven_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("daysAhead");
    // Nine days ahead lies well away from today and tomorrow, so a book that ignored the argument
    // and opened on today could not pass.
    const QDate day = QDate::currentDate().addDays(9);
    QTest::newRow("ISO") << QStringList{"--day", day.toString(u"yyyy-MM-dd")} << 9;
    QTest::newRow("Russian") << QStringList{"--day", day.toString(u"dd.MM.yyyy")} << 9;
    QTest::newRow("tomorrow, as a word") << QStringList{"--day", "завтра"} << 1;
    // This switch names no day, so the book is expected on today, which is 0 days ahead.
    QTest::newRow("the launcher's day book") << QStringList{"--day-book"} << 0;
}

void TestStartup::dayBookOpensOnTheDayGiven()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, daysAhead);
    Sandbox sandbox;
    writeFileBytes(sandbox.storeFile(), noSplashStore);
    const QDate day = QDate::currentDate().addDays(daysAhead);
    // The record is written only for the day asked for, so its text in the book proves that the
    // day's file was loaded and not just its date shown.
    sandbox.write(DayFileName(day), cp1251("15:30 стоматолог\r\n"));
    QDate shownFirst, shownNext;
    QString text;
    bool mainWindowBehind = false;
    ProgramRun run(arguments);
    WhenShown book([] { return DayBookForm.ifBuilt(); }, [&] {
        shownFirst = DayBookForm->ShownDate();
        text = DayBookForm->DayText->toPlainText();
        mainWindowBehind = Form1.ifBuilt() && Form1->isVisible();
        DayBookForm->close();
        // The watch for the second opening has to be set before N19 is triggered below, or that
        // opening could pass unseen. The book exists by now, so the window itself is given in
        // place of a lookup.
        WhenShown::once(DayBookForm.get(), [&] {
            shownNext = DayBookForm->ShownDate();
            DayBookForm->close();
            // Closing the main window is what ends the run, so it is left to the second showing,
            // once both dates have been noted.
            Form1->close();
        });
        Form1->N19->trigger();
    });
    QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
    QVERIFY(book.ran());
    QCOMPARE(shownFirst, day);
    QCOMPARE(text, QStringLiteral("15:30 стоматолог\n"));
    QVERIFY(mainWindowBehind);
    QCOMPARE(shownNext, QDate::currentDate());
}

// The launcher's "Новая запись": the record dialog straight away, on today, over the main window.
void TestStartup::newRecordOpensTheRecordDialog()
{
    Sandbox sandbox;
    writeFileBytes(sandbox.storeFile(), noSplashStore);
    bool mainWindowBehind = false;
    QDate offered;
    ProgramRun run({"--new-record"});
    WhenShown dialog([] { return Form3.ifBuilt(); }, [&] {
        // Noted while the dialog is still open, since both windows are closed right after. Form1
        // is asked through ifBuilt() first, so that the question does not build it.
        mainWindowBehind = Form1.ifBuilt() && Form1->isVisible();
        offered = Form3->MonthCalendar1->selectedDate();
        Form3->close();
        Form1->close();
    });
    QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
    QVERIFY(dialog.ran());
    QVERIFY(mainWindowBehind);
    QCOMPARE(offered, QDate::currentDate());
}

void TestStartup::normalStartWaitsASecondFromTheFirstPaint()
{
    Sandbox sandbox;
    ShowSpy spy;
    ProgramRun run({});
    QCOMPARE(Form4->Timer1->interval(), 1000);
    // No event loop has turned since the start, so nothing has been painted and the countdown must
    // not have begun.
    QVERIFY(!Form4->Timer1->isEnabled());
    // Every paint switches the timer on again; its countdown must go on from the first one. Each
    // repaint is held against the time the timer itself had left just before, which no load
    // of the machine can change.
    QStringList restarts;
    QTimer repaints;
    QObject::connect(&repaints, &QTimer::timeout, Form4, [&restarts] {
        const int before = Form4->Timer1->remainingTime();
        // repaint() paints before it returns, so the two readings stand on either side of exactly
        // one paint. With 400 ms left before, about 400 or less after is a countdown going on;
        // 1000 after means that the paint restarted it, and the pair is noted.
        Form4->repaint();
        const int after = Form4->Timer1->remainingTime();
        // A negative reading is QTimer's sign for a timer that is not running, so there is no
        // countdown to compare it with.
        if (before >= 0 && after > before)
            restarts << QStringLiteral("%1 ms left, then %2 ms").arg(before).arg(after);
    });
    repaints.start(100);
    WhenShown mainWindow([] { return Form1.ifBuilt(); }, [] { Form1->close(); });
    QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
    QVERIFY2(restarts.isEmpty(), qPrintable(restarts.join(QStringLiteral("; "))));
    // Needed before the subtraction: a paint that was never noted would count as 0, and a main
    // window shown at 1200 ms would seem to have waited 1200 ms.
    QVERIFY(spy.firstPainted.contains("TForm4"));
    // Never sooner than its second after the first paint; a busy machine may only make it later.
    const qint64 stay = spy.firstShown.value("TForm1") - spy.firstPainted.value("TForm4");
    // The 50 ms below the full second leave room for a timer that fires a little early, as a
    // coarse Qt timer may by 5 per cent.
    QVERIFY2(stay >= 950, qPrintable(QString::number(stay)));
}

void TestStartup::recordWrittenInNormalModeIsShownByTheNextReminder()
{
    Sandbox sandbox;
    {
        ProgramRun normal({"/nf"});
        // Set up before the main window triggers N2, so that the handler is already waiting when
        // the record dialog opens.
        WhenShown::once(Form3, [] {
            Form3->MonthCalendar1->setSelectedDate(QDate::currentDate().addDays(1));
            Form3->Memo1->setFocus();
            type(Form3->Memo1, QStringLiteral("Встреча в 10\nвзять отчёт"));
            QTest::mouseClick(Form3->BitBtn2, Qt::LeftButton);
        });
        WhenShown mainWindow([] { return Form1.ifBuilt(); }, [] {
            Form1->N2->trigger();
            Form1->close();
        });
        QTRY_VERIFY_WITH_TIMEOUT(normal.ended, 5000);
    }
    // Each typed "\n" is stored as "\r\n", the text is stored in Windows-1251, and the record is
    // closed by a blank line. The second run must show all of this again with plain "\n".
    QCOMPARE(sandbox.read(tomorrowFile()), cp1251("Встреча в 10\r\nвзять отчёт\r\n\r\n"));
    QString tomorrowText;
    ProgramRun reminder({"-r"});
    WhenShown shown([] { return Form2.ifBuilt(); }, [&] {
        tomorrowText = Form2->Memo2->toPlainText();
        Form2->close();
    });
    QTRY_VERIFY(reminder.ended);
    QCOMPARE(tomorrowText, QStringLiteral("Встреча в 10\nвзять отчёт\n\n"));
}

void TestStartup::programEndsByItselfWithExitCodeZero()
{
    Sandbox sandbox;
    QProcess program;
    startReminder(program, sandbox);
    QVERIFY(program.waitForFinished(10000));
    // Checked before the exit code, because QProcess's exit code means something only if the
    // program was not ended by a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(sandbox.files(), QStringList{});
}

namespace {

// The guard's socket, if one is there.
QString guardIn(const QString &folder)
{
    // QDir leaves sockets out of a listing unless QDir::System is asked for. That flag lets in
    // other special files as well, so stat() below picks out the sockets, and the first one found
    // is returned.
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
        struct stat status;
        if (::stat(QFile::encodeName(entry.filePath()).constData(), &status) == 0 && S_ISSOCK(status.st_mode))
            return entry.filePath();
    }
    return {};
}

// True while a live program listens at the guard (a killed one's socket refuses).
bool guardAnswers(const QString &folder)
{
    const QByteArray path = QFile::encodeName(guardIn(folder));
    sockaddr_un address{};
    // The path needs room for its closing zero: on Linux sun_path holds 108 bytes, so 107 is the
    // longest accepted. The empty path means that no socket was found. The zero comes from the
    // address being cleared above, as the copy below leaves it out.
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The socket's file alone proves nothing: connecting succeeds only while a process listens on
    // it. The connection carries no data and is closed at once.
    const bool answers = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
}

// While `holder` shows its reminder, another reminder run ends with 0 and leaves it shown.
void checkAnotherReminderEnds(const QProcess &holder, const Sandbox &sandbox)
{
    // The second program may start only when the first one's guard listens; started sooner, it
    // could win the guard and show the reminder itself.
    QTRY_VERIFY_WITH_TIMEOUT(guardAnswers(sandbox.runtimeDir()), 20000);
    QProcess another;
    startReminder(another, sandbox);
    QVERIFY(another.waitForFinished(20000));
    QCOMPARE(another.exitStatus(), QProcess::NormalExit);
    QCOMPARE(another.exitCode(), 0);
    QCOMPARE(holder.state(), QProcess::Running);
}

} // namespace

// A reminder run while another one's window is shown ends at once, leaving that one; a killed
// reminder's guard stops nobody, and the next reminder shows and guards in its place.
void TestStartup::secondReminderEndsWhileTheFirstIsShown()
{
    Sandbox sandbox;
    sandbox.write(todayFile(), cp1251("Купить хлеба\r\n\r\n"));
    QProcess first;
    startReminder(first, sandbox);
    checkAnotherReminderEnds(first, sandbox);
    // A failed check inside the helper returns only from the helper, so the test has to ask
    // whether it failed before it goes on.
    if (QTest::currentTestFailed())
        return;

    // kill() ends the process with a signal it cannot handle, so it gets no chance to remove its
    // socket. That makes the stale guard the next start must get past.
    first.kill();
    QVERIFY(first.waitForFinished(10000));
    QVERIFY(!guardIn(sandbox.runtimeDir()).isEmpty()); // left behind, answering nobody
    QVERIFY(!guardAnswers(sandbox.runtimeDir()));
    QProcess third;
    startReminder(third, sandbox);
    checkAnotherReminderEnds(third, sandbox);
    third.kill();
    QVERIFY(third.waitForFinished(10000));
}

void TestStartup::withoutDisplaySaysSoAndEnds_data()
{
    QTest::addColumn<QString>("display"); // empty: none set
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no display, normal mode") << QString() << QStringList{};
    QTest::newRow("no display, reminder") << QString() << QStringList{"-r"};
    // No X server listens on a display number this high.
    QTest::newRow("a display that does not answer") << QStringLiteral(":65000") << QStringList{"-r"};
}

// Over ssh or on a text console the program says in Russian what it needs, with a status of its
// own, instead of Qt's abort.
void TestStartup::withoutDisplaySaysSoAndEnds()
{
    QFETCH(QString, display);
    QFETCH(QStringList, arguments);
    Sandbox sandbox;
    sandbox.write(todayFile(), cp1251("Купить хлеба\r\n\r\n"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM is removed as well, since a test run under "offscreen" would hand that on
    // and the program would start without a display after all.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        environment.insert("DISPLAY", display);
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(sandbox.workDir());
    program.start(DELOPLAN_PROGRAM, arguments);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 3);
    // The whole of standard error is compared, so a message of Qt's own before or after this text
    // would fail the test too.
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QStringLiteral("Делоплану нужен графический сеанс: не удалось подключиться к дисплею (переменная "
                            "DISPLAY не задана или дисплей не отвечает).\n"));
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    // A start that fails this early must not have touched the records.
    QCOMPARE(sandbox.read(todayFile()), cp1251("Купить хлеба\r\n\r\n"));
}

namespace {

const QString pastDaysCaption = QStringLiteral("Записи прошедших дней");

// Days copied from a Russian Windows: three past ones, today's and one ahead, as their bytes.
QMap<QString, QByteArray> copiedFromWindows()
{
    const QDate today = QDate::currentDate();
    QMap<QString, QByteArray> days;
    // The last line is added as raw bytes: 0x98 has no character in Windows-1251, so it cannot
    // come from encoding a text. It shows up any step that decodes a kept file and writes it back.
    days.insert(DayFileName(today.addDays(-40)), cp1251("Сдать отчёт\r\n\r\n") + "\x98\r\n");
    days.insert(DayFileName(today.addDays(-12)), cp1251("Позвонить маме\r\n\r\n"));
    days.insert(DayFileName(today.addDays(-1)), cp1251("Купить хлеба\r\n\r\n"));
    days.insert(DayFileName(today), cp1251("Врач в 9\r\n\r\n"));
    days.insert(DayFileName(today.addDays(5)), cp1251("Отпуск\r\n\r\n"));
    return days;
}

QMap<QString, QByteArray> filesIn(const Sandbox &sandbox)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : sandbox.files())
        files.insert(name, sandbox.read(name));
    return files;
}

// Works on its own copy and gives back what a clean-up must leave. The three distances have to
// match the past days in copiedFromWindows(); today and the day five days ahead stay.
QMap<QString, QByteArray> withoutPastDays(QMap<QString, QByteArray> days)
{
    for (const int daysAgo : {40, 12, 1})
        days.remove(DayFileName(QDate::currentDate().addDays(-daysAgo)));
    return days;
}

// Whatever the window the run shows after the question, it is closed, and the run ends.
void closeTheRunsWindow()
{
    // ifBuilt() is asked first, so looking for a window does not build it. If neither is visible
    // yet nothing happens, and the caller's timer asks again.
    if (Form1.ifBuilt() && Form1->isVisible())
        Form1->close();
    else if (Form2.ifBuilt() && Form2->isVisible())
        Form2->close();
}

void writeDays(const Sandbox &sandbox, const QMap<QString, QByteArray> &days)
{
    for (auto day = days.cbegin(); day != days.cend(); ++day)
        sandbox.write(day.key(), day.value());
}

// One run to its end, the window it shows after the start closed as soon as it shows.
void runClosingItsWindow(const QStringList &arguments)
{
    ProgramRun run(arguments);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &closer, &closeTheRunsWindow);
    // Asking every 50 ms suits runs that may end in either window or in none, where a watch on one
    // given window would not.
    closer.start(50);
    QTRY_VERIFY_WITH_TIMEOUT(run.ended, 20000);
}

// The environment variable for one test, as it was afterwards.
class EnvironmentFor {
public:
    // A null value unsets the variable, while an empty but non-null one would set it to nothing.
    // The old state is read by the initialisers, before the body changes it. Only the pointer to
    // the name is kept, so the name has to outlive the object, as a literal does.
    EnvironmentFor(const char *name, const QByteArray &value) : m_name(name), m_old(qgetenv(name)), m_was(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentFor()
    {
        // qgetenv() gives an empty array both for an unset variable and for an empty one, so the
        // separate flag decides whether to set it again or remove it.
        if (m_was)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_old;
    bool m_was;
};

} // namespace

void TestStartup::firstStartAsksBeforeRemovingPastDays_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("removed");
    // "Да" keeps the past days and "Нет" removes them. The last column serves twice: it says which
    // files are left, and it is the AutoClean value that must be stored.
    QTest::newRow("from the menu, kept") << QStringList{} << "Да" << false;
    QTest::newRow("from the menu, removed") << QStringList{} << "Нет" << true;
    QTest::newRow("at log-on, kept") << QStringList{"-r"} << "Да" << false;
    QTest::newRow("at log-on, removed") << QStringList{"-r"} << "Нет" << true;
    // Even the switch that turns clean-up on does not skip the question on a first start.
    QTest::newRow("-f asks as well, kept") << QStringList{"-f"} << "Да" << false;
}

// The first start for a user, with days copied from Windows in the data folder: one question,
// saying how many past days from when to when, before any is removed; the answer is the
// clean-up's setting, and the next start asks no more.
void TestStartup::firstStartAsksBeforeRemovingPastDays()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, answer);
    QFETCH(bool, removed);
    Sandbox sandbox;
    // Unset for the length of the test, in case the environment it runs in has the variable, which
    // would keep the question from being asked.
    const EnvironmentFor attended("DELOPLAN_UNATTENDED", QByteArray());
    const QMap<QString, QByteArray> days = copiedFromWindows();
    writeDays(sandbox, days);
    QMap<QString, QByteArray> filesWhileAsked;
    bool storeWaitsForTheAnswer = false;
    ModalAnswerer boxes({answer});
    // Runs while the box is open and unanswered, so it catches any removal or any change to the
    // store made ahead of the answer.
    boxes.onBox = [&](const SeenBox &) {
        filesWhileAsked = filesIn(sandbox);
        storeWaitsForTheAnswer = StoredSettings().PastDaysUnasked;
    };
    runClosingItsWindow(arguments);
    QCOMPARE(captionsOf(boxes.seen()), QStringList{pastDaysCaption});
    const QDate today = QDate::currentDate();
    // Of the five files three lie in the past, 40, 12 and 1 days ago, so the range runs from the
    // oldest to yesterday. Today's file and the one five days ahead must not be counted.
    const QString range = QStringLiteral("3 дня, с %1 по %2")
                              .arg(today.addDays(-40).toString(u"dd.MM.yyyy"), today.addDays(-1).toString(u"dd.MM.yyyy"));
    QVERIFY2(boxes.seen().value(0).text.contains(range), qPrintable(boxes.seen().value(0).text));
    QStringList buttons = boxes.seen().value(0).buttons;
    // Sorted, so that the order in which the box lays out its buttons does not matter.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Да", "Нет"}));
    QCOMPARE(filesWhileAsked, days);
    QVERIFY2(storeWaitsForTheAnswer, "a run killed while it asks must leave the question to the next");
    QCOMPARE(filesIn(sandbox), removed ? withoutPastDays(days) : days);
    const TSettingsRecord stored = StoredSettings();
    QCOMPARE(stored.AutoClean, removed);
    QCOMPARE(stored.PastDaysUnasked, false);

    // Asked once: the next start keeps them, or finds none, without a word.
    const QMap<QString, QByteArray> left = filesIn(sandbox);
    ModalAnswerer none;
    // If the days were kept, AutoClean is now off and they must survive this start too; if they
    // were removed, there is nothing left to ask about.
    runClosingItsWindow({"-r"});
    QCOMPARE(none.seen().size(), 0);
    QCOMPARE(filesIn(sandbox), left);
}

void TestStartup::firstStartThatCannotAskKeepsPastDays_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("unattended"); // DELOPLAN_UNATTENDED, null: unset
    // The one row that sets the variable. The "-nf" rows leave it unset, so there it is the switch
    // alone that holds back the question.
    QTest::newRow("the daily timer") << QStringList{"-r"} << QByteArray("1");
    QTest::newRow("-nf keeps them this time") << QStringList{"-nf"} << QByteArray();
    QTest::newRow("-nf at log-on") << QStringList{"-r", "-nf"} << QByteArray();
}

// A first start that cannot ask, or is told to keep past days this time, removes none and asks
// nothing: the question waits in the store for the next start, which asks it.
void TestStartup::firstStartThatCannotAskKeepsPastDays()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, unattended);
    Sandbox sandbox;
    const QMap<QString, QByteArray> days = copiedFromWindows();
    writeDays(sandbox, days);
    {
        const EnvironmentFor timer("DELOPLAN_UNATTENDED", unattended);
        ModalAnswerer none;
        runClosingItsWindow(arguments);
        QCOMPARE(none.seen().size(), 0);
    }
    QCOMPARE(filesIn(sandbox), days);
    QCOMPARE(StoredSettings().PastDaysUnasked, true);
    // AutoClean is still on after this run, so it is the open question, and not a changed setting,
    // that kept the files.
    QCOMPARE(StoredSettings().AutoClean, true);

    const EnvironmentFor attended("DELOPLAN_UNATTENDED", QByteArray());
    ModalAnswerer boxes({"Нет"});
    // The same folder and store once more, now able to ask: the question put off by the first run
    // comes here, and "Нет" removes the three past days.
    runClosingItsWindow({"-r"});
    QCOMPARE(captionsOf(boxes.seen()), QStringList{pastDaysCaption});
    QCOMPARE(filesIn(sandbox), withoutPastDays(days));
    QCOMPARE(StoredSettings().PastDaysUnasked, false);
}

void TestStartup::laterStartsCleanAsDesigned_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::newRow("a store of this program's") << QByteArray("Windows Registry Editor Version 5.00\n\n"
                                                             "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella]\n"
                                                             "\"LAST\"=\"0.3\"\n\n"
                                                             "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n"
                                                             "\"AF\"=dword:00000001\n");
    // Only the parent key with "LAST" is present, without the key that holds the settings. That is
    // enough for the start to count as a later one, so it must clean up without asking, like the
    // row above.
    QTest::newRow("a store without this version's key")
        << QByteArray("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella]\n\"LAST\"=\"0.3\"\n");
}

// A start that finds the program's settings (a later start, or settings brought over from
// Windows) removes the past days as designed, without a question.
void TestStartup::laterStartsCleanAsDesigned()
{
    QFETCH(QByteArray, store);
    Sandbox sandbox;
    writeFileBytes(sandbox.storeFile(), store);
    const QMap<QString, QByteArray> days = copiedFromWindows();
    writeDays(sandbox, days);
    ModalAnswerer none;
    runClosingItsWindow({"-r"});
    QCOMPARE(none.seen().size(), 0);
    // Only the three past days may go; today's file and the one ahead must still hold the same
    // bytes.
    QCOMPARE(filesIn(sandbox), withoutPastDays(days));
}

// The test class is declared in this source and uses Q_OBJECT, so moc's code for it has to be
// included after it; without that its meta-object would be undefined when linking.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
