// The settings store: what each registry state at start leads to, in the record, in the store
// file afterwards and in what the store tells its caller, and how failures are reported.
#include "platform/store/Registry.h"
#include "settings/SettingsStore.h"
#include "settings/StoreFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Sandbox.h"

#include <QFile>
#include <QMap>
#include <QTest>

namespace {

using Values = QMap<QString, QString>; // value name → data as the store file writes it

// Stores built by these tests open with this line and its blank line;
// unparsableStoreIsReportedAndKept leaves them out to get a file that fails to load.
const QString header = QStringLiteral("Windows Registry Editor Version 5.00\n\n");
// The newline at the end is part of the constant: it lets the text be joined to values directly,
// and valuesIn counts on it when it compares section lines.
const QString rootSection = QStringLiteral("[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella]\n");
// Holds the quotes too, because valuesIn returns data exactly as it stands in the file.
const QString mics = QStringLiteral("\"WARNING: Do not remove LAST\"");

// Must end in a newline like rootSection, so that the result serves both as text to write and as
// the section to look for in valuesIn.
QString section(const QString &version)
{
    return QStringLiteral("[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\%1]\n").arg(version);
}

// Eight hex digits padded with zeros: 10 gives dword:0000000a, and -1 goes through quint32 to
// dword:ffffffff. Flags may be passed as well, since a bool converts to 0 or 1.
QString dword(std::int32_t number)
{
    return QStringLiteral("dword:%1").arg(quint32(number), 8, 16, QChar(u'0'));
}

// Adds no escapes. Registry files escape quotes and backslashes inside a string, so use this only
// for texts that hold neither.
QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// Read without the program's own parser, so that its faults cannot hide themselves.
Values valuesIn(const QByteArray &file, const QString &sectionLine)
{
    // Stays empty when the section is missing, so an absent key and an empty one look the same to
    // the caller. A name that occurs twice keeps its last data.
    Values values;
    bool inside = false;
    // Splits UTF-8 text at bare newlines only. A file in UTF-16 or with CRLF endings would match
    // no section, which is why windowsExportIsLoadedAsItIs compares the record instead.
    for (const QString &line : QString::fromUtf8(file).split(u'\n')) {
        // The split took the newline off, so it is put back before the comparison. Any other
        // section line ends the one being read.
        if (line.startsWith(u'['))
            inside = line + u'\n' == sectionLine;
        else if (inside && line.startsWith(u'"')) {
            // Finds the quote that closes the name. In "AR"=dword:00000001 it is at 3, so the name
            // is the 2 characters from 1 and the data starts at 5.
            const qsizetype equals = line.indexOf(QStringLiteral("\"="));
            values.insert(line.mid(1, equals - 1), line.mid(equals + 2));
        }
    }
    // The map sorts by name, so comparisons of it say nothing about the order in the file;
    // firstStartWritesTheDefaults covers that.
    return values;
}

// Turns a record into the form valuesIn gives, so that a record and a version key can be compared
// directly.
Values stored(const TSettingsRecord &settings)
{
    // Data is compared as text with its type, so a number stored as the string "1" differs from
    // dword:00000001. A setting added to the store needs a line here and one in defaultsStored.
    return {{QStringLiteral("VERSION"), quoted(settings.ProgramVersion)},
            {QStringLiteral("AR"), dword(settings.AlwaysRemind)},
            {QStringLiteral("AF"), dword(settings.AutoClean)},
            {QStringLiteral("NS"), dword(settings.NoSplash)},
            {QStringLiteral("USER"), quoted(settings.UserName)},
            {QStringLiteral("SEX"), dword(settings.Sex)},
            {QStringLiteral("CALL"), dword(settings.CallForm)},
            {QStringLiteral("NH"), dword(settings.NoHello)},
            {QStringLiteral("NTB"), dword(settings.NoToolBar)},
            {QStringLiteral("TP"), dword(settings.ToolBarPos)},
            {QStringLiteral("HF"), dword(settings.HelloForm)},
            {QStringLiteral("TN"), dword(settings.NoticeMinutes)},
            {QStringLiteral("AFQ"), dword(settings.PastDaysUnasked)}};
}

// The version key as a save of the record with these fields changed writes it.
Values savedWith(const std::function<void(TSettingsRecord &)> &change)
{
    // Fields that the change leaves alone keep the record's defaults, so a test names only what
    // should differ.
    TSettingsRecord settings;
    change(settings);
    return stored(settings);
}

QByteArray readStore(const Sandbox &sandbox)
{
    return readFileBytes(sandbox.storeFile());
}

using Outcomes = QList<StoreOutcome>;

// Runs LoadSettings on a fresh record, keeping what it tells in the order it tells it.
TSettingsRecord load(Outcomes &outcomes)
{
    // Starts from defaults, so whatever differs afterwards came from the store.
    TSettingsRecord settings;
    // The path is asked for on every call, so a test must have its sandbox, and any change to
    // DELOPLAN_REGISTRY, in place before it calls load.
    platform::Registry registry(SettingsStoreFile());
    // Outcomes are appended rather than kept as a last value, so a test also sees a repeated
    // report or one too many.
    LoadSettings(settings, registry, [&](StoreOutcome outcome) { outcomes.append(outcome); });
    return settings;
}

// What a first start stores, written out here rather than taken from the record's own defaults.
const Values defaultsStored = {
    {QStringLiteral("VERSION"), QStringLiteral("\"0.3\"")},   {QStringLiteral("AR"), QStringLiteral("dword:00000000")},
    {QStringLiteral("AF"), QStringLiteral("dword:00000001")},  {QStringLiteral("NS"), QStringLiteral("dword:00000000")},
    {QStringLiteral("USER"), QStringLiteral("\"Ваше имя\"")}, {QStringLiteral("SEX"), QStringLiteral("dword:00000002")},
    {QStringLiteral("CALL"), QStringLiteral("dword:00000000")}, {QStringLiteral("NH"), QStringLiteral("dword:00000000")},
    {QStringLiteral("NTB"), QStringLiteral("dword:00000000")}, {QStringLiteral("TP"), QStringLiteral("dword:00000000")},
    {QStringLiteral("HF"), QStringLiteral("dword:00000000")}, {QStringLiteral("TN"), QStringLiteral("dword:00000000")},
    {QStringLiteral("AFQ"), QStringLiteral("dword:00000000")}};


// A version key holding every value, none at its default.
const QString fullVersion03 = section(QStringLiteral("0.3"))
                              + QStringLiteral("\"VERSION\"=\"0.3\"\n\"AR\"=dword:00000001\n\"AF\"=dword:00000000\n"
                                               "\"NS\"=dword:00000001\n\"USER\"=\"Пётр\"\n\"SEX\"=dword:00000001\n"
                                               "\"CALL\"=dword:00000005\n\"NH\"=dword:00000001\n"
                                               "\"NTB\"=dword:00000001\n\"TP\"=dword:00000002\n\"HF\"=dword:00000003\n"
                                               "\"TN\"=dword:0000000a\n\"AFQ\"=dword:00000001\n");
// Must agree with the text of fullVersion03 value by value. Since each field set here differs from
// its default, a value that the load skips shows up as a difference.
const auto fullVersion03Record = [](TSettingsRecord &s) {
    s.AlwaysRemind = true;
    s.AutoClean = false;
    s.NoSplash = true;
    s.UserName = QStringLiteral("Пётр");
    s.Sex = 1;
    s.CallForm = 5;
    s.NoHello = true;
    s.NoToolBar = true;
    s.ToolBarPos = 2;
    s.HelloForm = 3;
    // The file holds 0000000a, so this also shows that the number is read as hexadecimal.
    s.NoticeMinutes = 10;
    s.PastDaysUnasked = true;
};
// An earlier version's settings, with the values an import never takes set as well.
const QString version02 = section(QStringLiteral("0.2"))
                          + QStringLiteral("\"VERSION\"=\"0.2\"\n\"AR\"=dword:00000001\n\"NS\"=dword:00000001\n"
                                           "\"USER\"=\"Анна\"\n\"SEX\"=dword:00000001\n\"CALL\"=dword:00000004\n"
                                           "\"NH\"=dword:00000001\n\"NTB\"=dword:00000001\n\"TP\"=dword:00000003\n"
                                           "\"HF\"=dword:00000002\n");
// NH, NTB, TP and HF are in version02 but are left out here, so the tests expect them at their
// defaults after the import. AF is not in version02 and keeps its default of 1.
const auto version02Imported = [](TSettingsRecord &s) {
    s.AlwaysRemind = true;
    s.NoSplash = true;
    s.UserName = QStringLiteral("Анна");
    s.Sex = 1;
    s.CallForm = 4;
};

} // namespace

