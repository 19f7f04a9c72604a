#include "settings/SettingsStore.h"

#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Win1251.h"

#include <cstdint>
#include <optional>

namespace {

const QString rootKey = QStringLiteral("Software\\Zandrix\\Morvella");
const QString readFailureText = QStringLiteral("Не вы постарались?\nЕсли да, то больше с реестром не играйтесь\n"
                                               "Если вы не при чём, то сообщите о глюке автору");
const QString loadFailureCaption = QStringLiteral("Ошибка при чтении реестра");

// Sizes of the greeting's tables of forms of address and of greeting styles.
constexpr std::int32_t callForms = 18;
constexpr std::int32_t helloForms = 5;

// The values of this version's key, at their defaults until read.
struct WorkingValues {
    bool AR = false;
    bool AF = true;
    bool NS = false;
    bool NH = false;
    bool NTB = false;
    std::int32_t TP = 0;
    std::int32_t HF = 0;
    std::int32_t SEX = 2;
    std::int32_t CALL = 0;
};

QString versionKey(const QString &version)
{
    return rootKey + u'\\' + version;
}

// A value set by hand beyond a table of the greeting would index past it: it stands for the first
// entry instead.
std::int32_t tableIndex(std::int32_t index, std::int32_t tableSize)
{
    return index >= 0 && index < tableSize ? index : 0;
}

void readBool(const platform::Registry &registry, const QString &name, bool &target)
{
    if (registry.ValueExists(name))
        target = registry.ReadBool(name);
}

void readInteger(const platform::Registry &registry, const QString &name, std::int32_t &target)
{
    if (registry.ValueExists(name))
        target = registry.ReadInteger(name);
}

void reportReadFailure(const QString &caption)
{
    platform::MessageBox(readFailureText, caption, platform::Buttons::Ok);
}

// The version named by the root key (LAST, else the first version's VERSION); nothing when it
// names none.
std::optional<QString> namedVersion(platform::Registry &registry)
{
    registry.OpenKeyReadOnly(rootKey);
    std::optional<QString> version;
    if (registry.ValueExists(QStringLiteral("LAST")))
        version = registry.ReadString(QStringLiteral("LAST"));
    else if (registry.ValueExists(QStringLiteral("VERSION")))
        version = registry.ReadString(QStringLiteral("VERSION"));
    registry.CloseKey();
    return version;
}

void readVersionKey(TSettingsRecord &settings, platform::Registry &registry, WorkingValues &working)
{
    registry.OpenKeyReadOnly(versionKey(settings.ProgramVersion));
    if (registry.ValueExists(QStringLiteral("VERSION")))
        registry.ReadString(QStringLiteral("VERSION")); // unused, but one of the wrong type is a damaged key
    readBool(registry, QStringLiteral("AR"), working.AR);
    readBool(registry, QStringLiteral("AF"), working.AF);
    readBool(registry, QStringLiteral("NS"), working.NS);
    if (registry.ValueExists(QStringLiteral("USER")))
        settings.UserName = registry.ReadString(QStringLiteral("USER"));
    readInteger(registry, QStringLiteral("SEX"), working.SEX);
    readInteger(registry, QStringLiteral("CALL"), working.CALL);
    readBool(registry, QStringLiteral("NH"), working.NH);
    readBool(registry, QStringLiteral("NTB"), working.NTB);
    readInteger(registry, QStringLiteral("TP"), working.TP);
    readInteger(registry, QStringLiteral("HF"), working.HF);
    registry.CloseKey();
}

void takeOver(const WorkingValues &working, TSettingsRecord &settings)
{
    settings.AlwaysRemind = working.AR;
    settings.AutoClean = working.AF;
    settings.NoSplash = working.NS;
    settings.Sex = working.SEX;
    settings.CallForm = tableIndex(working.CALL, callForms);
    settings.NoHello = working.NH;
    settings.NoToolBar = working.NTB;
    settings.ToolBarPos = working.TP;
    settings.HelloForm = tableIndex(working.HF, helloForms);
}

void writeSettings(const TSettingsRecord &settings, platform::Registry &registry)
{
    registry.OpenKey(versionKey(settings.ProgramVersion), true);
    registry.WriteString(QStringLiteral("VERSION"), settings.ProgramVersion);
    registry.WriteBool(QStringLiteral("AR"), settings.AlwaysRemind);
    registry.WriteBool(QStringLiteral("AF"), settings.AutoClean);
    registry.WriteBool(QStringLiteral("NS"), settings.NoSplash);
    registry.WriteString(QStringLiteral("USER"), settings.UserName);
    registry.WriteInteger(QStringLiteral("SEX"), settings.Sex);
    registry.WriteInteger(QStringLiteral("CALL"), settings.CallForm);
    registry.WriteBool(QStringLiteral("NH"), settings.NoHello);
    registry.WriteBool(QStringLiteral("NTB"), settings.NoToolBar);
    registry.WriteInteger(QStringLiteral("TP"), settings.ToolBarPos);
    registry.WriteInteger(QStringLiteral("HF"), settings.HelloForm);
    registry.CloseKey();
    registry.OpenKey(rootKey, true);
    const QString last = registry.ValueExists(QStringLiteral("LAST")) ? registry.ReadString(QStringLiteral("LAST"))
                                                                      : QStringLiteral("0.1");
    if (VersionDigit(last) < VersionDigit(settings.ProgramVersion)) {
        registry.WriteString(QStringLiteral("LAST"), settings.ProgramVersion);
        registry.WriteString(QStringLiteral("MICS"), QStringLiteral("WARNING: Do not remove LAST"));
    }
    registry.CloseKey();
}

} // namespace

