// The registry store: its file format, what it keeps that the program does not know, and how its
// writes reach the file.
#include "platform/files/Files.h"
#include "platform/store/Registry.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Sandbox.h"
#include "tests/support/WriteFaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <sys/stat.h>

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

const QString keyT = QStringLiteral("Software\\T");
const QString keyU = QStringLiteral("Software\\U");
const QString sectionT = QStringLiteral("[HKEY_CURRENT_USER\\Software\\T]\n");
const QString sectionU = QStringLiteral("[HKEY_CURRENT_USER\\Software\\U]\n");

QByteArray storeText(const QString &body)
{
    return (QStringLiteral("Windows Registry Editor Version 5.00\n\n") + body).toUtf8();
}

// One store operation that writes "N" into Software\T.
void writeN(platform::Registry &registry, const QString &text)
{
    QVERIFY(registry.OpenKey(keyT, true));
    registry.WriteString(QStringLiteral("N"), text);
    registry.CloseKey();
    registry.CommitWrites();
}

} // namespace

class TestRegistry : public QObject {
    Q_OBJECT

private slots:
    void readsEveryEncodingOfExports_data();
    void readsEveryEncodingOfExports();
    void wrongTypesRaise_data();
    void wrongTypesRaise();
    void readsAsWindowsImports_data();
    void readsAsWindowsImports();
    void writeReplacesTheLineThatHoldsTheValue_data();
    void writeReplacesTheLineThatHoldsTheValue();
    void writeThatWouldNotReadBackFails_data();
    void writeThatWouldNotReadBackFails();
    void saveRemovesOnlyItsOwnLeftovers();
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
    // Saved as Unicode by an editor, the old format keeps its header and its single-byte strings.
    QTest::newRow("REGEDIT4 in UTF-16LE with a byte-order mark")
        << utf16WithBom(QStringLiteral("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\r\n"
                                       "\"USER\"=\"Пётр \\\"Петя\\\" C:\\\\дом\"\r\n\"SEX\"=dword:00000001\r\n"
                                       "\"TP\"=dword:ffffffff\r\n"
                                       "\"PROFILE\"=hex(2):25,55,53,45,52,50,52,4f,46,49,4c,45,25,5c,c4,00\r\n"))
        << user;
}

