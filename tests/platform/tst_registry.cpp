// The registry store: its file format, what it keeps that the program does not know, and how its
// writes reach the file.
#include "platform/Files.h"
#include "platform/Registry.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Sandbox.h"
#include "tests/support/WriteFaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

const QString versionKey = QStringLiteral("Software\\Zandrix\\Morvella\\0.3");

// A store as Windows' registry editor exports it: UTF-16LE, CR LF, a wrapped expandable string.
QByteArray windowsExport()
{
    return utf16WithBom(QStringLiteral(
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella]\r\n"
        "\"LAST\"=\"0.3\"\r\n"
        "\"MICS\"=\"WARNING: Do not remove LAST\"\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\r\n"
        "\"USER\"=\"Пётр \\\"Петя\\\" C:\\\\дом\"\r\n"
        "\"SEX\"=dword:00000001\r\n"
        "\"TP\"=dword:ffffffff\r\n"
        "\"PROFILE\"=hex(2):25,00,55,00,53,00,45,00,52,00,50,00,52,00,4f,00,46,00,49,00,4c,00,\\\r\n"
        "  45,00,25,00,5c,00,14,04,00,00\r\n\r\n"));
}

} // namespace

class TestRegistry : public QObject {
    Q_OBJECT

private slots:
    void storeLocation_data();
    void storeLocation();
    void readsEveryEncodingOfExports_data();
    void readsEveryEncodingOfExports();
    void wrongTypesRaise_data();
    void wrongTypesRaise();
    void namesCompareWithoutCaseAndKeepIt();
    void keysBelowMakeTheirParentsExist();
    void unknownContentSurvivesWrites();
    void legacyExportIsWrittenInTheCurrentFormat();
    void writesWaitForTheEndOfTheOperation();
    void unparsableStore_data();
    void unparsableStore();
    void unparsableStoreIsReplacedOnlyWhenKeptAside();
    void unreadableStoreIsNeverReplaced();
    void storeUnderARegularFileFailsToWrite();
    void createdFoldersArePrivate();
    void interruptedSaveLeavesTheOldFile();
    void concurrentWritersBothSurvive();
};

void TestRegistry::storeLocation_data()
{
    QTest::addColumn<QString>("registry");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("expected"); // below the sandbox's home
    QTest::newRow("chosen file") << "elsewhere/my.reg" << "cfg" << "elsewhere/my.reg";
    QTest::newRow("config folder") << "" << "cfg" << "cfg/deloplan/user.reg";
    QTest::newRow("default config folder") << "" << "" << ".config/deloplan/user.reg";
}

void TestRegistry::storeLocation()
{
    QFETCH(QString, registry);
    QFETCH(QString, config);
    QFETCH(QString, expected);
    Sandbox sandbox;
    const QString home = sandbox.home() + u'/';
    qputenv("DELOPLAN_REGISTRY", registry.isEmpty() ? QByteArray() : (home + registry).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config.isEmpty() ? QByteArray() : (home + config).toLocal8Bit());
    QCOMPARE(platform::Registry::storeFileName(), home + expected);
}

void TestRegistry::readsEveryEncodingOfExports_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QString>("user");
    const QString user = QStringLiteral("Пётр \"Петя\" C:\\дом");
    QTest::newRow("UTF-16LE export of Windows' editor") << windowsExport() << user;
    QTest::newRow("UTF-8, as the program writes it")
        << QStringLiteral("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n"
                          "\"USER\"=\"Пётр \\\"Петя\\\" C:\\\\дом\"\n\"SEX\"=dword:1\n\"TP\"=DWORD:FFFFFFFF\n"
                          "\"PROFILE\"=hex(2):25,00,55,00,53,00,45,00,52,00,50,00,52,00,4f,00,46,00,49,00,4c,00,"
                          "45,00,25,00,5c,00,14,04,00,00\n")
               .toUtf8()
        << user;
    QTest::newRow("REGEDIT4 in Windows-1251")
        << QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\r\n"
                      "\"USER\"=\"\xcf\xb8\xf2\xf0\"\r\n\"SEX\"=dword:00000001\r\n\"TP\"=dword:ffffffff\r\n"
                      "\"PROFILE\"=hex(2):25,55,53,45,52,50,52,4f,46,49,4c,45,25,5c,c4,00\r\n")
        << QStringLiteral("Пётр");
}