// Each test that touches the store makes its own Sandbox, so no test depends on what another one
// wrote. Qt Test calls a slot ending in _data first and then runs the slot of the same name once
// for each row.
class TestSettingsStore : public QObject {
    Q_OBJECT

private slots:
    void registryStatesAtStart_data();
    void registryStatesAtStart();
    void firstStartWritesTheDefaults();
    void missingHelloFormKeepsItsDefault();
    void windowsExportIsLoadedAsItIs();
    void saveKeepsWhatTheProgramDoesNotKnow();
    void sexStoredAsStringKeepsAllButTheName();
    void tableIndexesPastTheTablesBecomeZero_data();
    void tableIndexesPastTheTablesBecomeZero();
    void failedImportKeepsWhatItRead();
    void unreadableRootKeyTakesOverOnlyTheName();
    void unparsableStoreIsReportedAndKept();
    void unwritableStoreIsReportedAndTheProgramGoesOn();
    void saveKeepsWritesMadeBeforeAFailure();
    void peekingReadsAndWritesNothing_data();
    void peekingReadsAndWritesNothing();
    void versionDigit_data();
    void versionDigit();
};

// Each row gives the store text before the start and everything expected after it. A new column
// needs a value in each row, in the same order, and a QFETCH in the test.
void TestSettingsStore::registryStatesAtStart_data()
{
    QTest::addColumn<QString>("store");        // empty: no store file
    QTest::addColumn<Values>("versionKey");    // the version key afterwards
    QTest::addColumn<QString>("last");         // LAST afterwards, as written; empty: absent
    QTest::addColumn<QString>("mics");         // MICS afterwards; empty: absent
    QTest::addColumn<bool>("imported");        // the store told of an import
    QTest::addColumn<bool>("unchanged");       // the file was not written

    const Values &defaults = defaultsStored;
    QTest::newRow("first start: no root key") << QString() << defaults << "\"0.3\"" << mics << false << false;
    // The only row expected to leave the file alone: the current version's key exists, so there is
    // nothing to import or to fill in.
    QTest::newRow("LAST 0.3 and its key: values loaded, nothing written")
        << header + rootSection + "\"LAST\"=\"0.3\"\n\n" + fullVersion03 << savedWith(fullVersion03Record)
        << "\"0.3\"" << QString() << false << true;
    // The version key is written, but MICS stays absent, so it does not come with every save. It
    // appears in the rows where LAST is created or replaced.
    QTest::newRow("LAST 0.3 without its key: defaults saved, LAST and MICS untouched")
        << header + rootSection + "\"LAST\"=\"0.3\"\n" << defaults << "\"0.3\"" << QString() << false << false;
    // The import reads the 0.2 key, and the result is saved as a new 0.3 key, after which LAST
    // names 0.3.
    QTest::newRow("LAST 0.2 without the key of 0.3: imported")
        << header + rootSection + "\"LAST\"=\"0.2\"\n\n" + version02 << savedWith(version02Imported) << "\"0.3\""
        << mics << true << false;
    // Here the values stand in the root key itself, with VERSION in place of LAST. AF is present
    // and is taken over, while NH and HF are present and are not.
    QTest::newRow("VERSION 0.1 in the root key: imported from it")
        << header + rootSection
               + "\"VERSION\"=\"0.1\"\n\"AR\"=dword:00000001\n\"AF\"=dword:00000000\n\"USER\"=\"Иван\"\n"
                 "\"SEX\"=dword:00000000\n\"CALL\"=dword:00000007\n\"NH\"=dword:00000001\n\"HF\"=dword:00000004\n"
        << savedWith([](TSettingsRecord &s) {
               s.AlwaysRemind = true;
               s.AutoClean = false;
               s.UserName = QStringLiteral("Иван");
               s.Sex = 0;
               s.CallForm = 7;
           })
        << "\"0.3\"" << mics << true << false;
    QTest::newRow("root key naming no version: defaults saved")
        << header + rootSection + "\"OTHER\"=\"x\"\n" << defaults << "\"0.3\"" << mics << false << false;
    // LAST decides, not the presence of the 0.3 key. The import is laid over defaults and saved
    // whole, so nothing of the old key survives: TN goes from 10 back to 0 and AF from 0 to 1.
    QTest::newRow("LAST 0.2 beside the key of 0.3: the import overwrites it")
        << header + rootSection + "\"LAST\"=\"0.2\"\n\n" + version02 + "\n" + fullVersion03
        << savedWith(version02Imported)
        << "\"0.3\"" << mics << true << false;
    // VersionDigit gives '5' for 0.5, which is above the '3' of 0.3. The later version's name is
    // not taken over, and LAST is left for that version to find.
    QTest::newRow("LAST 0.5, a later version: no import, LAST stays")
        << header + rootSection + "\"LAST\"=\"0.5\"\n\n" + section("0.5") + "\"USER\"=\"Из будущего\"\n" << defaults
        << "\"0.5\"" << QString() << false << false;
    // Only the third character is compared: '0' of 1.0 is below '3' of 0.3, so the version counts
    // as older. Its key holds just a name, and the other settings stay at their defaults.
    QTest::newRow("LAST 1.0 with its key: counts as older, imported")
        << header + rootSection + "\"LAST\"=\"1.0\"\n\n" + section("1.0") + "\"USER\"=\"Десятый\"\n"
        << savedWith([](TSettingsRecord &s) { s.UserName = QStringLiteral("Десятый"); }) << "\"0.3\"" << mics << true
        << false;
    // Older by its digit, but with no key to read from. The defaults are saved without any
    // message, and LAST is replaced, unlike in the 0.5 row.
    QTest::newRow("LAST 1.0 without its key: nothing imported, LAST replaced")
        << header + rootSection + "\"LAST\"=\"1.0\"\n" << defaults << "\"0.3\"" << mics << false << false;
}