void TestRegistry::readsEveryEncodingOfExports()
{
    QFETCH(QByteArray, store);
    QFETCH(QString, user);
    Sandbox sandbox;
    writeFileBytes(sandbox.storeFile(), store);
    platform::Registry registry(sandbox.storeFile());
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
    platform::Registry registry(sandbox.storeFile());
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

void TestRegistry::readsAsWindowsImports_data()
{
    // What Windows' registry editor makes of each store: a string or a number the value reads
    // as, an invalid QVariant for a value it does not import; with no name, whether the key exists.
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("expected");
    const QVariant absent;
    const QString list = QStringLiteral("\"N\"=hex(2):41,00,");
    const QString M = QStringLiteral("\"M\"=\"m\"\n");
    QTest::newRow("string, blank, comment") << storeText(sectionT + "\"N\"=\"Value\" ;note\n") << keyT << "N" << QVariant("Value");
    QTest::newRow("string, comment") << storeText(sectionT + "\"N\"=\"Value\";note\n") << keyT << "N" << QVariant("Value");
    QTest::newRow("number, comment") << storeText(sectionT + "\"N\"=dword:00000004;note\n") << keyT << "N" << QVariant(4);
    QTest::newRow("number, blanks, comment") << storeText(sectionT + "\"N\"=dword: 4 \t;note\n") << keyT << "N" << QVariant(4);
    QTest::newRow("# after a value is no comment") << storeText(sectionT + "\"N\"=\"Value\"#note\n") << keyT << "N" << absent;
    QTest::newRow("text after a string") << storeText(sectionT + "\"N\"=\"Value\" more\n") << keyT << "N" << absent;
    QTest::newRow("hex list, trailing comma") << storeText(sectionT + list + "42,00,\n") << keyT << "N" << QVariant("AB");
    QTest::newRow("hex list, comment") << storeText(sectionT + list + "42,00 ;note\n") << keyT << "N" << QVariant("AB");
    QTest::newRow("continued list, comment after the backslash") << storeText(sectionT + list + "\\ ;note\n  42,00\n") << keyT << "N" << QVariant("AB");
    QTest::newRow("continued list, comment line within") << storeText(sectionT + list + "\\\n; note\n  42,00\n") << keyT << "N" << QVariant("AB");
    QTest::newRow("continued list, blank line within") << storeText(sectionT + list + "\\\n\n  42,00\n") << keyT << "N" << QVariant("AB");
    QTest::newRow("continued list, blanks before the backslash") << storeText(sectionT + list + " \t\\\n  42,00,00,00\n") << keyT << "N" << QVariant("AB");
    QTest::newRow("continued list at the end of the file") << storeText(sectionT + list + "\\") << keyT << "N" << QVariant("A");
    QTest::newRow("continued list at the end of the file, line end") << storeText(sectionT + list + "\\\n\n") << keyT << "N" << QVariant("A");
    QTest::newRow("continuation takes in the next value line") << storeText(sectionT + list + "\\\n" + M) << keyT << "N" << absent;
    QTest::newRow("value line taken in is lost") << storeText(sectionT + list + "\\\n" + M) << keyT << "M" << absent;
    QTest::newRow("# line ends a continued list") << storeText(sectionT + list + "\\\n#x\n" + M) << keyT << "N" << absent;
    QTest::newRow("line after a # line ending a list") << storeText(sectionT + list + "\\\n#x\n" + M) << keyT << "M" << QVariant("m");
    QTest::newRow("continuation at the end of a section takes in the key line")
        << storeText(sectionT + list + "\\\n\n" + sectionU + M) << keyU << "" << QVariant(false);
    QTest::newRow("values after a key line taken in stay in the key before")
        << storeText(sectionT + list + "\\\n\n" + sectionU + M) << keyT << "M" << QVariant("m");
    QTest::newRow("backslash without a comma is no continuation") << storeText(sectionT + "\"N\"=hex(2):41,00\\\n" + M) << keyT << "N" << absent;
    QTest::newRow("line after a backslash without a comma") << storeText(sectionT + "\"N\"=hex(2):41,00\\\n" + M) << keyT << "M" << QVariant("m");
    QTest::newRow("key line after a backslash without a comma")
        << storeText(sectionT + "\"N\"=hex(2):41,00\\\n" + sectionU + M) << keyU << "M" << QVariant("m");
    QTest::newRow("default value's list takes in the next line") << storeText(sectionT + "@=hex:01,\\\n" + M) << keyT << "M" << absent;
    QTest::newRow("later line wins") << storeText(sectionT + "\"N\"=dword:1\n\"n\"=dword:2\n") << keyT << "N" << QVariant(2);
    QTest::newRow("later section of the key wins")
        << storeText(sectionT + "\"N\"=\"a\"\n" + sectionU + sectionT + "\"N\"=\"b\"\n") << keyT << "N" << QVariant("b");
    QTest::newRow("value deleted") << storeText(sectionT + "\"N\"=\"a\"\n\"N\"=- ;gone\n") << keyT << "N" << absent;
    QTest::newRow("value set after its deletion") << storeText(sectionT + "\"N\"=\"a\"\n\"N\"=-\n\"N\"=\"b\"\n") << keyT << "N" << QVariant("b");
    QTest::newRow("deletion followed by text") << storeText(sectionT + "\"N\"=\"a\"\n\"N\"=-x\n") << keyT << "N" << QVariant("a");
    QTest::newRow("key deleted") << storeText(sectionT + "\"N\"=\"a\"\n[-HKEY_CURRENT_USER\\Software\\T]\n") << keyT << "" << QVariant(false);
    QTest::newRow("value of a deleted key") << storeText(sectionT + "\"N\"=\"a\"\n[-HKEY_CURRENT_USER\\Software\\T]\n") << keyT << "N" << absent;
    QTest::newRow("value of a key whose parent is deleted") << storeText(sectionT + "\"N\"=\"a\"\n[-HKEY_CURRENT_USER\\Software]\n") << keyT << "N" << absent;
    QTest::newRow("values after a key deletion go to no key")
        << storeText(sectionT + "[-HKEY_CURRENT_USER\\Software\\U]\n\"N\"=\"a\"\n") << keyT << "N" << absent;
    QTest::newRow("key made again after its deletion holds only later values")
        << storeText(sectionT + "\"N\"=\"a\"\n" + M + "[-HKEY_CURRENT_USER\\Software\\T]\n" + sectionT + "\"N\"=\"b\"\n") << keyT << "M" << absent;
    QTest::newRow("deleting a key below keeps its parent")
        << storeText("[HKEY_CURRENT_USER\\Software\\T\\Below]\n[-HKEY_CURRENT_USER\\Software\\T\\Below]\n") << keyT << "" << QVariant(true);
    QTest::newRow("deleting a key with a longer name keeps the key")
        << storeText(sectionT + "\"N\"=\"a\"\n[-HKEY_CURRENT_USER\\Software\\Tx]\n") << keyT << "N" << QVariant("a");
    QTest::newRow("lone CR line ends")
        << QByteArray("Windows Registry Editor Version 5.00\r\r[HKEY_CURRENT_USER\\Software\\T]\r\"N\"=\"a\"\r\"M\"=\"m\"\r")
        << keyT << "M" << QVariant("m");
}

void TestRegistry::readsAsWindowsImports()
{
    QFETCH(QByteArray, store);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QVariant, expected);
    Sandbox sandbox;
    writeFileBytes(sandbox.storeFile(), store);
    platform::Registry registry(sandbox.storeFile());
    if (name.isEmpty()) {
        QCOMPARE(registry.KeyExists(key), expected.toBool());
        return;
    }
    if (!registry.OpenKeyReadOnly(key)) {
        QVERIFY2(!expected.isValid(), "the key is missing");
        return;
    }
    QCOMPARE(registry.ValueExists(name), expected.isValid());
    if (expected.typeId() == QMetaType::Int)
        QCOMPARE(registry.ReadInteger(name), expected.toInt());
    else if (expected.isValid())
        QCOMPARE(registry.ReadString(name), expected.toString());
}

