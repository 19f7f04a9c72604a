// What a screen reader reaches in each window has a name: every control the user can reach
// with the keyboard or the mouse, and every picture.
#include "platform/widgets/AccessibleNames.h"
#include "tests/ui/QuietProgram.h"
#include "ui/DayBook.h"
#include "ui/DrawnLabel.h"
#include "ui/StandingEditor.h"
#include "ui/StandingList.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit8.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolBar>
#include <memory>

namespace {

// The parts Qt builds inside a composite control (a calendar's navigation, a scroll area's
// bars, a combo box's list) are Qt's, named through the control.
bool isPartOfQt(const QWidget *widget)
{
    // The walk starts at the parent, so a combo box is not itself counted as part of Qt, while the
    // edit line and list inside it are. The widget's own name is looked at only after the loop.
    for (const QObject *object = widget->parent(); object; object = object->parent())
        if (object->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QComboBox *>(object))
            return true;
    return widget->objectName().startsWith(QLatin1String("qt_"));
}

bool reachedByReader(const QWidget *widget)
{
    // This test has to come first: a calendar's month buttons or grid would otherwise pass the
    // button or focus test below and be asked for names of their own.
    if (isPartOfQt(widget))
        return false;
    // A plain label is judged by its picture alone. A label showing text has a null pixmap and is
    // left out here, before its focus policy is looked at.
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return !label->pixmap().isNull();
    if (const auto *label = qobject_cast<const DrawnLabel *>(widget))
        return !label->pixmap().isNull();
    // A button counts whatever its focus policy, since the mouse reaches it even where Tab does
    // not. Other widgets count only if they can take the focus.
    return qobject_cast<const QAbstractButton *>(widget) || widget->focusPolicy() != Qt::NoFocus;
}

QString accessibleText(QWidget *widget, QAccessible::Text kind)
{
    // Null when Qt has no accessible interface for the widget. The empty string returned then
    // makes everyControlHasAName() list the control as unnamed instead of crashing.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(kind) : QString();
}

QString nameOf(QWidget *widget)
{
    return accessibleText(widget, QAccessible::Name);
}

QWidget *windowNamed(const QString &className)
{
    // The forms are matched by object name, and the global pointers are read afresh at each call.
    // Those ahead of the match are dereferenced, so the program must be up when this is called.
    for (QWidget *window : QList<QWidget *>{Form4, Form1, Form2, Form3, AboutBox, Form6, Form8, DayBookForm.get(),
                                            StandingListForm.get(), StandingEditorForm.get()})
        if (window->objectName() == className)
            return window;
    return nullptr;
}

// A control by its design name; a tool bar's command is reached through the button it shows.
QWidget *controlNamed(QWidget *window, const QString &name)
{
    if (auto *control = window->findChild<QWidget *>(name))
        return control;
    // Null when the name is no command either. The loop then gets nullptr for each bar, and the
    // caller reports the missing name. widgetForAction() is also null for a bar that does not hold
    // the command, so the search goes on to the next bar.
    auto *command = window->findChild<QAction *>(name);
    for (QToolBar *bar : window->findChildren<QToolBar *>())
        if (QWidget *button = command ? bar->widgetForAction(command) : nullptr)
            return button;
    return nullptr;
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, so a row starts with a program of its
// own and does not see what an earlier row changed.
class TestAccessibleNames : public QObject {
    Q_OBJECT
private slots:
    void init() { m_program = std::make_unique<QuietProgram>(); }
    // Destroyed here and not left to the next init(): the assignment there would build the new
    // program while the old one still lives.
    void cleanup() { m_program.reset(); }
    void everyControlHasAName_data();
    void everyControlHasAName();
    void textsNameTheirControlsAndHintsDescribeThem_data();
    void textsNameTheirControlsAndHintsDescribeThem();
    void mnemonicMarksAreNotSaid_data();
    void mnemonicMarksAreNotSaid();

private:
    std::unique_ptr<QuietProgram> m_program;
};

void TestAccessibleNames::everyControlHasAName_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"TForm4", "TForm1", "TForm2", "TForm3", "TAboutBox", "TForm6", "TForm8", "DayBook",
                             "StandingList", "StandingEditor"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestAccessibleNames::everyControlHasAName()
{
    QFETCH(QString, window);
    QWidget *shown = windowNamed(window);
    QVERIFY(shown);
    // Gathered and compared at the end, so that one failure lists all the unnamed controls of the
    // window.
    QStringList unnamed;
    int reached = 0;
    for (QWidget *control : shown->findChildren<QWidget *>()) {
        if (!reachedByReader(control))
            continue;
        ++reached;
        // A name made only of blanks counts as none. A control without an object name is listed by
        // its class name, so that it can still be found.
        if (nameOf(control).trimmed().isEmpty())
            unnamed << (control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                        : control->objectName());
    }
    // Without this, a window whose controls were all filtered out would pass with nothing checked.
    QVERIFY(reached > 0);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
}

void TestAccessibleNames::textsNameTheirControlsAndHintsDescribeThem_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("About's OK button by its caption")
        << "TAboutBox" << "OKButton" << "OK" << "Всё О-кей и ноу проблем!";
    QTest::newRow("About's e-mail label by its text")
        << "TAboutBox" << "Copyright" << "" << "Нажмите чтобы связаться с автором по e-mail";
    QTest::newRow("personal data's button by its caption")
        << "TForm8" << "Button1" << "Установить" << "Применить изменения";
    QTest::newRow("reminder's greeting by the greeting shown")
        << "TForm2" << "Label3" << "Здравствуй, Ваше имя!" << "Делоплан показывает свою благовоспитанность";
    // The hint serves twice here: a button without a caption takes it as its name and still has it
    // as its description.
    QTest::newRow("glyph button by its hint") << "TForm1" << "SpeedButton1" << "Свернуть окно" << "Свернуть окно";
    QTest::newRow("image-only tool button by its hint")
        << "TForm1" << "ToolButton1" << "Новая запись" << "Новая запись";
}

// An empty expected name stands for the control's own text as it is shown.
void TestAccessibleNames::textsNameTheirControlsAndHintsDescribeThem()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);
    // Set before the name is read, since the row for "Label3" expects the greeting on show and not
    // the label's design text. The other rows are not touched by it.
    Form2->ShowGreeting(QStringLiteral("Здравствуй, Ваше имя!"));
    QWidget *const shown = windowNamed(window);
    QVERIFY(shown);
    QWidget *const widget = controlNamed(shown, control);
    QVERIFY2(widget, qPrintable(control));
    if (name.isEmpty()) {
        auto *label = qobject_cast<QLabel *>(widget);
        QVERIFY(label);
        // Read from the label at run time, so the address need not be repeated in the table. The
        // check below keeps an empty label from matching an empty name.
        name = label->text();
        QVERIFY(!name.isEmpty());
    }
    QCOMPARE(nameOf(widget), name);
    QCOMPARE(accessibleText(widget, QAccessible::Description), description);
}

// A reader is told the text without its key marks: "&&" is one "&"; an "&" with no character
// after it on its line marks nothing and stays.
void TestAccessibleNames::mnemonicMarksAreNotSaid_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("said");
    QTest::newRow("a key marked") << QStringLiteral("&Файл") << QStringLiteral("Файл");
    QTest::newRow("a doubled mark is one") << QStringLiteral("Том && Джерри") << QStringLiteral("Том & Джерри");
    // Read from the left: "&&" gives "&", then "&a" gives "a", and the last "&&" gives "&", so
    // "&a&" is said.
    QTest::newRow("marks side by side") << QStringLiteral("&&&a&&") << QStringLiteral("&a&");
    QTest::newRow("a mark at the end") << QStringLiteral("Ваше имя&") << QStringLiteral("Ваше имя&");
    QTest::newRow("a mark before a line break") << QStringLiteral("Привет&\nМаша") << QStringLiteral("Привет&\nМаша");
}

void TestAccessibleNames::mnemonicMarksAreNotSaid()
{
    QFETCH(QString, text);
    QFETCH(QString, said);
    QCOMPARE(platform::WithoutMnemonics(text), said);
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