void TestSettingsStore::registryStatesAtStart()
{
    QFETCH(QString, store);
    QFETCH(Values, versionKey);
    QFETCH(QString, last);
    QFETCH(QString, mics);
    QFETCH(bool, imported);
    QFETCH(bool, unchanged);
    Sandbox sandbox;
    // An empty file would be a different case from no file, so nothing is written for a first
    // start.
    if (!store.isEmpty())
        writeFileBytes(sandbox.storeFile(), store.toUtf8());

    Outcomes outcomes;
    const TSettingsRecord settings = load(outcomes);

    const QByteArray after = readStore(sandbox);
    QCOMPARE(valuesIn(after, section(QStringLiteral("0.3"))), versionKey);
    // the version key is read back after every save, so the record holds what it holds
    QCOMPARE(stored(settings), versionKey);
    const Values root = valuesIn(after, rootSection);
    // A missing name gives an empty string, which is how the rows express that LAST or MICS is
    // absent.
    QCOMPARE(root.value(QStringLiteral("LAST")), last);
    QCOMPARE(root.value(QStringLiteral("MICS")), mics);
    // Compares the bytes, because the maps above would not notice a file rewritten with the same
    // values in another order or layout.
    if (unchanged)
        QCOMPARE(after, store.toUtf8());
    // Compares the whole list: an import is told exactly once, and a failure beside it would fail
    // the row.
    QCOMPARE(outcomes, imported ? Outcomes{StoreOutcome::Imported} : Outcomes{});
}

