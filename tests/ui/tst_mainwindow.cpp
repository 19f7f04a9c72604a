// The main window through its real menus, tool buttons and pop-up: every command reaches its
// window or its message, the tool bar stands where the settings put it, and the window's close
// ends the program.
#include "platform/help/Help.h"
#include "platform/widgets/Timer.h"
#include "records/DayFile.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/WhenShown.h"
#include "tests/ui/QuietProgram.h"
#include "ui/DayBook.h"
#include "ui/StandingList.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit8.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cstdlib>
#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// The seven commands, each named by what the user sees it do.
const QString cleanUpBox = QStringLiteral("clean-up message");
// Both the expected entry in the command table and the object name openHelpWindow looks for.
// cleanUpBox above names no window: it is a marker added to the results when a box with the
// clean-up caption was seen.
const QString helpWindow = QStringLiteral("HelpWindow");

// Finds the help window by object name among the top-level widgets. A hidden one counts as not
// open, so a window that was closed but still exists is not taken for a new one. Null means that
// none is showing.
QWidget *openHelpWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->objectName() == helpWindow && window->isVisible())
            return window;
    return nullptr;
}

QAction *actionNamed(const char *name)
{
    return Form1->findChild<QAction *>(QLatin1String(name));
}

// Runs the action as the user does: a tool button is clicked on the bar, a menu item chosen.
void choose(QAction *action)
{
    // widgetForAction gives null for an action that is not on the bar, which sends menu and pop-up
    // items to trigger(). The action itself must not be null: actionNamed returns null for an
    // unknown name and its result is used unchecked.
    if (QWidget *button = Form1->ToolBar1->widgetForAction(action))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        action->trigger();
}

QStringList menuCommandTexts()
{
    QStringList texts;
    const QList<QMenu *> menus = {Form1->N1, Form1->N8, Form1->N5};
    for (QMenu *menu : menus)
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
    return texts;
}

} // namespace

