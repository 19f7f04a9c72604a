/*
 * Checks how the program picks Qt's platform plugin from the user's choice and the X display. Each
 * row hands both to PlatformToUse: with a display and no choice the answer is xcb, and in the
 * other rows it is empty, so that the user's choice or Qt's own stands.
 */
#include "platform/desktop/DisplayPlatform.h"

#include <QTest>

class TestDisplayPlatform : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
};

void TestDisplayPlatform::choice_data()
{
    QTest::addColumn<QByteArray>("userChoice");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("X display there, nothing chosen: xcb") << QByteArray() << QByteArray(":0") << QByteArray("xcb");
    QTest::newRow("user chose wayland") << QByteArray("wayland") << QByteArray(":0") << QByteArray();
    QTest::newRow("user chose offscreen") << QByteArray("offscreen") << QByteArray(":1") << QByteArray();
    QTest::newRow("no X display: Qt's own choice") << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("user chose xcb without a display") << QByteArray("xcb") << QByteArray() << QByteArray();
}

void TestDisplayPlatform::choice()
{
    QFETCH(QByteArray, userChoice);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, expected);
    QCOMPARE(platform::PlatformToUse(userChoice, display), expected);
}

// Both values are passed as arguments, so neither a display nor a GUI application is needed.
QTEST_GUILESS_MAIN(TestDisplayPlatform)
#include "tst_displayplatform.moc"