// The row for a first start checks only the values; here the layout counts too: the order of
// values and keys, the blank lines and the final newline.
void TestSettingsStore::firstStartWritesTheDefaults()
{
    Sandbox sandbox;
    Outcomes outcomes;
    load(outcomes);
    QVERIFY(outcomes.isEmpty());
    // The name is spelled out as UTF-8 bytes, so the check fixes the encoding of the file as well.
    // The version key stands before the root key, as a save writes LAST after it.
    QCOMPARE(readStore(sandbox), QByteArray("Windows Registry Editor Version 5.00\n"
                                            "\n"
                                            "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n"
                                            "\"VERSION\"=\"0.3\"\n"
                                            "\"AR\"=dword:00000000\n"
                                            "\"AF\"=dword:00000001\n"
                                            "\"NS\"=dword:00000000\n"
                                            "\"USER\"=\"\xD0\x92\xD0\xB0\xD1\x88\xD0\xB5 \xD0\xB8\xD0\xBC\xD1\x8F\"\n" // Ваше имя
                                            "\"SEX\"=dword:00000002\n"
                                            "\"CALL\"=dword:00000000\n"
                                            "\"NH\"=dword:00000000\n"
                                            "\"NTB\"=dword:00000000\n"
                                            "\"TP\"=dword:00000000\n"
                                            "\"HF\"=dword:00000000\n"
                                            "\"TN\"=dword:00000000\n"
                                            "\"AFQ\"=dword:00000000\n"
                                            "\n"
                                            "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella]\n"
                                            "\"LAST\"=\"0.3\"\n"
                                            "\"MICS\"=\"WARNING: Do not remove LAST\"\n"));
}