// Qt Test calls init before and cleanup after each data row, so a row has a program of its own and
// the settings one row changes do not reach the next. The tests work through the global forms and
// rely on m_program being set.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first init, so the help folder and file are set before any command
    // asks for help.
    void initTestCase()
    {
        platform::SetHelpFolders({QStringLiteral(HELP_FOLDER)});
        platform::SetApplicationHelpFile(QStringLiteral("Morvella.hlp"));
    }
    void init()
    {
        m_program = std::make_unique<QuietProgram>();
    }
    void cleanup()
    {
        // The old program is destroyed here and not by the assignment in init, which would build
        // the new one while the old one still lived.
        m_program.reset();
    }

    void commandReachesItsWindow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("opens");
        // These are the dialogs' object names, which the test records as they open. A command
        // repeats for each way to reach it: N2, N12 and ToolButton1 must all give TForm3.
        const QString record = QStringLiteral("TForm3"), settings = QStringLiteral("TForm6"),
                      personal = QStringLiteral("TForm8"), about = QStringLiteral("TAboutBox"),
                      dayBook = QStringLiteral("DayBook"), standing = QStringLiteral("StandingList");
        const std::pair<const char *, QString> rows[] = {
            {"N2", record},        {"N12", record},      {"ToolButton1", record},   {"N10", cleanUpBox},
            {"ToolButton2", cleanUpBox}, {"N9", settings}, {"N15", settings},       {"ToolButton6", settings},
            {"N11", personal},     {"N16", personal},    {"ToolButton5", personal}, {"N7", helpWindow},
            {"N13", helpWindow},   {"ToolButton8", helpWindow}, {"N6", about},     {"N14", about},
            {"ToolButton4", about}, {"N19", dayBook}, {"N20", dayBook}, {"N21", standing}, {"N22", standing},
        };
        for (const auto &[action, opens] : rows)
            QTest::newRow(action) << QString::fromLatin1(action) << opens;
    }
    void commandReachesItsWindow()
    {
        QFETCH(QString, action);
        QFETCH(QString, opens);
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QStringList opened;
        // All six dialogs are watched, not just the expected one, so a wrong or second window
        // lands in the list and fails the comparison. At most one of them opens in a passing row,
        // hence Showing::Possible. Closing the dialog in the callback lets a modal command return
        // to choose().
        for (QWidget *dialog :
             std::initializer_list<QWidget *>{Form3, Form6, Form8, AboutBox, DayBookForm.get(), StandingListForm.get()})
            WhenShown::once(
                dialog,
                [dialog, &opened] {
                    opened << dialog->objectName();
                    dialog->close();
                },
                WhenShown::Showing::Possible);
        // Has to exist before choose(), because a message box holds the command until it is
        // answered. Only the clean-up rows supply an answer.
        ModalAnswerer answerer(opens == cleanUpBox ? QStringList{QStringLiteral("OK")} : QStringList{});
        choose(actionNamed(action.toLatin1()));
        // Help is looked for after choose() has returned, so it must be a window that does not
        // block its command. Closing it keeps it out of the next row's search.
        if (QWidget *help = openHelpWindow()) {
            opened << help->objectName();
            help->close();
        }
        for (const SeenBox &box : answerer.seen())
            if (box.caption == QStringLiteral("Чистка записей"))
                opened << cleanUpBox;
        QCOMPARE(opened, QStringList{opens});
    }

    // Every designed item keeps its row; the items beyond the design come after their group's
    // designed items, before its separator.
    void menusHoldTheirDesignedRows_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("Записи") << u"N1"_s << QStringList{u"N2"_s, u"N10"_s, u"N19"_s, u"N21"_s, u"N3"_s, u"N4"_s};
        QTest::newRow("Программа") << u"N8"_s << QStringList{u"N9"_s, u"N11"_s};
        QTest::newRow("Справка") << u"N5"_s << QStringList{u"N7"_s, u"N6"_s};
    }
    void menusHoldTheirDesignedRows()
    {
        QFETCH(QString, menu);
        QStringList rows;
        for (const QAction *item : Form1->findChild<QMenu *>(menu)->actions())
            rows << item->objectName();
        QTEST(rows, "rows");
        // The names alone cannot tell a separator from a command, since actions() returns both.
        QVERIFY(Form1->N3->isSeparator());
    }

    // A screen reader says a menu's name as the menu opens (Right from "Записи" opens the next
    // one): each menu is named by its title, Qt naming it by a window title it never has.
    void menusAreNamedByTheirTitles()
    {
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QStringList names;
        for (const QMenu *menu : {Form1->N1, Form1->N8, Form1->N5})
            names << QAccessible::queryAccessibleInterface(const_cast<QMenu *>(menu))->text(QAccessible::Name);
        QCOMPARE(names, (QStringList{QStringLiteral("Записи"), QStringLiteral("Программа"), QStringLiteral("Справка")}));
        Form1->menuBar()->setActiveAction(Form1->N1->menuAction());
        QTRY_VERIFY(Form1->N1->isVisible());
        QTest::keyClick(Form1->N1, Qt::Key_Right);
        QTRY_VERIFY(Form1->N8->isVisible());
        // Asks the pop-up that is really on top instead of N8, so the name checked is the one
        // belonging to the menu the Right key opened.
        QCOMPARE(QAccessible::queryAccessibleInterface(QApplication::activePopupWidget())->text(QAccessible::Name),
                 QStringLiteral("Программа"));
        Form1->N8->close();
    }

    void popUpMenuOffersAllButCleanUp()
    {
        const QList<QAction *> items = Form1->PopupMenu1->actions();
        // Compared by pointer and in order, separators included: N17 must be fourth and N18
        // seventh.
        const QList<QAction *> expected = {Form1->N12, Form1->N20, Form1->N22, Form1->N17, Form1->N13,
                                           Form1->N14, Form1->N18, Form1->N15, Form1->N16};
        QCOMPARE(items, expected);
        QVERIFY(Form1->N17->isSeparator() && Form1->N18->isSeparator());
    }

    void rightClickOpensThePopUp()
    {
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        const QPoint onPicture(60, 60);
        // The event goes straight to the picture with its position in both local and global
        // coordinates. The pop-up must open with its corner at the global one. (60, 60) lies
        // inside the picture, which is 321 by 161.
        QContextMenuEvent click(QContextMenuEvent::Mouse, onPicture, Form1->Image1->mapToGlobal(onPicture));
        QApplication::sendEvent(Form1->Image1, &click);
        QTRY_VERIFY(Form1->PopupMenu1->isVisible());
        QCOMPARE(Form1->PopupMenu1->pos(), Form1->Image1->mapToGlobal(onPicture));
        Form1->PopupMenu1->close();
    }

    void cleanUpReports_data()
    {
        QTest::addColumn<bool>("pastRecord");
        QTest::addColumn<QString>("report");
        QTest::newRow("a past day file") << true << QStringLiteral("Хлам найден и удалён!");
        QTest::newRow("nothing past") << false << QStringLiteral("Хлама нет");
    }
    void cleanUpReports()
    {
        QFETCH(bool, pastRecord);
        QFETCH(QString, report);
        // Today's file is written in both rows and must survive the cleaning. The file from three
        // days ago exists in the first row only, and decides which report is expected. Either way
        // the sandbox ends up holding today's file alone.
        const QString today = DayFileName(QDate::currentDate());
        const QString past = DayFileName(QDate::currentDate().addDays(-3));
        m_program->sandbox.write(today, "today\r\n\r\n");
        if (pastRecord)
            m_program->sandbox.write(past, "old\r\n\r\n");
        Form1->show();
        ModalAnswerer answerer({QStringLiteral("OK")});
        choose(Form1->N10);
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().first().caption, QStringLiteral("Чистка записей"));
        QCOMPARE(answerer.seen().first().text, report);
        QCOMPARE(answerer.seen().first().buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(m_program->sandbox.files(), QStringList{today});
    }

    void exitEndsTheProgram_data()
    {
        QTest::addColumn<bool>("throughMenu");
        QTest::newRow("Выход") << true;
        QTest::newRow("title bar") << false;
    }
    void exitEndsTheProgram()
    {
        QFETCH(bool, throughMenu);
        Form1->show();
        // Set up before the window closes, or the signal would be missed. The count must be
        // exactly one, so a repeated signal fails too.
        QSignalSpy programOver(Form4, &TForm4::closed);
        if (throughMenu)
            Form1->N4->trigger();
        else
            Form1->close();
        QVERIFY(!Form1->isVisible());
        QCOMPARE(programOver.size(), 1);
    }

    // Through the controller's own run, which places the bar as the settings say.
    void toolBarSeparatorsAreEightPixels_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("bar along the top") << 0;
        QTest::newRow("bar upright at the left") << 2;
    }
    void toolBarSeparatorsAreEightPixels()
    {
        QFETCH(int, position);
        Form1->AlignToolBar(position);
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        const bool upright = position == 2;
        const std::tuple<const char *, const char *, const char *> separators[] = {
            {"ToolButton2", "ToolButton3", "ToolButton6"}, {"ToolButton5", "ToolButton7", "ToolButton8"}};
        for (const auto &[before, separator, after] : separators) {
            const QRect line = Form1->ToolBar1->widgetForAction(actionNamed(separator))->geometry();
            // The thickness is measured along the bar: height when it is upright, width when it
            // lies flat.
            QCOMPARE(upright ? line.height() : line.width(), 8);
            // it stands between its two buttons, covering neither
            const QRect first = Form1->ToolBar1->widgetForAction(actionNamed(before))->geometry();
            const QRect second = Form1->ToolBar1->widgetForAction(actionNamed(after))->geometry();
            // QRect's right() and bottom() are the last pixel inside, so a strict comparison lets
            // the parts touch but not overlap. A button over pixels 0 to 23 followed by a line
            // over 24 to 31 passes, as 23 < 24.
            QVERIFY(upright ? first.bottom() < line.top() && line.bottom() < second.top()
                            : first.right() < line.left() && line.right() < second.left());
        }
    }

    void windowsOpenWhereDesigned_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QPoint>("centre"); // null: the screen's centre
        QTest::newRow("About, centred on the screen") << "N6" << QPoint();
        QTest::newRow("personal data, centred on the screen") << "N11" << QPoint();
        // The centre of a 425 by 235 window whose corner is at (216, 133). Integer halves give 216
        // + 212 = 428 and 133 + 117 = 250.
        QTest::newRow("settings, at its designed place") << "N9" << QPoint(216 + 425 / 2, 133 + 235 / 2);
    }
    void windowsOpenWhereDesigned()
    {
        QFETCH(QString, action);
        QFETCH(QPoint, centre);
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        Form1->move(0, 0); // a window centred on its opener would stand elsewhere
        QRect frame, client;
        QWidget *const opened[] = {AboutBox, Form8, Form6};
        QWidget *dialog = opened[action == QStringLiteral("N6") ? 0 : action == QStringLiteral("N11") ? 1 : 2];
        WhenShown::once(dialog, [dialog, &frame, &client] {
            frame = dialog->frameGeometry();
            client = dialog->geometry();
            dialog->close();
        });
        actionNamed(action.toLatin1())->trigger();
        const QPoint expected = centre.isNull() ? Form1->screen()->availableGeometry().center() : centre;
        // placed before it was first shown, the window could not know the frame it would get
        const int frameWidth = frame.width() - client.width();
        // The tolerance is the width of both side borders together. Where no frame is drawn it is
        // zero and the centres must match exactly: a client area from x = 216, 425 wide, ends at
        // 640, and (216 + 640) / 2 is the expected 428.
        const QPoint off = client.center() - expected;
        QVERIFY2(std::abs(off.x()) <= frameWidth && std::abs(off.y()) <= frameWidth,
                 qPrintable(QStringLiteral("%1 px right, %2 px down").arg(off.x()).arg(off.y())));
    }

    void toolBarFollowsTheSettings_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("top") << 0 << false;
        QTest::newRow("bottom") << 1 << false;
        QTest::newRow("left, stacked") << 2 << false;
        QTest::newRow("right") << 3 << false;
        QTest::newRow("out of range reads as top") << 7 << false;
        QTest::newRow("hidden") << 0 << true;
    }
    void toolBarFollowsTheSettings()
    {
        QFETCH(int, position);
        QFETCH(bool, hidden);
        // Emptied first, because the assignment alone would build the second program before
        // destroying the one init made.
        m_program.reset();
        m_program = std::make_unique<QuietProgram>();
        // The settings go in before the run begins. Nothing in this test shows Form1 itself:
        // enabling Timer1 with a short interval sets Form4 going, and that brings the main window
        // up.
        Form4->ToolBarPos = position;
        Form4->NoToolBar = hidden;
        Form4->Timer1->setInterval(10);
        Form4->Timer1->setEnabled(true);
        QRect bar, area, picture;
        QList<QPoint> buttons;
        bool barShown = true;
        // The callback only copies values while the window is up. QCOMPARE returns from the
        // function it stands in, so inside the lambda a failure would not stop the test.
        WhenShown::once(Form1, [&] {
            barShown = Form1->ToolBar1->isVisible();
            bar = Form1->ToolBar1->geometry();
            area = Form1->ClientArea->rect();
            picture = Form1->Image1->geometry();
            for (QAction *action : Form1->ToolBar1->actions())
                if (!action->isSeparator())
                    buttons << Form1->ToolBar1->widgetForAction(action)->pos();
            Form1->close();
        });
        // wait() runs the event loop in which the timer fires, Form1 shows and the callback closes
        // it. It returns false if closed has not come within five seconds.
        QSignalSpy programOver(Form4, &TForm4::closed);
        QVERIFY(programOver.wait(5000));
        QCOMPARE(picture, QRect(30, 27, 321, 161));
        QCOMPARE(barShown, !hidden);
        // With the bar hidden its geometry means nothing, so the row checks instead that the menus
        // still offer the commands, listed in the order N1, N8, N5.
        if (hidden) {
            QCOMPARE(menuCommandTexts(), (QStringList{QStringLiteral("Создать"), QStringLiteral("Чистить"),
                                                      QStringLiteral("Просмотр записей"),
                                                      QStringLiteral("Повторяющиеся записи..."),
                                                      QStringLiteral("Выход"), QStringLiteral("Настройка"),
                                                      QStringLiteral("Пользователь"), QStringLiteral("Помощь"),
                                                      QStringLiteral("О программе")}));
            return;
        }
        QCOMPARE(buttons.size(), 6);
        const bool upright = position == 2 || position == 3;
        for (qsizetype i = 1; i < buttons.size(); ++i) {
            // The buttons share one coordinate across the bar and strictly grow along it, which
            // proves a single row or column in the designed order.
            QCOMPARE(upright ? buttons[i].x() : buttons[i].y(), upright ? buttons[0].x() : buttons[0].y());
            QVERIFY(upright ? buttons[i].y() > buttons[i - 1].y() : buttons[i].x() > buttons[i - 1].x());
        }
        // The bar must fill its whole edge of the client area. The picture stays at (30, 27)
        // throughout, so a left bar may be at most 29 pixels wide and a top bar at most 27 high.
        // Position 7 falls to the default case together with 0.
        switch (position) {
        case 1:
            QCOMPARE(bar.bottom(), area.bottom());
            QCOMPARE(bar.width(), area.width());
            break;
        case 2:
            QCOMPARE(bar.topLeft(), QPoint(0, 0));
            QCOMPARE(bar.height(), area.height());
            QVERIFY(bar.width() < picture.left());
            break;
        case 3:
            QCOMPARE(bar.right(), area.right());
            QCOMPARE(bar.height(), area.height());
            break;
        default:
            QCOMPARE(bar.topLeft(), QPoint(0, 0));
            QCOMPARE(bar.width(), area.width());
            QVERIFY(bar.height() <= picture.top());
            break;
        }
    }

    void hintsShowInTheStatusBar()
    {
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QWidget *cleanUp = Form1->ToolBar1->widgetForAction(Form1->ToolButton2);
        QTest::mouseMove(cleanUp);
        // The hint arrives through events after the pointer moves, so the comparison is retried
        // until it holds or times out. The second move, to a button off the tool bar, shows that
        // the message is replaced.
        QTRY_COMPARE(Form1->StatusBar1->currentMessage(), QStringLiteral("Чистка"));
        QTest::mouseMove(Form1->SpeedButton1);
        QTRY_COMPARE(Form1->StatusBar1->currentMessage(), QStringLiteral("Свернуть окно"));
    }

private:
    std::unique_ptr<QuietProgram> m_program;
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