void TestRegistry::readsEveryEncodingOfExports()
{
    QFETCH(QByteArray, store);
    QFETCH(QString, user);
    Sandbox sandbox;
    writeFileBytes(sandbox.storeFile(), store);
    platform::Registry registry;
    QVERIFY(registry.KeyExists(versionKey));
    QVERIFY(registry.OpenKeyReadOnly(versionKey));
    QCOMPARE(registry.ReadString(QStringLiteral("USER")), user);
    QCOMPARE(registry.ReadInteger(QStringLiteral("SEX")), 1);
    QCOMPARE(registry.ReadInteger(QStringLiteral("TP")), -1);
    QVERIFY(registry.ReadBool(QStringLiteral("TP")));
    // an expandable string is read as stored, never expanded
    QCOMPARE(registry.ReadString(QStringLiteral("PROFILE")), QStringLiteral("%USERPROFILE%\\Д"));
    QVERIFY(!registry.ValueExists(QStringLiteral("AR")));
}

void TestRegistry::wrongTypesRaise_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reading"); // string, integer or boolean
    QTest::newRow("string read as integer") << "TEXT" << "integer";
    QTest::newRow("string read as boolean") << "TEXT" << "boolean";
    QTest::newRow("number read as string") << "NUMBER" << "string";
    QTest::newRow("binary read as string") << "BINARY" << "string";
    QTest::newRow("binary read as integer") << "BINARY" << "integer";
    QTest::newRow("multi-string read as string") << "MULTI" << "string";
    QTest::newRow("missing value read") << "ABSENT" << "integer";
}

void TestRegistry::wrongTypesRaise()
{
    QFETCH(QString, name);
    QFETCH(QString, reading);
    Sandbox sandbox;
    writeFileBytes(sandbox.storeFile(), "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\T]\n"
                                    "\"TEXT\"=\"1\"\n\"NUMBER\"=dword:00000001\n\"BINARY\"=hex:01,00,00,00\n"
                                    "\"MULTI\"=hex(7):41,00,00,00,00,00\n");
    platform::Registry registry;
    QVERIFY(registry.OpenKeyReadOnly(QStringLiteral("Software\\T")));
    if (reading == u"string")
        QVERIFY_THROWS_EXCEPTION(platform::RegistryError, registry.ReadString(name));
    else if (reading == u"integer")
        QVERIFY_THROWS_EXCEPTION(platform::RegistryError, registry.ReadInteger(name));
    else
        QVERIFY_THROWS_EXCEPTION(platform::RegistryError, registry.ReadBool(name));
    // a key opened to read takes no writes
    QVERIFY_THROWS_EXCEPTION(platform::RegistryError, registry.WriteInteger(QStringLiteral("X"), 1));
}

void TestRegistry::namesCompareWithoutCaseAndKeepIt()
{
    Sandbox sandbox;
    writeFileBytes(sandbox.storeFile(), "Windows Registry Editor Version 5.00\n\n"
                                    "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n\"User\"=\"old\"\n");
    platform::Registry registry;
    QVERIFY(registry.KeyExists(QStringLiteral("SOFTWARE\\zandrix\\MORVELLA\\0.3")));
    QVERIFY(registry.OpenKey(QStringLiteral("software\\ZANDRIX\\morvella\\0.3"), true));
    QVERIFY(registry.ValueExists(QStringLiteral("USER")));
    registry.WriteString(QStringLiteral("USER"), QStringLiteral("new"));
    registry.CloseKey();
    registry.CommitWrites();
    QCOMPARE(readFileBytes(sandbox.storeFile()), QByteArray("Windows Registry Editor Version 5.00\n\n"
                                                        "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n"
                                                        "\"User\"=\"new\"\n"));
}