void TestSettingsStore::missingHelloFormKeepsItsDefault()
{
    Sandbox sandbox;
    QString store = header + rootSection + "\"LAST\"=\"0.3\"\n\n" + fullVersion03;
    // The text must match fullVersion03 exactly. If it did not, nothing would be removed and
    // HelloForm would load as 3.
    store.remove(QStringLiteral("\"HF\"=dword:00000003\n"));
    writeFileBytes(sandbox.storeFile(), store.toUtf8());
    Outcomes outcomes;
    const TSettingsRecord settings = load(outcomes);
    QCOMPARE(settings.HelloForm, 0);
    // Shows that the rest of the key was still loaded; with defaults all round HelloForm would be
    // 0 as well.
    QCOMPARE(settings.ToolBarPos, 2);
    QVERIFY(outcomes.isEmpty());
    // A missing value is neither reported nor filled in on disk.
    QCOMPARE(readStore(sandbox), store.toUtf8());
}

void TestSettingsStore::windowsExportIsLoadedAsItIs()
{
    Sandbox sandbox;
    const QString text = header + rootSection + "\"LAST\"=\"0.3\"\n\n" + fullVersion03;
    // An export of this kind is UTF-16 with a byte order mark and CRLF line ends. The copy is
    // needed because replace changes the string it is called on.
    const QByteArray store = utf16WithBom(QString(text).replace(u'\n', QStringLiteral("\r\n")));
    writeFileBytes(sandbox.storeFile(), store);
    Outcomes outcomes;
    QCOMPARE(stored(load(outcomes)), savedWith(fullVersion03Record));
    QVERIFY(outcomes.isEmpty());
    // Loading must not convert the file to the program's own UTF-8 form.
    QCOMPARE(readStore(sandbox), store);
}

void TestSettingsStore::saveKeepsWhatTheProgramDoesNotKnow()
{
    Sandbox sandbox;
    // An unknown value and a comment at the end of the version key, the very section that the save
    // writes into.
    const QString unknownInKey = QStringLiteral("\"COLOUR\"=\"синий\"\n; a note of the user's\n");
    // A sibling key with a value type that the settings do not use, so it has to be carried
    // through as it was written.
    const QString unknownKey = QStringLiteral("[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\Extras]\n"
                                              "\"PATH\"=hex(2):25,00,41,00,25,00,00,00\n");
    const QString store =
        header + rootSection + "\"LAST\"=\"0.3\"\n\n" + fullVersion03 + unknownInKey + "\n" + unknownKey;
    writeFileBytes(sandbox.storeFile(), store.toUtf8());
    TSettingsRecord settings;
    settings.UserName = QStringLiteral("Другое имя");
    platform::Registry registry(SettingsStoreFile());
    // Saves without loading first, so what survives must come from the file and not from the
    // record.
    QVERIFY(SaveSettings(settings, registry));
    const QString after = QString::fromUtf8(readStore(sandbox));
    // Looks for both lines together, so the comment must also stay right after the value it
    // follows.
    QVERIFY2(after.contains(unknownInKey), qPrintable(after));
    // The unknown key must still start on a line of its own and remain the last thing in the file.
    QVERIFY2(after.endsWith(u'\n' + unknownKey), qPrintable(after));
    // The known values are all replaced by the record's, for instance TN 10 by 0, and COLOUR is
    // the one extra that remains.
    Values expected = stored(settings);
    expected.insert(QStringLiteral("COLOUR"), QStringLiteral("\"синий\""));
    QCOMPARE(valuesIn(after.toUtf8(), section(QStringLiteral("0.3"))), expected);
}