int VersionDigit(const QString &version)
{
    // The program's text was single-byte: a character is its Windows-1251 byte.
    const QByteArray bytes = platform::toWin1251(version);
    return bytes.size() < 3 ? 0 : int(static_cast<signed char>(bytes[2]));
}

void LoadSettings(TSettingsRecord &settings, platform::Registry &registry)
{
    WorkingValues working;
    bool ok = true;
    std::optional<QString> oldVersion;
    if (registry.KeyExists(rootKey)) {
        try {
            oldVersion = namedVersion(registry);
        } catch (const platform::RegistryError &) {
            registry.CloseKey();
            reportReadFailure(loadFailureCaption);
            ok = false;
        }
    }
    if (ok && oldVersion && VersionDigit(*oldVersion) < VersionDigit(settings.ProgramVersion))
        ImportSettings(settings, registry, *oldVersion);

    if (!registry.KeyExists(versionKey(settings.ProgramVersion))) {
        SaveSettings(settings, registry);
        return;
    }
    try {
        readVersionKey(settings, registry, working);
    } catch (const platform::RegistryError &) {
        registry.CloseKey();
        reportReadFailure(loadFailureCaption);
        ok = false;
    }
    if (ok)
        takeOver(working, settings);
}

void SaveSettings(const TSettingsRecord &settings, platform::Registry &registry)
{
    try {
        writeSettings(settings, registry);
        registry.CommitWrites();
    } catch (const platform::RegistryError &) {
        registry.CloseKey();
        // The writes made before the failure still reach the store, as each registry write did;
        // when bringing them there is what failed, they are gone and this does nothing.
        try {
            registry.CommitWrites();
        } catch (const platform::RegistryError &) {
            // the box below tells of this failure too
        }
        platform::MessageBox(QStringLiteral("Глюк???"), QStringLiteral("Ошибка при записи в реестр"),
                             platform::Buttons::Ok);
    }
}

void ImportSettings(TSettingsRecord &settings, platform::Registry &registry, const QString &oldVersion)
{
    // The first version kept its settings in the root key itself.
    const QString source = oldVersion == QStringLiteral("0.1") ? rootKey : versionKey(oldVersion);
    bool imported = false;
    if (registry.KeyExists(source)) {
        try {
            registry.OpenKeyReadOnly(source);
            readBool(registry, QStringLiteral("AR"), settings.AlwaysRemind);
            readBool(registry, QStringLiteral("AF"), settings.AutoClean);
            readBool(registry, QStringLiteral("NS"), settings.NoSplash);
            if (registry.ValueExists(QStringLiteral("USER")))
                settings.UserName = registry.ReadString(QStringLiteral("USER"));
            readInteger(registry, QStringLiteral("SEX"), settings.Sex);
            if (registry.ValueExists(QStringLiteral("CALL")))
                settings.CallForm = tableIndex(registry.ReadInteger(QStringLiteral("CALL")), callForms);
            registry.CloseKey();
            imported = true;
        } catch (const platform::RegistryError &) {
            registry.CloseKey();
            reportReadFailure(QStringLiteral("Обновление: ошибка при чтении реестра"));
        }
    }
    if (!imported)
        return;
    SaveSettings(settings, registry);
    platform::MessageBox(QStringLiteral("Импорт настроек предыдущей версии\nуспешно выполнен"),
                         QStringLiteral("Обновление настроек"), platform::Buttons::Ok);
}
