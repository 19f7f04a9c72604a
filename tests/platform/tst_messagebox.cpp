/*
 * Checks the modal message box from the inside: its texts, buttons, answers, keys and the focus
 * after it. MessageBox returns only once the box is answered, so each test first sets up an action
 * with whenBoxIsUp, whose timer fires in the box's own event loop. The action notes what it sees
 * in local variables and presses a button or key. The comparisons follow after the call has
 * returned.
 */
#include "platform/widgets/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QLabel>
#include <QTimer>
#include <functional>

using namespace platform;

namespace {
// Runs `action` on the message box once it is up.
void whenBoxIsUp(std::function<void(QMessageBox *)> action)
{
    // Made on the heap because it has to outlive this function: it fires later, while MessageBox
    // is running, and deletes itself once it has found the box.
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // Stopped before the action runs, since an action may run the event loop itself (qWait
            // below) and the timer would then start it a second time.
            poll->stop();
            poll->deleteLater();
            action(box);
        }
    });
    poll->start();
}

QAbstractButton *buttonNamed(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *button : box->buttons())
        if (button->text() == text)
            return button;
    return nullptr;
}

QStringList buttonTexts(QMessageBox *box)
{
    QStringList texts;
    for (QAbstractButton *button : box->buttons())
        texts << button->text();
    // The order of the buttons depends on the platform's style, so they are sorted to be compared
    // with a fixed list.
    texts.sort();
    return texts;
}
} // namespace

class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void showsTextCaptionAndButtons_data();
    void showsTextCaptionAndButtons();
    void escape_data();
    void escape();
    void yesNoBoxIgnoresEscapeAndClose();
    void theWindowItWasOpenedForHasTheFocusAgain();
};

void TestMessageBox::showsTextCaptionAndButtons_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("click");
    QTest::addColumn<int>("answer");
    QTest::newRow("OK") << int(Buttons::Ok) << QStringList{"OK"} << "OK" << int(IdOk);
    QTest::newRow("OK of OK and Cancel") << int(Buttons::OkCancel) << QStringList{"OK", "Отмена"} << "OK" << int(IdOk);
    QTest::newRow("Cancel") << int(Buttons::OkCancel) << QStringList{"OK", "Отмена"} << "Отмена" << int(IdCancel);
    QTest::newRow("Yes") << int(Buttons::YesNo) << QStringList{"Да", "Нет"} << "Да" << int(IdYes);
    QTest::newRow("No") << int(Buttons::YesNo) << QStringList{"Да", "Нет"} << "Нет" << int(IdNo);
}

void TestMessageBox::showsTextCaptionAndButtons()
{
    QFETCH(int, buttons);
    QFETCH(QStringList, texts);
    QFETCH(QString, click);
    QFETCH(int, answer);
    QString caption, text, defaultText;
    QStringList shown;
    // These starting values fail the checks below, so an action that never read the box cannot
    // pass for a good result.
    bool hasIcon = true;
    int textLeft = -1, textRightMargin = -1;
    whenBoxIsUp([&](QMessageBox *box) {
        // The text keeps the box's margin on either side: no room is kept for an icon.
        const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (label) {
            textLeft = label->geometry().left();
            // QRect::right() is the last column inside the label, hence the 1: in a box 200 wide,
            // a label from 10 to 189 leaves 200 - 1 - 189 = 10, the same as on the left.
            textRightMargin = box->width() - 1 - label->geometry().right();
        }
        caption = box->windowTitle();
        text = box->text();
        shown = buttonTexts(box);
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        hasIcon = box->icon() != QMessageBox::NoIcon;
        QTest::mouseClick(buttonNamed(box, click), Qt::LeftButton);
    });
    QCOMPARE(MessageBox("Первая строка\nвторая", "ЗАПРОС", Buttons(buttons)), answer);
    QCOMPARE(caption, QStringLiteral("ЗАПРОС"));
    QCOMPARE(text, QStringLiteral("Первая строка\nвторая"));
    QCOMPARE(shown, texts);
    // The sorted lists also begin with the button expected as default: "OK" sorts before "Отмена"
    // and "Да" before "Нет".
    QCOMPARE(defaultText, texts.first());
    QVERIFY(!hasIcon);
    QVERIFY(textLeft >= 0);
    QCOMPARE(textLeft, textRightMargin);
}

void TestMessageBox::escape_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("answer");
    QTest::newRow("OK box: Esc is OK") << int(Buttons::Ok) << int(IdOk);
    QTest::newRow("OK and Cancel: Esc is Cancel") << int(Buttons::OkCancel) << int(IdCancel);
}

void TestMessageBox::escape()
{
    QFETCH(int, buttons);
    QFETCH(int, answer);
    whenBoxIsUp([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
    QCOMPARE(MessageBox("text", "caption", Buttons(buttons)), answer);
}

void TestMessageBox::yesNoBoxIgnoresEscapeAndClose()
{
    bool stillOpen = false;
    whenBoxIsUp([&](QMessageBox *box) {
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        // Gives a closing that is only carried out later by the event loop the time to happen
        // before the box is looked at.
        QTest::qWait(50);
        stillOpen = box->isVisible();
        // The box has to be answered by a button in the end, or the MessageBox call below would
        // not return.
        QTest::mouseClick(buttonNamed(box, "Нет"), Qt::LeftButton);
    });
    QCOMPARE(MessageBox("text", "caption", Buttons::YesNo), int(IdNo));
    QVERIFY(stillOpen);
}

// A window manager gives the focus to whatever it likes when the box goes (xfwm4: the top-most
// window with a task-bar entry, the main window below a dialog); the box was opened for the dialog.
void TestMessageBox::theWindowItWasOpenedForHasTheFocusAgain()
{
    QWidget dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Plays the window that a window manager might favour once the box is gone.
    QWidget elsewhere;
    QWidget *boxParent = nullptr;
    whenBoxIsUp([&](QMessageBox *box) {
        boxParent = box->parentWidget();
        QTest::mouseClick(buttonNamed(box, "OK"), Qt::LeftButton);
        // The click has already answered the box, but MessageBox has not returned yet: the other
        // window takes the focus in between, and the dialog must get it back afterwards.
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
    });
    QCOMPARE(MessageBox("text", "caption", Buttons::Ok), int(IdOk));
    QCOMPARE(boxParent, &dialog);
    // Activation may arrive only with later events, so the check is repeated until it holds or the
    // time runs out.
    QTRY_COMPARE(QApplication::activeWindow(), &dialog);
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