void TestSettingsStore::sexStoredAsStringKeepsAllButTheName()
{
    Sandbox sandbox;
    QString store = header + rootSection + "\"LAST\"=\"0.3\"\n\n" + fullVersion03;
    // The digit is the same and only the type changes, so the failure comes from the type alone.
    store.replace(QStringLiteral("\"SEX\"=dword:00000001"), QStringLiteral("\"SEX\"=\"1\""));
    writeFileBytes(sandbox.storeFile(), store.toUtf8());
    Outcomes outcomes;
    TSettingsRecord settings = load(outcomes);
    QCOMPARE(outcomes, Outcomes{StoreOutcome::ReadFailed});
    // The name goes into the record as it is read, while the other values are taken over only when
    // the whole load succeeds. So even sound ones such as TN 10 are missing here.
    QCOMPARE(stored(settings), savedWith([](TSettingsRecord &s) { s.UserName = QStringLiteral("Пётр"); }));
    // A failed load saves nothing; otherwise the defaults now in the record would replace the
    // user's settings.
    QCOMPARE(readStore(sandbox), store.toUtf8());

    settings.HelloForm = 4;
    platform::Registry registry(SettingsStoreFile());
    // An explicit save does overwrite the key: SEX turns from the string into dword:00000002, and
    // the values that were not taken over give way to the record's defaults.
    QVERIFY(SaveSettings(settings, registry));
    QCOMPARE(valuesIn(readStore(sandbox), section(QStringLiteral("0.3"))), stored(settings));
}

void TestSettingsStore::tableIndexesPastTheTablesBecomeZero_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<Values>("versionKey");
    QTest::addColumn<bool>("imported");
    // The same limits are tried on two paths: under 0.3 the values are loaded, under 0.2 they are
    // imported. Each row adds only the values it is about, and the rest stay at their defaults.
    const QString current = header + rootSection + "\"LAST\"=\"0.3\"\n\n" + section("0.3");
    const QString older = header + rootSection + "\"LAST\"=\"0.2\"\n\n" + section("0.2");
    // 0x12 is 18, one past the last accepted index; the row for 17 is the other side of that
    // limit.
    QTest::newRow("CALL 18 loaded") << current + "\"CALL\"=dword:00000012\n" << savedWith([](TSettingsRecord &) {}) << false;
    // The stored ffffffff reads as the signed number -1, so a check of the upper limit alone would
    // let it through.
    QTest::newRow("CALL -1 loaded") << current + "\"CALL\"=dword:ffffffff\n" << savedWith([](TSettingsRecord &) {}) << false;
    QTest::newRow("CALL 17 loaded") << current + "\"CALL\"=dword:00000011\n"
                                    << savedWith([](TSettingsRecord &s) { s.CallForm = 17; }) << false;
    // The greetings end at 4: 5 falls back to 0, and 4 in the next row is kept.
    QTest::newRow("HF 5 loaded") << current + "\"HF\"=dword:00000005\n" << savedWith([](TSettingsRecord &) {}) << false;
    QTest::newRow("HF 4 loaded") << current + "\"HF\"=dword:00000004\n"
                                 << savedWith([](TSettingsRecord &s) { s.HelloForm = 4; }) << false;
    // 0x5a1 is 1441 minutes, one more than a day. It becomes 0 and is not cut down to 1440, which
    // is 0x5a0 and still accepted.
    QTest::newRow("TN beyond a day loaded") << current + "\"TN\"=dword:000005a1\n" << savedWith([](TSettingsRecord &) {}) << false;
    QTest::newRow("TN a day loaded") << current + "\"TN\"=dword:000005a0\n"
                                     << savedWith([](TSettingsRecord &s) { s.NoticeMinutes = 1440; }) << false;
    // These two are not limited by the load, so code that uses them has to cope with numbers
    // outside its choices.
    QTest::newRow("SEX and TP keep any value")
        << current + "\"SEX\"=dword:00000009\n\"TP\"=dword:00000007\n" << savedWith([](TSettingsRecord &s) {
               s.Sex = 9;
               s.ToolBarPos = 7;
           }) << false;
    QTest::newRow("CALL 18 imported") << older + "\"CALL\"=dword:00000012\n" << savedWith([](TSettingsRecord &) {}) << true;
    QTest::newRow("SEX 9 imported") << older + "\"SEX\"=dword:00000009\n"
                                    << savedWith([](TSettingsRecord &s) { s.Sex = 9; }) << true;
}

void TestSettingsStore::tableIndexesPastTheTablesBecomeZero()
{
    QFETCH(QString, store);
    QFETCH(Values, versionKey);
    QFETCH(bool, imported);
    Sandbox sandbox;
    writeFileBytes(sandbox.storeFile(), store.toUtf8());
    Outcomes outcomes;
    // Checks only the record; what the file holds for a number out of range is not asserted here.
    QCOMPARE(stored(load(outcomes)), versionKey);
    QCOMPARE(outcomes, imported ? Outcomes{StoreOutcome::Imported} : Outcomes{});
}