void TestRegistry::keysBelowMakeTheirParentsExist()
{
    Sandbox sandbox;
    writeFileBytes(sandbox.storeFile(), "Windows Registry Editor Version 5.00\n\n"
                                    "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n"
                                    "[HKEY_LOCAL_MACHINE\\Software\\Other]\n");
    platform::Registry registry;
    QVERIFY(registry.KeyExists(QStringLiteral("Software\\Zandrix\\Morvella")));
    QVERIFY(registry.KeyExists(QStringLiteral("Software\\Zandrix\\Morvella\\0.3")));
    QVERIFY(!registry.KeyExists(QStringLiteral("Software\\Zandrix\\Morvella\\0.2")));
    QVERIFY(!registry.KeyExists(QStringLiteral("Software\\Zandrix\\Morv")));
    QVERIFY(!registry.KeyExists(QStringLiteral("Software\\Other")));
    QVERIFY(!registry.OpenKeyReadOnly(QStringLiteral("Software\\Zandrix\\Morvella\\0.2")));
    QVERIFY(!registry.ValueExists(QStringLiteral("USER")));
    QVERIFY(!registry.OpenKey(QStringLiteral("Software\\Zandrix\\Morvella\\0.2"), false));
}

void TestRegistry::unknownContentSurvivesWrites()
{
    Sandbox sandbox;
    const QByteArray before = "Windows Registry Editor Version 5.00\n"
                              "; edited by hand\n\n"
                              "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n"
                              "\"USER\"=\"old\"\n"
                              "\"COLOUR\"=\"blue\"\n"
                              "this line means nothing\n"
                              "\"BLOB\"=hex:de,ad,\\\n  be,ef\n"
                              "\"WRAP\"=hex(7):41,00,\\\n  00,00\n"
                              "@=\"default value\"\n\n"
                              "[HKEY_CURRENT_USER\\Software\\Someone\\Else]\n"
                              "\"X\"=dword:0000002a\n"
                              "[-HKEY_CURRENT_USER\\Software\\Gone]\n";
    writeFileBytes(sandbox.storeFile(), before);
    platform::Registry registry;
    QVERIFY(registry.OpenKey(versionKey, true));
    registry.WriteString(QStringLiteral("USER"), QStringLiteral("new"));
    registry.WriteInteger(QStringLiteral("SEX"), 5);
    registry.CloseKey();
    QVERIFY(registry.OpenKey(QStringLiteral("Software\\Zandrix\\Morvella"), true));
    registry.WriteBool(QStringLiteral("AR"), true);
    registry.CloseKey();
    registry.CommitWrites();
    QCOMPARE(readFileBytes(sandbox.storeFile()), QByteArray("Windows Registry Editor Version 5.00\n"
                                                        "; edited by hand\n\n"
                                                        "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n"
                                                        "\"USER\"=\"new\"\n"
                                                        "\"COLOUR\"=\"blue\"\n"
                                                        "this line means nothing\n"
                                                        "\"BLOB\"=hex:de,ad,\\\n  be,ef\n"
                                                        "\"WRAP\"=hex(7):41,00,\\\n  00,00\n"
                                                        "@=\"default value\"\n"
                                                        "\"SEX\"=dword:00000005\n\n"
                                                        "[HKEY_CURRENT_USER\\Software\\Someone\\Else]\n"
                                                        "\"X\"=dword:0000002a\n"
                                                        "[-HKEY_CURRENT_USER\\Software\\Gone]\n\n"
                                                        "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella]\n"
                                                        "\"AR\"=dword:00000001\n"));
}

void TestRegistry::legacyExportIsWrittenInTheCurrentFormat()
{
    Sandbox sandbox;
    writeFileBytes(sandbox.storeFile(), "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\T]\r\n"
                                        "\"NAME\"=\"\xcf\xb8\xf2\xf0\"\r\n"
                                    "\"PATH\"=hex(2):25,c4,25,00\r\n");
    {
        platform::Registry registry;
        QVERIFY(registry.OpenKey(QStringLiteral("Software\\T"), true));
        registry.WriteInteger(QStringLiteral("N"), 1);
        registry.CloseKey();
        registry.CommitWrites();
    }
    QCOMPARE(readFileBytes(sandbox.storeFile()), QStringLiteral("Windows Registry Editor Version 5.00\n\n"
                                                            "[HKEY_CURRENT_USER\\Software\\T]\n\"NAME\"=\"Пётр\"\n"
                                                            "\"PATH\"=hex(2):25,00,14,04,25,00,00,00\n"
                                                            "\"N\"=dword:00000001\n")
                                                 .toUtf8());
    platform::Registry registry;
    QVERIFY(registry.OpenKeyReadOnly(QStringLiteral("Software\\T")));
    QCOMPARE(registry.ReadString(QStringLiteral("PATH")), QStringLiteral("%Д%"));
}