void TestRegistry::writeReplacesTheLineThatHoldsTheValue_data()
{
    // The store before and after the program writes "N"="new" into Software\T.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    const QString written = QStringLiteral("\"N\"=\"new\"\n");
    QTest::newRow("value with a comment") << storeText(sectionT + "\"N\"=\"old\" ;note\n\"X\"=\"x\" ;kept\n")
                                          << storeText(sectionT + written + "\"X\"=\"x\" ;kept\n");
    QTest::newRow("last of several lines") << storeText(sectionT + "\"N\"=\"a\"\n\"X\"=\"x\"\n\"n\"=\"b\"\n")
                                           << storeText(sectionT + "\"N\"=\"a\"\n\"X\"=\"x\"\n\"n\"=\"new\"\n");
    QTest::newRow("in the last section of the key") << storeText(sectionT + "\"N\"=\"a\"\n" + sectionU + sectionT + "\"N\"=\"b\"\n")
                                                    << storeText(sectionT + "\"N\"=\"a\"\n" + sectionU + sectionT + written);
    QTest::newRow("deletion of the value") << storeText(sectionT + "\"N\"=\"a\"\n\"N\"=-\n")
                                           << storeText(sectionT + "\"N\"=\"a\"\n" + written);
    QTest::newRow("continued value at the end of the file") << storeText(sectionT + "\"X\"=hex:00,\\\n")
                                                            << storeText(sectionT + written + "\"X\"=hex:00,\\\n");
    QTest::newRow("continued value, comment lines at the end of the file")
        << storeText(sectionT + "\"X\"=hex:00,\\\n; more\n\n") << storeText(sectionT + written + "\"X\"=hex:00,\\\n; more\n\n");
    QTest::newRow("line that only looks continued") << storeText(sectionT + "\"\"=hex\\\n")
                                                    << storeText(sectionT + "\"\"=hex\\\n" + written);
    QTest::newRow("new key before an open list of another key")
        << storeText(sectionU + "\"X\"=hex:00,\\\n") << storeText(sectionT + written + "\n" + sectionU + "\"X\"=hex:00,\\\n");
    QTest::newRow("key deleted after its values")
        << storeText(sectionT + "\"N\"=\"a\"\n[-HKEY_CURRENT_USER\\Software\\T]\n")
        << storeText(sectionT + "\"N\"=\"a\"\n[-HKEY_CURRENT_USER\\Software\\T]\n\n" + sectionT + written);
    QTest::newRow("key made again after its deletion")
        << storeText(sectionT + "\"N\"=\"a\"\n[-HKEY_CURRENT_USER\\Software\\T]\n" + sectionT + "\"X\"=\"x\"\n\n")
        << storeText(sectionT + "\"N\"=\"a\"\n[-HKEY_CURRENT_USER\\Software\\T]\n" + sectionT + "\"X\"=\"x\"\n" + written + "\n");
}

