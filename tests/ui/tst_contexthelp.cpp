// Help through the real windows: every help context has its topic in our document, which the
// help file names of the program find whatever their case; F1, Shift+F1 and the title bar's
// "?" show a control's topic at its top-left corner, falling back to the enclosing control and
// the window; a missing document is told in a message box.
#include "platform/help/Help.h"
#include "tests/support/HeardByReader.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/ui/QuietProgram.h"
#include "ui/DayBook.h"
#include "ui/StandingEditor.h"
#include "ui/StandingList.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/Unit6.h"
#include "ui/Unit8.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWhatsThis>
#include <memory>

namespace {

// Looks among the top-level widgets by object name. Visibility is asked too, because a closed
// window can stay in that list. Null means that no help window is open.
QTextBrowser *openHelpWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->objectName() == QStringLiteral("HelpWindow") && window->isVisible())
            return qobject_cast<QTextBrowser *>(window);
    return nullptr;
}

// Found as the help window is, by name and visibility, and null when no topic is on show.
// cleanup() relies on that null to know there is nothing to close.
QLabel *openHelpPopup()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->objectName() == QStringLiteral("HelpPopup") && window->isVisible())
            return qobject_cast<QLabel *>(window);
    return nullptr;
}

QList<int> declaredContexts(const QWidget *window)
{
    // The window's own context is taken without asking whether it is set: a window without the
    // property puts a 0 in the list, which then fails the comparison.
    QList<int> contexts{window->property("helpContext").toInt()};
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (const QWidget *control : controls)
        if (control->property("helpContext").isValid())
            contexts << control->property("helpContext").toInt();
    // findChildren() gives the order of the widget tree, so the numbers are sorted before they are
    // compared. Repeated numbers are kept, and a caller that expects them removes them itself.
    std::sort(contexts.begin(), contexts.end());
    return contexts;
}

QWidget *dialogNamed(const QString &name)
{
    if (name == QStringLiteral("DayBook"))
        return DayBookForm.get();
    if (name == QStringLiteral("StandingList"))
        return StandingListForm.get();
    if (name == QStringLiteral("StandingEditor"))
        return StandingEditorForm.get();
    if (name == QStringLiteral("TForm1"))
        return Form1;
    if (name == QStringLiteral("TForm3"))
        return Form3;
    // The cast gives both branches one type, as Form6 and Form8 point to different classes. A name
    // not matched above, "TForm8" among them, leads to Form8.
    return name == QStringLiteral("TForm6") ? static_cast<QWidget *>(Form6) : Form8;
}

} // namespace

