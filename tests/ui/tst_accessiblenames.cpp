// What a screen reader reaches in each window has a name: every control the user can reach
// with the keyboard or the mouse, and every picture.
#include "tests/ui/QuietProgram.h"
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
#include <memory>

namespace {

// The parts Qt builds inside a composite control (a calendar's navigation, a scroll area's
// bars, a combo box's list) are Qt's, named through the control.
bool isPartOfQt(const QWidget *widget)
{
    for (const QObject *object = widget->parent(); object; object = object->parent())
        if (object->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QComboBox *>(object))
            return true;
    return widget->objectName().startsWith(QLatin1String("qt_"));
}

bool reachedByReader(const QWidget *widget)
{
    if (isPartOfQt(widget))
        return false;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return !label->pixmap().isNull();
    return qobject_cast<const QAbstractButton *>(widget) || widget->focusPolicy() != Qt::NoFocus;
}

QString nameOf(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT
private slots:
    void init() { m_program = std::make_unique<QuietProgram>(); }
    void cleanup() { m_program.reset(); }
    void everyControlHasAName_data();
    void everyControlHasAName();

private:
    std::unique_ptr<QuietProgram> m_program;
};

void TestAccessibleNames::everyControlHasAName_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"TForm4", "TForm1", "TForm2", "TForm3", "TAboutBox", "TForm6", "TForm8"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestAccessibleNames::everyControlHasAName()
{
    QFETCH(QString, window);
    QWidget *const windows[] = {Form4, Form1, Form2, Form3, AboutBox, Form6, Form8};
    QWidget *shown = nullptr;
    for (QWidget *candidate : windows)
        if (candidate->objectName() == window)
            shown = candidate;
    QVERIFY(shown);
    QStringList unnamed;
    int reached = 0;
    for (QWidget *control : shown->findChildren<QWidget *>()) {
        if (!reachedByReader(control))
            continue;
        ++reached;
        if (nameOf(control).trimmed().isEmpty())
            unnamed << (control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                        : control->objectName());
    }
    QVERIFY(reached > 0);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
