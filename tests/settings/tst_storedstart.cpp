// A start of the real windows takes its settings from the store file.
#include "tests/support/FileBytes.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/PlainLabel.h"
#include "tests/support/Sandbox.h"
#include "tests/support/WriteFaults.h"
#include "ui/DrawnLabel.h"
#include "ui/Unit4.h"
#include "ui/Windows.h"

#include <QTest>

namespace {

// Finds the label by its object name, so renaming it in the window breaks the lookup. Call it only
// after CreateWindows, when Form4 exists.
DrawnLabel *userLine()
{
    return Form4->findChild<DrawnLabel *>(QStringLiteral("TheUser"));
}

// Gives an empty string when the label is missing, so that a comparison fails with a message
// instead of crashing the test.
QString shownUser()
{
    const DrawnLabel *label = userLine();
    return label ? label->text() : QString();
}

// The name goes between the quotes without escapes. The version key holds nothing else, and the
// other settings start at their defaults.
QByteArray storeWithUser(const QString &user)
{
    return (QStringLiteral("Windows Registry Editor Version 5.00\n\n"
                           "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella]\n\"LAST\"=\"0.3\"\n\n"
                           "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n\"USER\"=\"")
            + user + QStringLiteral("\"\n"))
        .toUtf8();
}

// Shared by the failures of a normal load and of an import; only the captions of their boxes
// differ.
const QString readFailure = QStringLiteral("Не вы постарались?\nЕсли да, то больше с реестром не играйтесь\n"
                                           "Если вы не при чём, то сообщите о глюке автору");
// Ends inside the root section, so a row can append root values at once and then open further
// keys.
const QString storeRoot = QStringLiteral("Windows Registry Editor Version 5.00\n\n"
                                         "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella]\n");
const QString olderVersion = QStringLiteral("\"LAST\"=\"0.2\"\n\n[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.2]\n"
                                            "\"USER\"=\"Анна\"\n");

} // namespace

// The tests share one order: sandbox, store, ModalAnswerer, then CreateWindows. The answerer must
// be there first, because a box shown during the start would otherwise wait for a click.
class TestStoredStart : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test, also after one that a failed check left early, so neither
    // windows nor write faults reach the next test.
    void cleanup()
    {
        // Takes back the failWritesAfter(0) of the rows with failing writes.
        platform::testing::failWritesAfter(-1);
        DestroyWindows();
    }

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
        // The default of AF is 1, so false here can only come from the store.
        QCOMPARE(Form4->AutoClean, false);
        QCOMPARE(Form4->CleanAtStart, false);
        QVERIFY(answerer.seen().isEmpty());
        QCOMPARE(readFileBytes(sandbox.storeFile()), store);
        // the registry object lives until the controller closes
        QVERIFY(Form4->Registry);
        Form4->close();
        QVERIFY(!Form4->Registry);
    }

    void userLineShowsTheNameAsTyped_data()
    {
        // The rows must provide the column "user" that the test fetches.
        addTypedNameRows();
    }
    void userLineShowsTheNameAsTyped()
    {
        QFETCH(QString, user);
        Sandbox sandbox;
        writeFileBytes(sandbox.storeFile(), storeWithUser(user));
        ModalAnswerer answerer;
        CreateWindows({});
        QCOMPARE(shownUser(), QStringLiteral("Пользователь: ") + user);
        QVERIFY(showsTextAsItStands(userLine(), shownUser()));
        QVERIFY(answerer.seen().isEmpty());
    }

    // What the store tells at a start, each in its box, in the order it happens.
    void storeOutcomesAreShownInBoxes_data()
    {
        // Captions and texts run in parallel, one entry in each for every expected box.
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("writesFail");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("a value of the wrong type")
            << storeRoot + "\"LAST\"=\"0.3\"\n\n[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n\"SEX\"=\"1\"\n"
            << false << QStringList{QStringLiteral("Ошибка при чтении реестра")} << QStringList{readFailure};
        // The import fails at USER, but the save after it works, so one box appears and no write
        // failure follows.
        QTest::newRow("an earlier version's value of the wrong type")
            << storeRoot + "\"VERSION\"=\"0.1\"\n\"USER\"=dword:00000001\n" << false
            << QStringList{QStringLiteral("Обновление: ошибка при чтении реестра")} << QStringList{readFailure};
        QTest::newRow("an earlier version imported")
            << storeRoot + olderVersion << false << QStringList{QStringLiteral("Обновление настроек")}
            << QStringList{QStringLiteral("Импорт настроек предыдущей версии\nуспешно выполнен")};
        QTest::newRow("first start on a full disk") << QString() << true
                                                    << QStringList{QStringLiteral("Ошибка при записи в реестр")}
                                                    << QStringList{QStringLiteral("Глюк???")};
        // The import's save fails before its message; this version's key is then still missing,
        // and the start saves once more.
        QTest::newRow("import on a full disk: the failed save first, and again after")
            << storeRoot + olderVersion << true
            << QStringList{QStringLiteral("Ошибка при записи в реестр"), QStringLiteral("Обновление настроек"),
                           QStringLiteral("Ошибка при записи в реестр")}
            << QStringList{QStringLiteral("Глюк???"), QStringLiteral("Импорт настроек предыдущей версии\nуспешно выполнен"),
                           QStringLiteral("Глюк???")};
    }
    void storeOutcomesAreShownInBoxes()
    {
        QFETCH(QString, store);
        QFETCH(bool, writesFail);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, texts);
        Sandbox sandbox;
        if (!store.isEmpty())
            writeFileBytes(sandbox.storeFile(), store.toUtf8());
        // Set once the store is in place, so that the start's own writes are the ones to fail.
        if (writesFail)
            platform::testing::failWritesAfter(0);
        // One OK for each expected box.
        ModalAnswerer answerer(QStringList(captions.size(), QStringLiteral("OK")));
        CreateWindows({});
        // Compared before the loop: a wrong number of boxes ends the test here, so the indexes
        // below stay in range.
        QCOMPARE(captionsOf(answerer.seen()), captions);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            QCOMPARE(answerer.seen()[i].text, texts[i]);
            QCOMPARE(answerer.seen()[i].buttons, QStringList{QStringLiteral("OK")});
        }
        QVERIFY(Form4->isVisible());
    }

    void unparsableStoreIsReportedAndTheStartGoesOn()
    {
        Sandbox sandbox;
        // Has neither the header nor a section, so the name in it must not reach the window.
        const QByteArray store = "USER=Мария\n";
        writeFileBytes(sandbox.storeFile(), store);
        ModalAnswerer answerer({QStringLiteral("OK"), QStringLiteral("OK")});
        CreateWindows({});
        // Two boxes, because the root key and the version key each fail to open. The count is
        // checked before the first one is looked at.
        QCOMPARE(answerer.seen().size(), 2);
        QCOMPARE(answerer.seen()[0].caption, QStringLiteral("Ошибка при чтении реестра"));
        QCOMPARE(shownUser(), QStringLiteral("Пользователь: Ваше имя"));
        QVERIFY(Form4->isVisible());
        QCOMPARE(readFileBytes(sandbox.storeFile()), store);
    }
};

// The windows need a full GUI application, unlike the tests of the store alone.
QTEST_MAIN(TestStoredStart)
#include "tst_storedstart.moc"
