// The windows' pictures: each drawn at the size it is shown, none of them left empty by a wrong
// name, shown from the program's own pages with no decoded copy, and a log-on with nothing to
// remind of loads nothing that reads pictures of other formats.
#include "tests/support/Sandbox.h"
#include "tests/ui/QuietProgram.h"
#include "ui/DrawnLabel.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QResource>
#include <QTest>
#include <functional>

namespace {

using WindowOf = std::function<QWidget *()>;

// Stops at the first pixel that is not fully transparent. A null picture has no rows to scan and
// gives false, the same as a wholly transparent one.
bool hasVisiblePixels(const QPixmap &picture)
{
    const QImage image = picture.toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 0)
                return true;
    return false;
}

// A label's picture, or the icon of a button or command, as the window shows it.
QPixmap pictureOf(QObject *control, const QSize &size)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->pixmap();
    if (auto *label = qobject_cast<DrawnLabel *>(control))
        return label->pixmap();
    // Buttons and actions share no class with an icon, but both have an "icon" property, so one
    // lookup serves them all.
    const QIcon icon = control->property("icon").value<QIcon>();
    // The icon must hold exactly the one size asked for. An icon with 16 and 32 pixel versions
    // gives a null picture even when 16 is wanted, and the caller's size check then fails.
    return icon.availableSizes() == QList<QSize>{size} ? icon.pixmap(size) : QPixmap();
}

} // namespace

// Lets the function type be stored in a test data column. It has to stand outside the namespace.
Q_DECLARE_METATYPE(WindowOf)

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void shownAtTheirSizes_data();
    void shownAtTheirSizes();
    void windowIconHasTheSizesWindowManagersAskFor();
    void quietLogOnLoadsNoPictureReader_data();
    void quietLogOnLoadsNoPictureReader();
};

void TestPictures::shownAtTheirSizes_data()
{
    QTest::addColumn<WindowOf>("window");
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QSize>("size");
    // Functions and not the pointers themselves, because the rows are built before the test
    // creates its QuietProgram. The form is looked up only when the test calls window().
    const WindowOf mainWindow = [] { return static_cast<QWidget *>(Form1); };
    const WindowOf reminder = [] { return static_cast<QWidget *>(Form2); };
    const WindowOf record = [] { return static_cast<QWidget *>(Form3); };
    QTest::newRow("start-up window's program picture")
        << WindowOf([] { return static_cast<QWidget *>(Form4); }) << QStringList{"Image1"} << QSize(64, 64);
    QTest::newRow("About window's program picture")
        << WindowOf([] { return static_cast<QWidget *>(AboutBox); }) << QStringList{"ProgramIcon"} << QSize(64, 64);
    QTest::newRow("main picture") << mainWindow << QStringList{"Image1"} << QSize(320, 160);
    QTest::newRow("main window's commands and minimise button")
        << mainWindow
        << QStringList{"SpeedButton1", "N2",  "N10", "N4",  "N9",          "N11",         "N7",
                       "N6",           "N12", "N13", "N14", "N15",         "N16",         "ToolButton1",
                       "ToolButton2",  "ToolButton6", "ToolButton5", "ToolButton8", "ToolButton4"}
        << QSize(16, 16);
    QTest::newRow("reminder's OK") << reminder << QStringList{"BitBtn1"} << QSize(64, 64);
    QTest::newRow("reminder's pop-up commands")
        << reminder << QStringList{"N3", "N4", "N9", "N1", "N5", "N6", "N8", "N10"} << QSize(16, 16);
    QTest::newRow("record dialog's picture") << record << QStringList{"Image1"} << QSize(161, 65);
    QTest::newRow("record dialog's buttons") << record << QStringList{"BitBtn2", "BitBtn1"} << QSize(32, 32);
}

void TestPictures::shownAtTheirSizes()
{
    QFETCH(WindowOf, window);
    QFETCH(QStringList, controls);
    QFETCH(QSize, size);
    QuietProgram program;
    window()->show();
    for (const QString &name : controls) {
        QObject *control = window()->findChild<QObject *>(name);
        QVERIFY2(control, qPrintable(name));
        const QPixmap picture = pictureOf(control, size);
        QVERIFY2(picture.size() == size, qPrintable(name));
        QVERIFY2(hasVisiblePixels(picture), qPrintable(name));
        if (qobject_cast<QLabel *>(control) || qobject_cast<DrawnLabel *>(control)) {
            // The property holds the picture's resource name. The image's pixels must be at the
            // very address of the resource data, 8 bytes in, past two quint32 values. Equal
            // contents are not enough: a decoded or converted copy would lie elsewhere in memory.
            const QResource kept(control->property("picture").toString());
            QVERIFY2(picture.toImage().constBits() == kept.data() + 2 * sizeof(quint32), qPrintable(name));
        }
    }
    window()->hide();
}

void TestPictures::windowIconHasTheSizesWindowManagersAskFor()
{
    QuietProgram program;
    const QIcon icon = QApplication::windowIcon();
    // An exact list: a missing size fails, and so does an extra one.
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}, {128, 128}}));
    for (const QSize &size : icon.availableSizes())
        QVERIFY(hasVisiblePixels(icon.pixmap(size)));
}

void TestPictures::quietLogOnLoadsNoPictureReader_data()
{
    QTest::addColumn<QString>("library");
    // Each row is a piece of text that must not occur in the linker's output: a plugin folder or
    // the start of a library's name.
    QTest::newRow("icon engine") << QStringLiteral("/iconengines/");
    // Qt's style reads its standard icons (the tool bar's extension button, the calendar's
    // arrows) through every image plugin when the windows ask for them.
    QTest::newRow("image-format plugin") << QStringLiteral("/imageformats/");
    QTest::newRow("SVG library") << QStringLiteral("libQt6Svg");
}

// The dynamic linker names every library it maps, plugins included.
void TestPictures::quietLogOnLoadsNoPictureReader()
{
    QFETCH(QString, library);
    Sandbox sandbox;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program runs as a separate process, so what this test has loaded itself does not count.
    // The offscreen platform lets it run without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Makes the glibc dynamic linker report on standard error the files it loads, which is read
    // once the program has finished.
    environment.insert("LD_DEBUG", "files");
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(sandbox.workDir());
    program.start(DELOPLAN_PROGRAM, {"-r"});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 0);
    const QString mapped = QString::fromLocal8Bit(program.readAllStandardError());
    // Proves that the report was really written. Without this an empty output would pass the check
    // below for every library.
    QVERIFY(mapped.contains(QStringLiteral("libQt6Widgets")));
    QVERIFY2(!mapped.contains(library), qPrintable(library));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