void TestRegistry::writesWaitForTheEndOfTheOperation()
{
    Sandbox sandbox;
    platform::Registry registry;
    QVERIFY_THROWS_EXCEPTION(platform::RegistryError, registry.WriteString(QStringLiteral("X"), {}));
    QVERIFY(registry.OpenKey(versionKey, true));
    registry.WriteString(QStringLiteral("USER"), QStringLiteral("Аня"));
    registry.CloseKey();
    // the operation sees its own writes; the file has none of them yet
    QVERIFY(registry.KeyExists(versionKey));
    QVERIFY(registry.OpenKeyReadOnly(versionKey));
    QCOMPARE(registry.ReadString(QStringLiteral("USER")), QStringLiteral("Аня"));
    registry.CloseKey();
    QVERIFY(!QFileInfo::exists(sandbox.storeFile()));
    registry.CommitWrites();
    QCOMPARE(readFileBytes(sandbox.storeFile()), QStringLiteral("Windows Registry Editor Version 5.00\n\n"
                                                            "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n"
                                                            "\"USER\"=\"Аня\"\n")
                                                 .toUtf8());
}

void TestRegistry::unparsableStore_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::newRow("no header") << QByteArray("[HKEY_CURRENT_USER\\Software\\T]\n\"A\"=\"1\"\n");
    QTest::newRow("only blanks") << QByteArray(" \n\n");
    QTest::newRow("unknown header") << QByteArray("Windows Registry Editor Version 9.99\n");
    QTest::newRow("not UTF-8") << QByteArray("Windows Registry Editor Version 5.00\n\"A\"=\"\xcf\xf2\"\n");
    QTest::newRow("broken UTF-16") << QByteArray("\xFF\xFEW\x00\x00\xD8");
}

void TestRegistry::unparsableStore()
{
    QFETCH(QByteArray, store);
    Sandbox sandbox;
    writeFileBytes(sandbox.storeFile(), store);
    platform::Registry registry;
    QVERIFY(registry.KeyExists(QStringLiteral("Software\\Anything\\At\\All")));
    QVERIFY_THROWS_EXCEPTION(platform::RegistryError, registry.OpenKeyReadOnly(versionKey));
    QVERIFY(!registry.ValueExists(QStringLiteral("A")));
    QVERIFY(registry.OpenKey(versionKey, true));
    QVERIFY(!registry.ValueExists(QStringLiteral("A")));
    registry.WriteString(QStringLiteral("USER"), QStringLiteral("x"));
    registry.CloseKey();
    QCOMPARE(readFileBytes(sandbox.storeFile()), store);
    registry.CommitWrites();
    QCOMPARE(readFileBytes(sandbox.storeFile() + QStringLiteral(".bad")), store);
    QCOMPARE(readFileBytes(sandbox.storeFile()), QByteArray("Windows Registry Editor Version 5.00\n\n"
                                                        "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n"
                                                        "\"USER\"=\"x\"\n"));
}

void TestRegistry::unparsableStoreIsReplacedOnlyWhenKeptAside()
{
    Sandbox sandbox;
    const QByteArray store = "not a registry file\n";
    writeFileBytes(sandbox.storeFile(), store);
    QVERIFY(QDir().mkdir(sandbox.storeFile() + QStringLiteral(".bad"))); // the copy cannot be made
    platform::Registry registry;
    QVERIFY(registry.OpenKey(versionKey, true));
    registry.WriteString(QStringLiteral("USER"), QStringLiteral("x"));
    QVERIFY_THROWS_EXCEPTION(platform::RegistryError, registry.CommitWrites());
    QCOMPARE(readFileBytes(sandbox.storeFile()), store);
    // the failed writes are dropped: nothing is left to bring to the file
    registry.CommitWrites();
    QCOMPARE(readFileBytes(sandbox.storeFile()), store);
}