void TestSettingsStore::failedImportKeepsWhatItRead()
{
    Sandbox sandbox;
    // USER is a number where a string belongs, with a good value before it and one after it.
    writeFileBytes(sandbox.storeFile(), (header + rootSection
                         + "\"VERSION\"=\"0.1\"\n\"AR\"=dword:00000001\n\"USER\"=dword:00000001\n"
                           "\"SEX\"=dword:00000000\n")
                            .toUtf8());
    Outcomes outcomes;
    const TSettingsRecord settings = load(outcomes);
    QCOMPARE(outcomes, Outcomes{StoreOutcome::ImportReadFailed});
    // AR was taken before USER failed, while SEX stays at its default of 2 although the store says
    // 0.
    const Values expected = savedWith([](TSettingsRecord &s) { s.AlwaysRemind = true; });
    QCOMPARE(stored(settings), expected);
    // Unlike a failed load of the current version, a failed import still saves what it has, so the
    // 0.3 key exists afterwards.
    QCOMPARE(valuesIn(readStore(sandbox), section(QStringLiteral("0.3"))), expected);
}

// One flag tells whether the load went well: a root key that fails to read keeps the version
// key's values out of the record, all but the name, which goes into the record as it is read.
void TestSettingsStore::unreadableRootKeyTakesOverOnlyTheName()
{
    Sandbox sandbox;
    // Only LAST has the wrong type; the version key itself is complete and readable.
    const QByteArray store = (header + rootSection + "\"LAST\"=dword:00000003\n\n" + fullVersion03).toUtf8();
    writeFileBytes(sandbox.storeFile(), store);
    Outcomes outcomes;
    const TSettingsRecord settings = load(outcomes);
    QCOMPARE(outcomes, Outcomes{StoreOutcome::ReadFailed});
    // Starts from the written-out defaults, so a changed default in the record would show up here
    // too.
    Values expected = defaultsStored;
    expected.insert(QStringLiteral("USER"), QStringLiteral("\"Пётр\""));
    QCOMPARE(stored(settings), expected);
    QCOMPARE(readStore(sandbox), store);
}

void TestSettingsStore::unparsableStoreIsReportedAndKept()
{
    Sandbox sandbox;
    // A valid section and value, but without the header line, so the file as a whole is refused.
    const QByteArray broken = "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n\"USER\"=\"lost header\"\n";
    writeFileBytes(sandbox.storeFile(), broken);
    Outcomes outcomes;
    TSettingsRecord settings = load(outcomes);
    // the root key and the version key both fail to open
    QCOMPARE(outcomes, Outcomes(2, StoreOutcome::ReadFailed));
    QCOMPARE(stored(settings), stored(TSettingsRecord()));
    // The start only reports the damage; the file is set aside later, by the first save.
    QCOMPARE(readStore(sandbox), broken);

    settings.UserName = QStringLiteral("Новое имя");
    platform::Registry registry(SettingsStoreFile());
    QVERIFY(SaveSettings(settings, registry));
    // The save moves the old content to a name ending in .bad, so the user's text is not lost when
    // a new store takes its place.
    QCOMPARE(readFileBytes(sandbox.storeFile() + QStringLiteral(".bad")), broken);
    QCOMPARE(valuesIn(readStore(sandbox), section(QStringLiteral("0.3"))), stored(settings));
    // The new store also gets its LAST, so the next start finds the version key.
    QCOMPARE(valuesIn(readStore(sandbox), rootSection).value(QStringLiteral("LAST")), QStringLiteral("\"0.3\""));
}

void TestSettingsStore::unwritableStoreIsReportedAndTheProgramGoesOn()
{
    Sandbox sandbox;
    // A plain file in place of a folder makes the write fail even for the root user, whom folder
    // permissions would not stop.
    const QString blocker = sandbox.home() + QStringLiteral("/blocker");
    writeFileBytes(blocker, "a file where the store's folder should be");
    qputenv("DELOPLAN_REGISTRY", (blocker + QStringLiteral("/user.reg")).toLocal8Bit());
    Outcomes outcomes;
    const TSettingsRecord settings = load(outcomes);
    // Only the write is reported: a store that does not exist yet is a first start and not a read
    // failure.
    QCOMPARE(outcomes, Outcomes{StoreOutcome::WriteFailed});
    QCOMPARE(stored(settings), stored(TSettingsRecord()));
}