class TestContextHelp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Set once for the whole run. The folders are not part of the program built in init(), so
        // a test that changes them has to put this one back.
        platform::SetHelpFolders({QStringLiteral(HELP_FOLDER)});
    }
    void init()
    {
        m_program = std::make_unique<QuietProgram>();
    }
    void cleanup()
    {
        // A popup left open would be found by openHelpPopup() in the next row and taken for that
        // row's answer. It is closed while the program it was opened from still exists.
        if (QLabel *popup = openHelpPopup())
            popup->close();
        m_program.reset();
    }

    void everyContextHasATopic_data()
    {
        QTest::addColumn<int>("context");
        // Both ends of a range are included, so {600, 600} is a single context and {500, 506} with
        // {510, 520} leaves out 507 to 509. Each number becomes a row named after itself.
        for (const auto &[first, last] : {std::pair{100, 103}, std::pair{200, 207}, std::pair{300, 304}, std::pair{400, 411},
                                          std::pair{500, 506}, std::pair{510, 520},
                                          std::pair{600, 600}, std::pair{700, 702}})
            for (int context = first; context <= last; ++context)
                QTest::newRow(qPrintable(QString::number(context))) << context;
    }
    void everyContextHasATopic()
    {
        QFETCH(int, context);
        QVERIFY(!platform::HelpTopic(QStringLiteral("morvella.hlp"), context).isEmpty());
        // Comparing with the next number shows that the topic belongs to this context: a lookup
        // that gave the same text for any number would pass the first check but not this one.
        QVERIFY(platform::HelpTopic(QStringLiteral("morvella.hlp"), context)
                != platform::HelpTopic(QStringLiteral("morvella.hlp"), context + 1));
    }

    void dialogsDeclareTheirContexts()
    {
        QCOMPARE(Form6->property("helpFile").toString(), QStringLiteral("morvella.hlp"));
        QCOMPARE(Form8->property("helpFile").toString(), QStringLiteral("morvella.hlp"));
        QCOMPARE(Form1->property("helpFile").toString(), QStringLiteral("morvella.hlp"));
        QCOMPARE(Form3->property("helpFile").toString(), QStringLiteral("morvella.hlp"));
        // The main window declares only its own context, so help on its controls has to fall back
        // to the window.
        QCOMPARE(declaredContexts(Form1), (QList<int>{600}));
        QCOMPARE(declaredContexts(Form3), (QList<int>{700, 701, 702}));
        QCOMPARE(declaredContexts(Form6), (QList<int>{200, 201, 202, 203, 204, 205, 206, 207}));
        QCOMPARE(declaredContexts(Form8), (QList<int>{300, 301, 302, 303, 304}));
        QCOMPARE(DayBookForm.get()->property("helpFile").toString(), QStringLiteral("morvella.hlp"));
        QCOMPARE(declaredContexts(DayBookForm.get()), (QList<int>{400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411}));
        QCOMPARE(declaredContexts(StandingListForm.get()), (QList<int>{500, 501, 502, 503, 504, 505, 506}));
        QList<int> editor = declaredContexts(StandingEditorForm.get());
        // Controls of the editor may share a context, so repeats are dropped here. std::unique()
        // removes only neighbours, which is enough because declaredContexts() returns a sorted
        // list.
        editor.erase(std::unique(editor.begin(), editor.end()), editor.end());
        QCOMPARE(editor, (QList<int>{510, 511, 512, 513, 514, 515, 516, 517, 518, 519, 520}));
    }

    void helpFileNamesFindTheDocument_data()
    {
        QTest::addColumn<QString>("helpFile");
        QTest::newRow("application's") << QStringLiteral("Morvella.hlp");
        QTest::newRow("dialogs'") << QStringLiteral("morvella.hlp");
        QTest::newRow("upper case") << QStringLiteral("MORVELLA.HLP");
    }
    void helpFileNamesFindTheDocument()
    {
        QFETCH(QString, helpFile);
        QCOMPARE(QFileInfo(platform::HelpDocumentPath(helpFile)).fileName(), QStringLiteral("morvella.html"));
        // The path alone would not show that the document can be read under this spelling, so a
        // topic is fetched by the same name.
        QVERIFY(platform::HelpTopic(helpFile, 201).contains(QStringLiteral("напоминания")));
    }

    // The folders are searched in the order given: a document in an earlier one wins, whatever
    // the case of its name, and a folder without one is passed over.
    void earlierHelpFolderComesFirst()
    {
        const QTemporaryDir empty;
        const QTemporaryDir shipped;
        const QString beside = QDir(shipped.path()).filePath(QStringLiteral("MORVELLA.HTML"));
        QFile file(beside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<div id=\"context-201\">рядом с программой</div>").toUtf8());
        // Closed before the lookup, so that the bytes are on the disk when the document is read.
        file.close();
        // A failed check returns from the test at once, and the guard still puts the usual folder
        // back for the tests that follow. Declared after the temporary folders, it runs before
        // they are deleted.
        const auto restore = qScopeGuard([] { platform::SetHelpFolders({QStringLiteral(HELP_FOLDER)}); });
        platform::SetHelpFolders({empty.path(), shipped.path(), QStringLiteral(HELP_FOLDER)});
        QCOMPARE(platform::HelpDocumentPath(QStringLiteral("morvella.hlp")), beside);
        // The topic comes back as the inside of the element whose id ends in the context number,
        // here without its div tags.
        QCOMPARE(platform::HelpTopic(QStringLiteral("Morvella.hlp"), 201), QStringLiteral("рядом с программой"));
        // With the second folder left out, the same name has to lead to the usual document again,
        // so an earlier find must not be kept once the folders change.
        platform::SetHelpFolders({empty.path(), QStringLiteral(HELP_FOLDER)});
        QCOMPARE(platform::HelpDocumentPath(QStringLiteral("morvella.hlp")),
                 QDir(QStringLiteral(HELP_FOLDER)).filePath(QStringLiteral("morvella.html")));
    }

    void contentsOpenInTheHelpWindow()
    {
        platform::ShowHelpContents(QStringLiteral("Morvella.hlp"));
        QTextBrowser *window = openHelpWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Делоплан — справка"));
        QVERIFY(window->toPlainText().contains(QStringLiteral("Содержание")));
        // Closed so that openHelpWindow() in a later test cannot find this window in place of its
        // own.
        window->close();
    }

    // A screen reader walks the help as a document: its whole text, a line at a time as the caret
    // moves, and the caret drawn as wide as nothing, so that the window looks as it did.
    void helpReadsAsADocument()
    {
        HeardByReader reader;
        QVERIFY(reader.listens());
        platform::ShowHelpContents(QStringLiteral("morvella.hlp"));
        QTextBrowser *window = openHelpWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QAccessibleInterface *document = QAccessible::queryAccessibleInterface(window);
        QCOMPARE(document->role(), QAccessible::Document);
        QAccessibleTextInterface *text = document->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), window->toPlainText());
        // The look before the focus and the caret come in, compared at the end with the look after
        // three moves.
        const QImage looked = window->grab().toImage();
        window->setFocus();
        // Drops what was heard while the window opened and took the focus, so that only the three
        // Down keys are counted.
        reader.clear();
        QStringList lines;
        QList<std::pair<int, int>> stretches;
        // Each pass reads the line under the caret and then moves down: three lines are read and
        // three moves made, and the line reached by the last move is not read.
        for (int step = 0; step < 3; ++step) {
            int start = 0, end = 0;
            lines << text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
            stretches << std::pair{start, end};
            QTest::keyClick(window, Qt::Key_Down);
        }
        int caretMoves = 0;
        for (const HeardByReader::Event &event : reader.events())
            caretMoves += event.type == QAccessible::TextCaretMoved && event.object == window;
        QCOMPARE(caretMoves, 3);
        // Three lines one after another from the top (the heading, then the first paragraph's
        // lines as the window wraps them), each the document's text where it stands.
        QCOMPARE(lines.value(0), QStringLiteral("Делоплан"));
        QCOMPARE(stretches.value(0).first, 0);
        for (int at = 0; at < lines.size(); ++at) {
            const auto [start, end] = stretches[at];
            QCOMPARE(lines[at], window->toPlainText().mid(start, end - start));
            QVERIFY(!lines[at].trimmed().isEmpty());
            // A wrapped line starts just where the one before it ended. Where a paragraph ends,
            // its break may stand between the two, which allows one position more.
            if (at > 0)
                QVERIFY(start == stretches[at - 1].second || start == stretches[at - 1].second + 1);
        }
        QCOMPARE(window->grab().toImage(), looked);
        window->close();
    }

    // Opened from a window low on the screen or at its right, the help window still lies wholly
    // on the free area of its opener's screen, frame included.
    void helpWindowLiesOnItsScreen_data()
    {
        QTest::addColumn<QPoint>("openerAt");
        // Places are worked out from the free area of the screen at hand: on one 1280 by 800 the
        // opener stands at y = 560 in the first row and at x = 870 in the second.
        const QSize free = QGuiApplication::primaryScreen()->availableGeometry().size();
        QTest::newRow("opener at the bottom") << QPoint(0, free.height() - 240);
        QTest::newRow("opener at the right") << QPoint(free.width() - 410, 20);
    }
    void helpWindowLiesOnItsScreen()
    {
        QFETCH(QPoint, openerAt);
        Form1->move(openerAt);
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        // ShowHelpContents() is given no opener, so Form1 is made the active window before the
        // call.
        Form1->activateWindow();
        platform::ShowHelpContents(QStringLiteral("morvella.hlp"));
        QTextBrowser *window = openHelpWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect free = Form1->screen()->availableGeometry();
        // A window manager's frame adds a title bar and borders to the client area.
        const QRect withFrame = window->geometry().adjusted(-4, -28, 4, 4);
        // Client geometry of 600 by 400 at 100,100 is tested as 608 by 432 at 96,72. On failure
        // the place and size are printed, as they depend on the screen.
        QVERIFY2(free.contains(withFrame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                          .arg(window->x()).arg(window->y())
                                                          .arg(window->width()).arg(window->height())));
        QCOMPARE(window->screen(), Form1->screen());
        window->close();
        Form1->hide();
    }

    void missingDocumentIsTold()
    {
        // One answer for the contents asked for directly and one for F1 on the check box. Both
        // ways have to tell of the missing document.
        ModalAnswerer answerer({QStringLiteral("OK"), QStringLiteral("OK")});
        platform::ShowHelpContents(QStringLiteral("nosuch.hlp"));
        Form6->setProperty("helpFile", QStringLiteral("nosuch.hlp"));
        Form6->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form6));
        Form6->CheckBox1->setFocus();
        QTest::keyClick(Form6->CheckBox1, Qt::Key_F1);
        QCOMPARE(answerer.seen().size(), 2);
        for (const SeenBox &box : answerer.seen())
            QVERIFY2(box.text.startsWith(QStringLiteral("Не найден файл справки «nosuch.hlp»")), qPrintable(box.text));
        // The message box stands in place of the topic: no empty popup may be left at the control.
        QVERIFY(!openHelpPopup());
    }

    void askingShowsTheTopicAtTheControl_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("how");
        QTest::newRow("F1 on a check box") << "TForm6" << "CheckBox3" << 203 << "F1";
        QTest::newRow("Shift+F1 on a check box") << "TForm6" << "CheckBox5" << 206 << "Shift+F1";
        QTest::newRow("title bar ? on a check box") << "TForm6" << "CheckBox2" << 202 << "?";
        // The item has no context of its own, so the group's 205 is expected, while the popup
        // still stands at the item.
        QTest::newRow("an item falls back to its group") << "TForm6" << "RadioGroup1Item2" << 205 << "F1";
        QTest::newRow("a button falls back to the window") << "TForm6" << "Button1" << 200 << "?";
        QTest::newRow("the name's edit line to the name") << "TForm8" << "ComboBox1Edit" << 301 << "F1";
        QTest::newRow("sex item") << "TForm8" << "RadioGroup1Item5" << 302 << "?";
        QTest::newRow("form of address") << "TForm8" << "ComboBox2" << 303 << "Shift+F1";
        QTest::newRow("greeting style") << "TForm8" << "ComboBox3" << 304 << "F1";
        QTest::newRow("a label to the window") << "TForm8" << "Label2" << 300 << "?";
        // The grid is a widget Qt makes inside the calendar, found by Qt's name for it. The search
        // for a context has to climb out of Qt's parts to the calendar.
        QTest::newRow("day book: the calendar's grid to the calendar")
            << "DayBook" << "qt_calendar_calendarview" << 401 << "F1";
        QTest::newRow("day book: the day's text") << "DayBook" << "DayText" << 403 << "?";
        QTest::newRow("day book: the search field") << "DayBook" << "SearchField" << 405 << "Shift+F1";
        QTest::newRow("day book: the found days") << "DayBook" << "FoundDays" << 406 << "F1";
        QTest::newRow("day book: the heading to the window") << "DayBook" << "HeadingLabel" << 400 << "?";
        QTest::newRow("standing records: the list") << "StandingList" << "RecordList" << 501 << "F1";
        QTest::newRow("standing records: Удалить") << "StandingList" << "RemoveButton" << 505 << "?";
        QTest::newRow("standing record: a weekday") << "StandingEditor" << "Day3" << 514 << "?";
        QTest::newRow("standing record: the notice") << "StandingEditor" << "NoticeDays" << 516 << "Shift+F1";
        QTest::newRow("main window: the picture to the window") << "TForm1" << "Image1" << 600 << "F1";
        // The window's own name in the control column stands for the window itself, which
        // findChild() would not return.
        QTest::newRow("main window: the window itself") << "TForm1" << "TForm1" << 600 << "F1";
        QTest::newRow("record dialog: the calendar's grid") << "TForm3" << "qt_calendar_calendarview" << 701 << "F1";
        QTest::newRow("record dialog: the text") << "TForm3" << "Memo1" << 702 << "Shift+F1";
        QTest::newRow("record dialog: Создать to the window") << "TForm3" << "BitBtn2" << 700 << "?";
    }
    void askingShowsTheTopicAtTheControl()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(int, context);
        QFETCH(QString, how);
        QWidget *dialog = dialogNamed(window);
        dialog->show();
        // The dialog has to be on the screen before the control is looked up, focused or clicked,
        // and before its global position means anything.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // The record dialog builds its calendar when first shown.
        auto *target = dialog->objectName() == control ? dialog : dialog->findChild<QWidget *>(control);
        QVERIFY(target);
        // Enters the same mode as the title bar's button and then clicks just inside the control's
        // corner. The click asks for help and does not press a button such as "Button1".
        if (how == QStringLiteral("?")) {
            QWhatsThis::enterWhatsThisMode();
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
        } else {
            target->setFocus();
            // Any row that is neither "?" nor "F1" is sent with Shift.
            QTest::keyClick(target, Qt::Key_F1, how == QStringLiteral("F1") ? Qt::NoModifier : Qt::ShiftModifier);
        }
        QLabel *popup = openHelpPopup();
        QVERIFY(popup);
        // The popup stands at the control asked about even when its text comes from an enclosing
        // control or the window.
        QCOMPARE(popup->pos(), target->mapToGlobal(QPoint(0, 0)));
        QCOMPARE(popup->text(), platform::HelpTopic(QStringLiteral("morvella.hlp"), context));
    }

private:
    std::unique_ptr<QuietProgram> m_program;
};

QTEST_MAIN(TestContextHelp)
#include "tst_contexthelp.moc"
