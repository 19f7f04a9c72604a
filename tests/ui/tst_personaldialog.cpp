// The personal data dialog opened from the main window's menu: its first line for a new and a
// known user, the name, sex, address and greeting applied and saved by "Установить", and the
// title bar's close discarding the edits.
#include "tests/support/HeardByReader.h"
#include "tests/support/WhenShown.h"
#include "tests/ui/QuietProgram.h"
#include "tests/ui/StoredSettings.h"
#include "ui/RadioGroup.h"
#include "ui/Unit1.h"
#include "ui/Unit4.h"
#include "ui/Unit8.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

namespace {

// Expected when the stored name is empty or exactly the default one; any other name gets the line
// below.
const QString newUserLine = QStringLiteral("Делоплан приветствует нового пользователя!");
const QString knownUserLine = QStringLiteral("Вы и правда сменили имя или пол?");

// The callback is registered before the trigger, because the trigger returns only when the dialog
// has closed. The callback must therefore close it, by close() or by Button1, or the test would
// hang. Callers can check the results right after the call.
void openPersonalData(const std::function<void()> &inDialog)
{
    WhenShown::once(Form8, inDialog);
    Form1->N11->trigger();
}

void typeName(const QString &name)
{
    // A double click selects a single word, and the default name has two, so selectAll is needed
    // before Delete to clear the whole line. With an empty name no letters follow and the line
    // stays empty.
    QTest::mouseDClick(Form8->ComboBox1Edit, Qt::LeftButton);
    Form8->ComboBox1Edit->selectAll();
    QTest::keyClick(Form8->ComboBox1Edit, Qt::Key_Delete);
    // keyClicks knows only Latin keys: a Cyrillic letter comes as a key event with its text
    for (const QChar letter : name)
        QTest::sendKeyEvent(QTest::Click, Form8->ComboBox1Edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

void chooseSex(int index)
{
    // The click goes to the left end of the item, 6 pixels in and at half height. In a wide item
    // the middle can lie beyond the caption, where a Qt radio button ignores the mouse.
    auto *item = Form8->RadioGroup1->findChild<QAbstractButton *>(QStringLiteral("RadioGroup1Item%1").arg(index));
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
}

// Steps a closed drop-down list with the arrow keys, as the keyboard chooses an item.
void chooseItem(QComboBox *list, int index)
{
    // Home gives a known start whatever was chosen before, so the number of Down presses equals
    // the index: for 3 the list goes 0, 1, 2, 3.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

// Returns an empty string when nothing has the focus, so a lost focus shows up as a failed
// comparison and not as a null pointer.
QString focusedName()
{
    const QWidget *focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

} // namespace

class TestPersonalDialog : public MainWindowSuite {
    Q_OBJECT
private slots:
    void firstLineGreetsANewUser_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        QTest::newRow("default name") << QStringLiteral("Ваше имя") << newUserLine;
        QTest::newRow("empty name") << QString() << newUserLine;
        QTest::newRow("a set name") << QStringLiteral("Маша") << knownUserLine;
        // The default name is matched exactly: one trailing blank, or another case as in the next
        // row, already makes it a name the user has set.
        QTest::newRow("default name with a blank") << QStringLiteral("Ваше имя ") << knownUserLine;
        QTest::newRow("default name in another case") << QStringLiteral("ваше имя") << knownUserLine;
    }
    void firstLineGreetsANewUser()
    {
        QFETCH(QString, name);
        QFETCH(QString, line);
        Form4->UserName = name;
        // Sex, call and greeting are set away from their defaults of 2, 0 and 0, so a dialog that
        // ignores the settings cannot pass. 17 is also the last entry of its list.
        Form4->Sex = 4;
        Form4->CallForm = 17;
        Form4->HelloForm = 2;
        QString shownLine, shownName;
        int shownSex = -1, shownCall = -1, shownHello = -1;
        openPersonalData([&] {
            shownLine = Form8->Label3->text();
            shownName = Form8->ComboBox1Edit->text();
            shownSex = ItemIndex(Form8->RadioGroup1);
            shownCall = Form8->ComboBox2->currentIndex();
            shownHello = Form8->ComboBox3->currentIndex();
            Form8->close();
        });
        QCOMPARE(shownLine, line);
        QCOMPARE(shownName, name);
        QCOMPARE(shownSex, 4);
        QCOMPARE(shownCall, 17);
        QCOMPARE(shownHello, 2);
    }

    void suggestsThirtyNames()
    {
        QCOMPARE(Form8->ComboBox1List->count(), 30);
        // The settings keep the chosen index and not the text, so adding or moving an entry would
        // change what a saved choice means. The count and the last entry pin the list down.
        QCOMPARE(Form8->ComboBox2->count(), 18);
        QCOMPARE(Form8->ComboBox2->itemText(17), QStringLiteral("ну, ты"));
        QCOMPARE(Form8->ComboBox3->count(), 5);
        QCOMPARE(Form8->RadioGroup1->findChildren<QAbstractButton *>().size(), 6);
    }

    void applyStoresAndSaves_data()
    {
        QTest::addColumn<bool>("fromTheList");
        QTest::newRow("typed name") << false;
        QTest::newRow("name from the list") << true;
    }
    void applyStoresAndSaves()
    {
        QFETCH(bool, fromTheList);
        QString name = QStringLiteral("Маша");
        openPersonalData([&] {
            if (fromTheList) {
                // The expected name is read from the row itself. visualItemRect is in viewport
                // coordinates, so the click goes to the viewport, and row 14 has to be in sight
                // without scrolling.
                QListWidgetItem *item = Form8->ComboBox1List->item(14);
                name = item->text();
                QTest::mouseClick(Form8->ComboBox1List->viewport(), Qt::LeftButton, {},
                                  Form8->ComboBox1List->visualItemRect(item).center());
            } else {
                typeName(name);
            }
            chooseSex(5);
            chooseItem(Form8->ComboBox2, 2);
            chooseItem(Form8->ComboBox3, 3);
            // Button1 both applies and closes the dialog, so no close() follows.
            QTest::mouseClick(Form8->Button1, Qt::LeftButton);
        });
        QVERIFY(!Form8->isVisible());
        QCOMPARE(Form4->UserName, name);
        QCOMPARE(Form4->Sex, 5);
        QCOMPARE(Form4->CallForm, 2);
        QCOMPARE(Form4->HelloForm, 3);
        // The fields of Form4 show that the choices were applied; the record read back from the
        // store shows that they were saved as well.
        const TSettingsRecord stored = StoredSettings();
        QCOMPARE(stored.UserName, name);
        QCOMPARE(stored.Sex, 5);
        QCOMPARE(stored.CallForm, 2);
        QCOMPARE(stored.HelloForm, 3);
        // "лесби", "Дорогой(ая)", "разговорное"
        QCOMPARE(Form4->Greeting(), QStringLiteral("Здорово, Дорогая ") + name);
        QString line;
        // Opened a second time, since the first line depends on the name stored before the dialog
        // appears: this name is no longer the default.
        openPersonalData([&] {
            line = Form8->Label3->text();
            Form8->close();
        });
        QCOMPARE(line, knownUserLine);
    }

    void emptyNameGreetsANewUserAgain()
    {
        Form4->UserName = QStringLiteral("Маша");
        openPersonalData([] {
            typeName(QString());
            QTest::mouseClick(Form8->Button1, Qt::LeftButton);
        });
        // The empty name is kept as it is, not replaced by the default, and still counts as a new
        // user at the next opening.
        QCOMPARE(Form4->UserName, QString());
        QCOMPARE(StoredSettings().UserName, QString());
        QString line;
        openPersonalData([&] {
            line = Form8->Label3->text();
            Form8->close();
        });
        QCOMPARE(line, newUserLine);
    }

    // Sized when the dialog is first shown, not when it is built at start.
    void headingsAreAsWideAsTheirText()
    {
        QList<QSize> sizes, textSizes;
        openPersonalData([&] {
            for (const QLabel *label : {Form8->Label1, Form8->Label5}) {
                sizes << label->size();
                textSizes << label->sizeHint();
            }
            Form8->close();
        });
        QCOMPARE(sizes, textSizes);
    }

    void listsHaveTheirDesignedItemHeights()
    {
        int nameStep = 0, greetingStep = 0;
        openPersonalData([&] {
            const QListWidget *names = Form8->ComboBox1List;
            // The distance between the tops of two neighbouring rows gives the row height without
            // depending on where the list is scrolled to.
            nameStep = names->visualItemRect(names->item(1)).top() - names->visualItemRect(names->item(0)).top();
            // The drop-down is opened so that its view is laid out before its rows are measured.
            Form8->ComboBox3->showPopup();
            const QAbstractItemView *greetings = Form8->ComboBox3->view();
            greetingStep = greetings->visualRect(greetings->model()->index(1, 0)).top()
                           - greetings->visualRect(greetings->model()->index(0, 0)).top();
            Form8->ComboBox3->hidePopup();
            Form8->close();
        });
        QCOMPARE(nameStep, 16);
        QCOMPARE(greetingStep, 15);
    }

    // A screen reader names each drop-down list by the label beside it (the relation readers
    // follow, both ways), and the name's line and list by the designed name. The list is no Tab
    // stop: Up and Down in the name's line walk it, as a simple combo box's, each name put in the
    // line and made the list's current one (what a reader hears); Tab goes on to the next control.
    void readerHearsEachFieldsLabel()
    {
        HeardByReader reader;
        QVERIFY(reader.listens());
        QStringList labels, fields, lines, current;
        QString editName, listName, afterTab;
        openPersonalData([&] {
            for (const auto &[field, label] : {std::pair<QWidget *, QWidget *>{Form8->ComboBox2, Form8->Label4},
                                               {Form8->ComboBox3, Form8->Label5}}) {
                // Each direction of the relation is asked for separately. A missing one is
                // recorded as an empty string, so it fails in the comparison below instead of on
                // first().
                const auto labelled = QAccessible::queryAccessibleInterface(field)->relations(QAccessible::Label);
                labels << (labelled.isEmpty() ? QString() : labelled.first().first->text(QAccessible::Name));
                const auto labelling = QAccessible::queryAccessibleInterface(label)->relations(QAccessible::Labelled);
                fields << (labelling.isEmpty() ? QString() : labelling.first().first->object()->objectName());
            }
            editName = QAccessible::queryAccessibleInterface(Form8->ComboBox1Edit)->text(QAccessible::Name);
            listName = QAccessible::queryAccessibleInterface(Form8->ComboBox1List)->text(QAccessible::Name);
            // Without an active window setFocus would not make the line the application's focus
            // widget, and the check after Tab depends on that.
            QApplication::setActiveWindow(Form8);
            Form8->ComboBox1Edit->setFocus();
            reader.clear();
            // The first Down enters the list at its top row, so three Downs and an Up give rows 0,
            // 1, 2 and 1: the second name is expected twice.
            for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
                QTest::keyClick(Form8->ComboBox1Edit, key);
                lines << Form8->ComboBox1Edit->text();
                current << Form8->ComboBox1List->currentItem()->text();
            }
            QTest::keyClick(Form8->ComboBox1Edit, Qt::Key_Tab);
            afterTab = focusedName();
            Form8->close();
        });
        QCOMPARE(labels, (QStringList{QStringLiteral("Как к Вам обращаться"), QStringLiteral("Приветствие:")}));
        QCOMPARE(fields, (QStringList{QStringLiteral("ComboBox2"), QStringLiteral("ComboBox3")}));
        QCOMPARE(editName, QStringLiteral("Имя пользователя"));
        QCOMPARE(listName, QStringLiteral("Имя пользователя"));
        const QStringList walked{QStringLiteral("Александр"), QStringLiteral("Алексей"), QStringLiteral("Андрей"),
                                 QStringLiteral("Алексей")};
        QCOMPARE(lines, walked);
        QCOMPARE(current, walked);
        QCOMPARE(afterTab, QStringLiteral("Button1"));
    }

    void tabLandsOnTheCheckedSex_data()
    {
        QTest::addColumn<int>("sex");
        for (int sex = 0; sex < 6; ++sex)
            QTest::addRow("sex %d", sex) << sex;
    }
    // Expects the checked item to be the group's one Tab stop from either side: forward from
    // Button1 and backward from ComboBox2. With sex 3 both must reach RadioGroup1Item3, not the
    // first or last item.
    void tabLandsOnTheCheckedSex()
    {
        QFETCH(int, sex);
        Form4->Sex = sex;
        QString afterTab, afterBacktab;
        openPersonalData([&] {
            QApplication::setActiveWindow(Form8);
            Form8->Button1->setFocus(); // the group follows it in the tab order
            QTest::keyClick(Form8->Button1, Qt::Key_Tab);
            afterTab = focusedName();
            Form8->ComboBox2->setFocus();
            QTest::keyClick(Form8->ComboBox2, Qt::Key_Backtab);
            afterBacktab = focusedName();
            Form8->close();
        });
        const QString checked = QStringLiteral("RadioGroup1Item%1").arg(sex);
        QCOMPARE(afterTab, checked);
        QCOMPARE(afterBacktab, checked);
    }

    void titleBarCloseDiscards()
    {
        // The store is compared byte by byte, so a change to any setting would show, not just to
        // the four edited here.
        const QByteArray storeBefore = StoreBytes();
        openPersonalData([] {
            typeName(QStringLiteral("Петя"));
            chooseSex(0);
            chooseItem(Form8->ComboBox2, 5);
            chooseItem(Form8->ComboBox3, 4);
            Form8->close();
        });
        // The defaults of a fresh program. Each edit above chose something else, so a value that
        // had been applied would be noticed.
        QCOMPARE(Form4->UserName, QStringLiteral("Ваше имя"));
        QCOMPARE(Form4->Sex, 2);
        QCOMPARE(Form4->CallForm, 0);
        QCOMPARE(Form4->HelloForm, 0);
        QCOMPARE(StoreBytes(), storeBefore);
        QString name;
        // Form8 is used again for the second opening, so this shows that the dialog refills its
        // fields from the settings and does not keep the discarded text.
        openPersonalData([&] {
            name = Form8->ComboBox1Edit->text();
            Form8->close();
        });
        QCOMPARE(name, QStringLiteral("Ваше имя"));
    }
};

QTEST_MAIN(TestPersonalDialog)
#include "tst_personaldialog.moc"