void TestSettingsStore::saveKeepsWritesMadeBeforeAFailure()
{
    Sandbox sandbox;
    // LAST of the wrong type fails the save after the version key is written
    writeFileBytes(sandbox.storeFile(), (header + rootSection + "\"LAST\"=dword:00000003\n").toUtf8());
    TSettingsRecord settings;
    settings.UserName = QStringLiteral("Оля");
    platform::Registry registry(SettingsStoreFile());
    // A partial save still returns false, so the result does not mean that the file is unchanged.
    QVERIFY(!SaveSettings(settings, registry));
    const QByteArray after = readStore(sandbox);
    QCOMPARE(valuesIn(after, section(QStringLiteral("0.3"))), stored(settings));
    // Comparing the whole map shows two things: the wrongly typed LAST is left as it was, and MICS
    // is not added after the failure.
    QCOMPARE(valuesIn(after, rootSection), (Values{{QStringLiteral("LAST"), QStringLiteral("dword:00000003")}}));
}

// What a program that only reads the settings (the notification service) sees; the store is
// never written, not even at a first start or for an older version's settings.
void TestSettingsStore::peekingReadsAndWritesNothing_data()
{
    QTest::addColumn<QString>("store"); // empty: no store file
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("noticeMinutes");
    QTest::addColumn<QString>("userName");
    QTest::newRow("no store: the defaults") << QString() << true << 0 << "Ваше имя";
    // 0x0f is 15 minutes. The key has only these two values, so missing ones do not make the read
    // fail.
    QTest::newRow("this version's values")
        << header + rootSection + "\"LAST\"=\"0.3\"\n\n" + section("0.3") + "\"TN\"=dword:0000000f\n\"USER\"=\"Пётр\"\n"
        << true << 15 << "Пётр";
    QTest::newRow("only an older version's: not imported")
        << header + rootSection + "\"LAST\"=\"0.2\"\n\n" + version02 << true << 0 << "Ваше имя";
    // The result is false, yet the record still holds usable defaults, so a caller may go on with
    // it.
    QTest::newRow("a damaged store") << QStringLiteral("not a store\n") << false << 0 << "Ваше имя";
    QTest::newRow("a value of the wrong type") << header + rootSection + "\"LAST\"=\"0.3\"\n\n" + section("0.3")
                                                       + "\"TN\"=\"15\"\n" << false << 0 << "Ваше имя";
}

void TestSettingsStore::peekingReadsAndWritesNothing()
{
    QFETCH(QString, store);
    QFETCH(bool, read);
    QFETCH(int, noticeMinutes);
    QFETCH(QString, userName);
    Sandbox sandbox;
    if (!store.isEmpty())
        writeFileBytes(sandbox.storeFile(), store.toUtf8());
    TSettingsRecord settings;
    platform::Registry registry(SettingsStoreFile());
    // True means that nothing failed, not that a store was found: with no store the result is true
    // as well.
    QCOMPARE(PeekSettings(settings, registry), read);
    QCOMPARE(settings.NoticeMinutes, noticeMinutes);
    QCOMPARE(settings.UserName, userName);
    // With no store before, the check is that none was created.
    if (store.isEmpty())
        QVERIFY(!QFile::exists(sandbox.storeFile()));
    else
        QCOMPARE(readStore(sandbox), store.toUtf8());
}

void TestSettingsStore::versionDigit_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("digit");
    // The digit is returned as its character code, 51 for '3', not as the number 3.
    QTest::newRow("this version") << "0.3" << int('3');
    QTest::newRow("only the third character counts") << "1.0" << int('0');
    QTest::newRow("longer version") << "0.25" << int('2');
    // Fewer than three characters give 0, which differs from the code 48 of the character '0'.
    QTest::newRow("too short") << "0." << 0;
    QTest::newRow("empty") << "" << 0;
    // In Windows-1251 this letter is the byte 0xFF, which is -1 as a signed char. The row holds
    // that sign on platforms where a plain char is unsigned.
    QTest::newRow("a high single-byte character is negative") << "0.я" << -1;
}

void TestSettingsStore::versionDigit()
{
    QFETCH(QString, version);
    QFETCH(int, digit);
    QCOMPARE(VersionDigit(version), digit);
}

// Needs no display, since only a core application is created. The .moc include must follow because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
