#include "platform/text/Win1251.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

class TestWin1251 : public QObject {
    Q_OBJECT
private slots:
    void everyByteRoundTrips();
    void asQtsConverterReadsEveryByte();
    void asQtsConverterWritesEveryCharacter();
    void knownCharacters_data();
    void knownCharacters();
    void unencodable_data();
    void unencodable();
};

void TestWin1251::everyByteRoundTrips()
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all += char(byte);
    const QString text = platform::FromWin1251(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(platform::ToWin1251(text), all);
    QVERIFY(platform::UnencodableInWin1251(text).isEmpty());
}

// The program's own table stands in for Qt's converter (ICU's): it must read and write exactly
// as that one does, for every byte and every character of the basic plane, and refuse what that
// one cannot write.
void TestWin1251::asQtsConverterReadsEveryByte()
{
    for (int byte = 0; byte < 256; ++byte) {
        const char raw = char(byte);
        QStringDecoder qts("Windows-1251");
        QCOMPARE(platform::FromWin1251(QByteArrayView(&raw, 1)), qts.decode(QByteArrayView(&raw, 1)));
    }
}

void TestWin1251::asQtsConverterWritesEveryCharacter()
{
    int writable = 0;
    for (char32_t code = 0; code < 0x10000; ++code) {
        if (QChar::isSurrogate(code))
            continue;
        const QChar character{char16_t(code)};
        // A converter of its own each time: Qt's keeps an error through resetState().
        QStringEncoder qts("Windows-1251");
        const QByteArray written = qts.encode(QStringView(&character, 1));
        // ICU drops the characters Unicode lets a reader ignore (U+200B, U+FEFF, …) without a
        // word; nothing is dropped here: those are refused as any other the code page lacks.
        const bool dropped = written.isEmpty();
        const bool writes = !qts.hasError() && !dropped;
        QCOMPARE(platform::ToWin1251(QStringView(&character, 1)), dropped ? QByteArray("\x1A") : written);
        QVERIFY2(platform::UnencodableInWin1251(QStringView(&character, 1)).isEmpty() == writes,
                 qPrintable(QString::number(code, 16)));
        writable += writes ? 1 : 0;
    }
    QCOMPARE(writable, 256); // one character for each byte, and no other
    const QString beyond = QStringLiteral("a😀b");
    QStringEncoder qts("Windows-1251");
    QCOMPARE(platform::ToWin1251(beyond), qts.encode(beyond));
}

void TestWin1251::knownCharacters_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("cyrillic capital") << QByteArray("\xC0\xDF") << QStringLiteral("АЯ");
    QTest::newRow("yo") << QByteArray("\xA8\xB8") << QStringLiteral("Ёё");
    QTest::newRow("0x98 is kept as a control character") << QByteArray("\x98") << QString(QChar(0x98));
    QTest::newRow("no-break space") << QByteArray("\xA0") << QString(QChar(0xA0));
    QTest::newRow("euro and numero") << QByteArray("\x88\xB9") << QStringLiteral("€№");
}

void TestWin1251::knownCharacters()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(platform::FromWin1251(bytes), text);
    QCOMPARE(platform::ToWin1251(text), bytes);
}

void TestWin1251::unencodable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refused");
    QTest::newRow("russian only") << QStringLiteral("Купить хлеба\r\n") << QString();
    QTest::newRow("greek and chinese, each once") << QStringLiteral("αβα 中") << QStringLiteral("αβ中");
    QTest::newRow("emoji outside the basic plane") << QStringLiteral("ok 😀!") << QStringLiteral("😀");
    QTest::newRow("latin with accents") << QStringLiteral("café") << QStringLiteral("é");
}

void TestWin1251::unencodable()
{
    QFETCH(QString, text);
    QFETCH(QString, refused);
    QCOMPARE(platform::UnencodableInWin1251(text), refused);
}

QTEST_GUILESS_MAIN(TestWin1251)
#include "tst_win1251.moc"