void TestRegistry::writeReplacesTheLineThatHoldsTheValue()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    Sandbox sandbox;
    writeFileBytes(sandbox.storeFile(), before);
    {
        platform::Registry registry(sandbox.storeFile());
        writeN(registry, QStringLiteral("new"));
    }
    QCOMPARE(readFileBytes(sandbox.storeFile()), after);
    platform::Registry registry(sandbox.storeFile());
    QVERIFY(registry.OpenKeyReadOnly(keyT));
    QCOMPARE(registry.ReadString(QStringLiteral("N")), QStringLiteral("new"));
}

void TestRegistry::writeThatWouldNotReadBackFails_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("text");
    // An open list outside any key takes in whatever follows it, a section too.
    QTest::newRow("open list before any key") << storeText("\"X\"=hex:00,\\\n") << QStringLiteral("new");
    QTest::newRow("open list after the deletion of a parent")
        << storeText("[-HKEY_CURRENT_USER\\Software]\n\"X\"=hex:00,\\\n") << QStringLiteral("new");
    QTest::newRow("text that breaks the line") << storeText(sectionT) << QStringLiteral("two\nlines");
}

void TestRegistry::writeThatWouldNotReadBackFails()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, text);
    Sandbox sandbox;
    writeFileBytes(sandbox.storeFile(), before);
    platform::Registry registry(sandbox.storeFile());
    QVERIFY_THROWS_EXCEPTION(platform::RegistryError, writeN(registry, text));
    QCOMPARE(readFileBytes(sandbox.storeFile()), before);
}

void TestRegistry::saveRemovesOnlyItsOwnLeftovers()
{
    Sandbox sandbox;
    const QByteArray store = storeText(sectionT);
    writeFileBytes(sandbox.storeFile(), store);
    const QString stem = sandbox.storeFile();
    const QString hidden = sandbox.home() + "/.user.reg.saving-";
    // What killed saves left under the saver's temporary names: whole, cut short, or empty.
    const QStringList leftovers{hidden + "AbCdEf", hidden + "q1W2e3", hidden + "ZZZZZZ"};
    writeFileBytes(leftovers[0], store.left(20));
    writeFileBytes(leftovers[1], store);
    writeFileBytes(leftovers[2], {});
    // A user's own copies keep whatever they hold, and so do names that only look alike.
    const QStringList others{stem + ".bad",          stem + ".backup",        stem + ".before",
                             stem + ".oldset",       stem + ".AbCdEf",        hidden + "AbCdE",
                             hidden + "AbCdEf1",     hidden + "Ab-dEf",       sandbox.home() + "/.other.reg.saving-AbCdEf",
                             sandbox.home() + "/.user.reg.AbCdEf", stem + ".Holder"};
    for (const QString &other : others)
        writeFileBytes(other, other == stem + ".Holder" ? QByteArray("my own notes") : store);
    platform::Registry registry(sandbox.storeFile());
    for (int save = 0; save < 3; ++save) {
        QVERIFY(registry.OpenKey(keyT, true));
        registry.WriteBool(QStringLiteral("AR"), save % 2 == 0);
        registry.CommitWrites();
    }
    for (const QString &leftover : leftovers)
        QVERIFY2(!QFileInfo::exists(leftover), qPrintable(leftover));
    for (const QString &other : others)
        QCOMPARE(readFileBytes(other), other == stem + ".Holder" ? QByteArray("my own notes") : store);
    // Each save went through a temporary file of its own and left none: what is left of that
    // shape is what only looks alike.
    QCOMPARE(QDir(sandbox.home()).entryList({".user.reg.saving-*"}, QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{".user.reg.saving-Ab-dEf", ".user.reg.saving-AbCdE", ".user.reg.saving-AbCdEf1"}));
}

