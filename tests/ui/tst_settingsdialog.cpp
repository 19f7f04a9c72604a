// The settings dialog opened from the main window's menu: it shows the stored values at every
// opening, greys the position group while the tool bar is hidden, applies at once and saves on
// "Применить", and changes nothing on "Отмена" or the title bar's close.
#include "tests/support/WhenShown.h"
#include "tests/ui/QuietProgram.h"
#include "tests/ui/StoredSettings.h"
#include "ui/RadioGroup.h"
#include "ui/Unit1.h"
#include "ui/Unit4.h"
#include "ui/Unit6.h"
#include "ui/Unit8.h"

#include <QApplication>
#include <QGroupBox>
#include <QSpinBox>
#include <QTest>

namespace {

// Drives the settings dialog through real clicks and compares three holders of the same values:
// the widgets of Form6, the record Form4 and what StoredSettings() reads back. ProgramSettings is
// the common form they are turned into, so that one comparison covers six settings. A test passes
// its steps to openSettings, which runs them while the dialog is open; the steps copy what they
// see into locals and must also close the dialog. The comparisons follow once it is closed, when
// the record, the store and the tool bar have their final state.
struct ProgramSettings {
    bool alwaysRemind, autoClean, noSplash, noHello, noToolBar;
    int toolBarPos;
    bool operator==(const ProgramSettings &) const = default;
};

ProgramSettings settingsOf(const TSettingsRecord &record)
{
    // Filled by position, so the order must follow the fields of ProgramSettings; two swapped
    // flags would still compile.
    return {record.AlwaysRemind, record.AutoClean, record.NoSplash, record.NoHello, record.NoToolBar, record.ToolBarPos};
}

void setSettings(TSettingsRecord &record, const ProgramSettings &settings)
{
    record.AlwaysRemind = settings.alwaysRemind;
    record.AutoClean = settings.autoClean;
    record.NoSplash = settings.noSplash;
    record.NoHello = settings.noHello;
    record.NoToolBar = settings.noToolBar;
    record.ToolBarPos = settings.toolBarPos;
}

// Reads the widgets rather than the record, so it tells what the user would see. Useful only
// inside openSettings, after the dialog has loaded its values.
ProgramSettings shownSettings()
{
    return {Form6->CheckBox1->isChecked(), Form6->CheckBox2->isChecked(), Form6->CheckBox3->isChecked(),
            Form6->CheckBox4->isChecked(), Form6->CheckBox5->isChecked(), ItemIndex(Form6->RadioGroup1)};
}

void click(QAbstractButton *button)
{
    // A check box reacts on its indicator and label, not on the empty space beside them. The
    // default spot, the widget's centre, can miss when the box is wider than its text; a point 6
    // pixels from the left edge falls on the indicator.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Makes the dialog show `wanted` by clicking its boxes and position.
void clickTo(const ProgramSettings &wanted)
{
    const std::pair<QCheckBox *, bool> boxes[] = {
        {Form6->CheckBox1, wanted.alwaysRemind}, {Form6->CheckBox2, wanted.autoClean},
        {Form6->CheckBox3, wanted.noSplash},     {Form6->CheckBox4, wanted.noHello},
    };
    // A click toggles, so a box that already shows the wanted state must be left alone.
    for (const auto &[box, ticked] : boxes)
        if (box->isChecked() != ticked)
            click(box);
    // The position comes before CheckBox5: ticking that box disables the group, and a disabled
    // button ignores clicks. For allChanged, item 3 is chosen first and the bar hidden after it.
    // The group must therefore be enabled when clickTo starts.
    click(Form6->RadioGroup1->findChild<QAbstractButton *>(QStringLiteral("RadioGroup1Item%1").arg(wanted.toolBarPos)));
    if (Form6->CheckBox5->isChecked() != wanted.noToolBar)
        click(Form6->CheckBox5);
}

// Opens the dialog from the menu, runs `inDialog` in it, and returns once it has closed.
void openSettings(const std::function<void()> &inDialog)
{
    // Armed before the trigger, because control comes back from the trigger only after the dialog
    // has closed.
    WhenShown::once(Form6, inDialog);
    Form1->N9->trigger();
}

QString focusedName()
{
    // Without a focused widget the name is empty, so the comparison fails with a readable message
    // instead of crashing on a null pointer.
    const QWidget *focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

// leavingChangesNothing compares Form4 with these without setting them first, so they must equal
// what a test starts with.
const ProgramSettings defaults = {false, true, false, false, false, 0};
// Differs from defaults in all six fields, so a setting that is not carried over shows up
// whichever it is.
const ProgramSettings allChanged = {true, false, true, true, true, 3};

} // namespace

// Lets test data columns hold the struct. It stands outside the anonymous namespace because the
// macro specialises a Qt template.
Q_DECLARE_METATYPE(ProgramSettings)

class TestSettingsDialog : public MainWindowSuite {
    Q_OBJECT
private slots:
    // Each row is a pair of openings: the second would reveal widgets that kept the values of the
    // first.
    void showsTheStoredValuesAtEachOpening_data()
    {
        QTest::addColumn<ProgramSettings>("first");
        QTest::addColumn<ProgramSettings>("second");
        QTest::newRow("defaults, then all changed") << defaults << allChanged;
        QTest::newRow("all changed, then defaults") << allChanged << defaults;
        QTest::newRow("bar at the bottom, then at the left")
            << ProgramSettings{true, true, false, false, false, 1} << ProgramSettings{false, false, true, false, false, 2};
    }
    void showsTheStoredValuesAtEachOpening()
    {
        QFETCH(ProgramSettings, first);
        QFETCH(ProgramSettings, second);
        for (const ProgramSettings &settings : {first, second}) {
            // Written straight into the record, so the test covers loading alone and does not
            // depend on Button1 working.
            setSettings(*Form4, settings);
            ProgramSettings shown{};
            bool groupEnabled = false;
            openSettings([&] {
                shown = shownSettings();
                groupEnabled = Form6->RadioGroup1->isEnabled();
                QTest::mouseClick(Form6->Button2, Qt::LeftButton);
            });
            QCOMPARE(shown, settings);
            // For allChanged noToolBar is true, so the group is expected to be disabled.
            QCOMPARE(groupEnabled, !settings.noToolBar);
        }
    }

    void hidingTheBarGreysThePositionGroup()
    {
        QList<bool> enabled;
        openSettings([&] {
            enabled << Form6->RadioGroup1->isEnabled();
            click(Form6->CheckBox5);
            enabled << Form6->RadioGroup1->isEnabled();
            click(Form6->CheckBox5);
            enabled << Form6->RadioGroup1->isEnabled();
            Form6->close();
        });
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments.
        QCOMPARE(enabled, (QList<bool>{true, false, true}));
    }

    void applyAppliesAtOnceAndSaves_data()
    {
        QTest::addColumn<ProgramSettings>("wanted");
        QTest::newRow("bar at the left") << ProgramSettings{false, true, false, false, false, 2};
        QTest::newRow("bar hidden") << ProgramSettings{false, true, false, false, true, 0};
        QTest::newRow("everything changed") << allChanged;
        QTest::newRow("bar at the right, no clean-up") << ProgramSettings{true, false, false, true, false, 3};
    }
    void applyAppliesAtOnceAndSaves()
    {
        QFETCH(ProgramSettings, wanted);
        openSettings([&] {
            clickTo(wanted);
            QTest::mouseClick(Form6->Button1, Qt::LeftButton);
        });
        QVERIFY(!Form6->isVisible());
        // First the record in memory, then the stored copy: applying without saving would pass the
        // first check and fail the second.
        QCOMPARE(settingsOf(*Form4), wanted);
        QCOMPARE(settingsOf(StoredSettings()), wanted);
        QCOMPARE(Form1->ToolBar1->isVisible(), !wanted.noToolBar);
        // Positions 2 and 3 are the left and right edges, 0 and 1 the horizontal ones. The
        // orientation is compared for a hidden bar too: "everything changed" expects Qt::Vertical
        // while the bar is invisible.
        const bool upright = wanted.toolBarPos == 2 || wanted.toolBarPos == 3;
        QCOMPARE(Form1->ToolBar1->orientation(), upright ? Qt::Vertical : Qt::Horizontal);
    }

    void showingTheBarAgainPutsItWhereChosen()
    {
        openSettings([] {
            clickTo({false, true, false, false, true, 2});
            QTest::mouseClick(Form6->Button1, Qt::LeftButton);
        });
        QVERIFY(!Form1->ToolBar1->isVisible());
        // Here only the box is unticked; position 2 has to come from what the first opening saved.
        openSettings([] {
            click(Form6->CheckBox5);
            QTest::mouseClick(Form6->Button1, Qt::LeftButton);
        });
        QVERIFY(Form1->ToolBar1->isVisible());
        QCOMPARE(Form1->ToolBar1->geometry().topLeft(), QPoint(0, 0));
        // A bar along the top would also start at (0, 0); the full height is what proves it is at
        // the left.
        QCOMPARE(Form1->ToolBar1->height(), Form1->ClientArea->height());
        QCOMPARE(StoredSettings().NoToolBar, false);
        QCOMPARE(StoredSettings().ToolBarPos, 2);
    }

    void leavingChangesNothing_data()
    {
        QTest::addColumn<bool>("throughCancel");
        QTest::newRow("Отмена") << true;
        QTest::newRow("title bar") << false;
    }
    void leavingChangesNothing()
    {
        QFETCH(bool, throughCancel);
        // Taken before the dialog opens and compared byte by byte, so a change to any stored value
        // is noticed, not just to the six settings.
        const QByteArray storeBefore = StoreBytes();
        const QRect barBefore = Form1->ToolBar1->geometry();
        openSettings([&] {
            clickTo(allChanged);
            if (throughCancel)
                QTest::mouseClick(Form6->Button2, Qt::LeftButton);
            else
                Form6->close();
        });
        QCOMPARE(settingsOf(*Form4), defaults);
        QCOMPARE(StoreBytes(), storeBefore);
        QVERIFY(Form1->ToolBar1->isVisible());
        QCOMPARE(Form1->ToolBar1->geometry(), barBefore);
        // The widgets were left showing allChanged; a second opening must load them from the
        // record again.
        ProgramSettings shown{};
        openSettings([&] {
            shown = shownSettings();
            Form6->close();
        });
        QCOMPARE(shown, defaults);
    }

    void radioItemsLieInsideTheirFrames_data()
    {
        QTest::addColumn<bool>("personal"); // the windows are made only for the test itself
        QTest::newRow("tool bar position") << false;
        QTest::newRow("sex in the personal data") << true;
    }
    void radioItemsLieInsideTheirFrames()
    {
        QFETCH(bool, personal);
        const QGroupBox *group = personal ? Form8->RadioGroup1 : Form6->RadioGroup1;
        // the frame's line runs along the group's edges, below the title's half height
        const QRect inside = group->rect().adjusted(1, group->fontMetrics().height() / 2 + 1, -1, -1);
        for (const QWidget *item : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(inside.contains(item->geometry()), qPrintable(item->objectName()));
    }

    void tabLandsOnTheCheckedPosition_data()
    {
        QTest::addColumn<int>("position");
        for (int position = 0; position < 4; ++position)
            QTest::addRow("position %d", position) << position;
    }
    void tabLandsOnTheCheckedPosition()
    {
        QFETCH(int, position);
        Form4->ToolBarPos = position;
        QString afterTab, afterBacktab;
        openSettings([&] {
            // QApplication::focusWidget() gives null while the window is not active, whatever
            // setFocus() was called on.
            QApplication::setActiveWindow(Form6);
            Form6->CheckBox5->setFocus();
            QTest::keyClick(Form6->CheckBox5, Qt::Key_Tab);
            afterTab = focusedName();
            Form6->CheckBox1->setFocus(); // the first control: Shift+Tab goes round to the group
            QTest::keyClick(Form6->CheckBox1, Qt::Key_Backtab);
            afterBacktab = focusedName();
            Form6->close();
        });
        // For position 2 both directions must land on RadioGroup1Item2, not on the first or last
        // item of the group.
        const QString checked = QStringLiteral("RadioGroup1Item%1").arg(position);
        QCOMPARE(afterTab, checked);
        QCOMPARE(afterBacktab, checked);
    }

    // The minutes a timed record is told of before its time: shown, applied, saved; Cancel keeps.
    void noticeMinutesAreAppliedAndSaved()
    {
        Form4->NoticeMinutes = 5;
        int shown = -1;
        openSettings([&] {
            shown = Form6->NoticeMinutes->value();
            Form6->NoticeMinutes->setFocus();
            // Without the selection the typed digits would join the 5 already there instead of
            // replacing it.
            Form6->NoticeMinutes->selectAll();
            QTest::keyClicks(Form6->NoticeMinutes, QStringLiteral("15"));
            QTest::mouseClick(Form6->Button1, Qt::LeftButton);
        });
        QCOMPARE(shown, 5);
        QCOMPARE(Form4->NoticeMinutes, 15);
        QCOMPARE(StoredSettings().NoticeMinutes, 15);
        openSettings([&] {
            shown = Form6->NoticeMinutes->value();
            // Changes the value and then leaves by Button2, so 15 must survive in the record and
            // in the store.
            Form6->NoticeMinutes->stepUp();
            QTest::mouseClick(Form6->Button2, Qt::LeftButton);
        });
        QCOMPARE(shown, 15);
        QCOMPARE(Form4->NoticeMinutes, 15);
        QCOMPARE(StoredSettings().NoticeMinutes, 15);
    }

    void escapeDoesNotClose()
    {
        bool stillOpen = false;
        openSettings([&] {
            // A QDialog closes on Escape by default; this one has to stay open, and so the steps
            // close it themselves.
            QTest::keyClick(Form6->CheckBox1, Qt::Key_Escape);
            stillOpen = Form6->isVisible();
            Form6->close();
        });
        QVERIFY(stillOpen);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc file has to be included after it.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