void TestRegistry::unreadableStoreIsNeverReplaced()
{
    Sandbox sandbox;
    QVERIFY(QDir().mkdir(sandbox.storeFile()));
    platform::Registry registry;
    QVERIFY(registry.KeyExists(versionKey));
    QVERIFY_THROWS_EXCEPTION(platform::RegistryError, registry.OpenKeyReadOnly(versionKey));
    QVERIFY(registry.OpenKey(versionKey, true));
    registry.WriteString(QStringLiteral("USER"), QStringLiteral("x"));
    QVERIFY_THROWS_EXCEPTION(platform::RegistryError, registry.CommitWrites());
    QVERIFY(QFileInfo(sandbox.storeFile()).isDir());
    QVERIFY(!QFileInfo::exists(sandbox.storeFile() + QStringLiteral(".bad")));
}

void TestRegistry::storeUnderARegularFileFailsToWrite()
{
    Sandbox sandbox;
    const QString blocker = sandbox.home() + QStringLiteral("/blocker");
    writeFileBytes(blocker, "a file, not a folder");
    qputenv("DELOPLAN_REGISTRY", (blocker + QStringLiteral("/deeper/user.reg")).toLocal8Bit());
    platform::Registry registry;
    QVERIFY(!registry.KeyExists(versionKey));
    QVERIFY(registry.OpenKey(versionKey, true));
    registry.WriteBool(QStringLiteral("AR"), true);
    QVERIFY_THROWS_EXCEPTION(platform::RegistryError, registry.CommitWrites());
    QCOMPARE(readFileBytes(blocker), QByteArray("a file, not a folder"));
}

void TestRegistry::createdFoldersArePrivate()
{
    Sandbox sandbox; // its config folder does not exist yet
    qputenv("DELOPLAN_REGISTRY", QByteArray());
    platform::Registry registry;
    QVERIFY(registry.OpenKey(versionKey, true));
    registry.WriteBool(QStringLiteral("AR"), true);
    registry.CommitWrites();
    const QFileInfo store(platform::Registry::storeFileName());
    QVERIFY(store.isFile());
    const auto groupOrOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                               | QFile::WriteOther | QFile::ExeOther;
    const auto owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const QString &folder : {store.absolutePath(), QFileInfo(store.absolutePath()).absolutePath()}) {
        const QFileInfo info(folder);
        QVERIFY2((info.permissions() & groupOrOthers) == 0, qPrintable(folder));
        QVERIFY2((info.permissions() & owner) == owner, qPrintable(folder));
    }
}

void TestRegistry::interruptedSaveLeavesTheOldFile()
{
    Sandbox sandbox;
    const QByteArray before = "Windows Registry Editor Version 5.00\n\n"
                              "[HKEY_CURRENT_USER\\Software\\T]\n\"A\"=\"old\"\n";
    writeFileBytes(sandbox.storeFile(), before);
    platform::Registry registry;
    QVERIFY(registry.OpenKey(QStringLiteral("Software\\T"), true));
    registry.WriteString(QStringLiteral("A"), QStringLiteral("new"));
    platform::testing::failWritesAfter(10);
    QVERIFY_THROWS_EXCEPTION(platform::RegistryError, registry.CommitWrites());
    platform::testing::failWritesAfter(-1);
    QCOMPARE(readFileBytes(sandbox.storeFile()), before);
    QCOMPARE(QDir(sandbox.home()).entryList({QStringLiteral("user.reg*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("user.reg")});
}

void TestRegistry::concurrentWritersBothSurvive()
{
    Sandbox sandbox;
    constexpr int writes = 40;
    const QString writer = QCoreApplication::applicationDirPath() + QStringLiteral("/registry_writer");
    QProcess first, second;
    first.start(writer, {QStringLiteral("FIRST"), QString::number(writes)});
    second.start(writer, {QStringLiteral("SECOND"), QString::number(writes)});
    for (QProcess *process : {&first, &second}) {
        QVERIFY(process->waitForFinished(120000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }
    platform::Registry registry;
    QVERIFY(registry.OpenKeyReadOnly(QStringLiteral("Software\\Writers")));
    for (int i = 0; i < writes; ++i)
        for (const QString &prefix : {QStringLiteral("FIRST"), QStringLiteral("SECOND")}) {
            const QString name = prefix + QString::number(i);
            QVERIFY2(registry.ValueExists(name), qPrintable(name + QStringLiteral(" was lost")));
            QCOMPARE(registry.ReadInteger(name), i);
        }
}

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