void TestRegistry::namesCompareWithoutCaseAndKeepIt()
{
    Sandbox sandbox;
    writeFileBytes(sandbox.storeFile(), "Windows Registry Editor Version 5.00\n\n"
                                    "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n\"User\"=\"old\"\n");
    platform::Registry registry(sandbox.storeFile());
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
    platform::Registry registry(sandbox.storeFile());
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
    platform::Registry registry(sandbox.storeFile());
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
        platform::Registry registry(sandbox.storeFile());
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
    platform::Registry registry(sandbox.storeFile());
    QVERIFY(registry.OpenKeyReadOnly(QStringLiteral("Software\\T")));
    QCOMPARE(registry.ReadString(QStringLiteral("PATH")), QStringLiteral("%Д%"));
}

void TestRegistry::writesWaitForTheEndOfTheOperation()
{
    Sandbox sandbox;
    platform::Registry registry(sandbox.storeFile());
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
    platform::Registry registry(sandbox.storeFile());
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
    platform::Registry registry(sandbox.storeFile());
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
    platform::Registry registry(sandbox.storeFile());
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
    platform::Registry registry(blocker + QStringLiteral("/deeper/user.reg"));
    QVERIFY(!registry.KeyExists(versionKey));
    QVERIFY(registry.OpenKey(versionKey, true));
    registry.WriteBool(QStringLiteral("AR"), true);
    QVERIFY_THROWS_EXCEPTION(platform::RegistryError, registry.CommitWrites());
    QCOMPARE(readFileBytes(blocker), QByteArray("a file, not a folder"));
}

void TestRegistry::createdFoldersArePrivate()
{
    // Under a umask as open as most users have: under 077 every folder would be private anyway.
    const mode_t previousUmask = ::umask(022);
    const auto restoreUmask = qScopeGuard([previousUmask] { ::umask(previousUmask); });
    Sandbox sandbox;
    const QString storeFile = sandbox.home() + QStringLiteral("/config/deloplan/user.reg"); // no folder yet
    platform::Registry registry(storeFile);
    QVERIFY(registry.OpenKey(versionKey, true));
    registry.WriteBool(QStringLiteral("AR"), true);
    registry.CommitWrites();
    const QFileInfo store(storeFile);
    QVERIFY(store.isFile());
    const auto groupOrOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                               | QFile::WriteOther | QFile::ExeOther;
    const auto owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const QString &folder : {store.absolutePath(), QFileInfo(store.absolutePath()).absolutePath()}) {
        const QFileInfo info(folder);
        QVERIFY2((info.permissions() & groupOrOthers) == 0, qPrintable(folder));
        QVERIFY2((info.permissions() & owner) == owner, qPrintable(folder));
    }
    // The file itself keeps the user's umask.
    QCOMPARE(store.permissions() & (owner | groupOrOthers),
             QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
}

void TestRegistry::interruptedSaveLeavesTheOldFile()
{
    Sandbox sandbox;
    const QByteArray before = "Windows Registry Editor Version 5.00\n\n"
                              "[HKEY_CURRENT_USER\\Software\\T]\n\"A\"=\"old\"\n";
    writeFileBytes(sandbox.storeFile(), before);
    platform::Registry registry(sandbox.storeFile());
    QVERIFY(registry.OpenKey(QStringLiteral("Software\\T"), true));
    registry.WriteString(QStringLiteral("A"), QStringLiteral("new"));
    platform::testing::failWritesAfter(10);
    QVERIFY_THROWS_EXCEPTION(platform::RegistryError, registry.CommitWrites());
    platform::testing::failWritesAfter(-1);
    QCOMPARE(readFileBytes(sandbox.storeFile()), before);
    QCOMPARE(QDir(sandbox.home()).entryList({QStringLiteral("*user.reg*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("user.reg")});
}

void TestRegistry::concurrentWritersBothSurvive()
{
    Sandbox sandbox;
    constexpr int writes = 40;
    const QString writer = QCoreApplication::applicationDirPath() + QStringLiteral("/registry_writer");
    QProcess first, second;
    first.start(writer, {sandbox.storeFile(), QStringLiteral("FIRST"), QString::number(writes)});
    second.start(writer, {sandbox.storeFile(), QStringLiteral("SECOND"), QString::number(writes)});
    for (QProcess *process : {&first, &second}) {
        QVERIFY(process->waitForFinished(120000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }
    platform::Registry registry(sandbox.storeFile());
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
