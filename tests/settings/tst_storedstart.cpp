// A start of the real windows takes its settings from the store file.
#include "tests/support/FileBytes.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/Sandbox.h"
#include "ui/Unit4.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QTest>

namespace {

QString shownUser()
{
    const auto *label = Form4->findChild<QLabel *>(QStringLiteral("TheUser"));
    return label ? label->text() : QString();
}

} // namespace

class TestStoredStart : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { DestroyWindows(); }

    void startShowsTheStoredUser()
    {
        Sandbox sandbox;
        const QByteArray store = QStringLiteral("Windows Registry Editor Version 5.00\n\n"
                                                "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella]\n\"LAST\"=\"0.3\"\n\n"
                                                "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n"
                                                "\"USER\"=\"Мария\"\n\"AF\"=dword:00000000\n")
                                     .toUtf8();
        writeFileBytes(sandbox.storeFile(), store);
        ModalAnswerer answerer;
        CreateWindows({});
        QCOMPARE(shownUser(), QStringLiteral("Пользователь: Мария"));
        QCOMPARE(Form4->AutoClean, false);
        QCOMPARE(Form4->CleanAtStart, false);
        QVERIFY(answerer.seen().isEmpty());
        QCOMPARE(readFileBytes(sandbox.storeFile()), store);
        // the registry object lives until the controller closes
        QVERIFY(Form4->Registry);
        Form4->close();
        QVERIFY(!Form4->Registry);
    }

    void unparsableStoreIsReportedAndTheStartGoesOn()
    {
        Sandbox sandbox;
        const QByteArray store = "USER=Мария\n";
        writeFileBytes(sandbox.storeFile(), store);
        ModalAnswerer answerer({QStringLiteral("OK"), QStringLiteral("OK")});
        CreateWindows({});
        QCOMPARE(answerer.seen().size(), 2);
        QCOMPARE(answerer.seen()[0].caption, QStringLiteral("Ошибка при чтении реестра"));
        QCOMPARE(shownUser(), QStringLiteral("Пользователь: Ваше имя"));
        QVERIFY(Form4->isVisible());
        QCOMPARE(readFileBytes(sandbox.storeFile()), store);
    }
};

QTEST_MAIN(TestStoredStart)
#include "tst_storedstart.moc"
