#include "settings/SettingsStore.h"

#include "platform/store/Registry.h"
#include "platform/text/Win1251.h"

#include <cstdint>
#include <optional>
#include <variant>

namespace {

const QString rootKey = QStringLiteral("Software\\Zandrix\\Morvella");

// Sizes of the greeting's tables of forms of address and of greeting styles.
constexpr std::int32_t callForms = 18;
constexpr std::int32_t helloForms = 5;
// The minutes before a timed record's time, up to a day's.
constexpr std::int32_t noticeMinuteCounts = 24 * 60 + 1;

// A record field the store keeps: the field's type is the value's type in the store.
using Field = std::variant<bool TSettingsRecord::*, std::int32_t TSettingsRecord::*, QString TSettingsRecord::*>;

struct StoredValue {
    const char *name; // in the version key
    Field field;
    std::int32_t tableSize = 0;   // the value counts from 0 to below this (a greeting table's size); 0: any
    bool inOlderVersions = false; // earlier versions kept it too: an import brings it in
    bool takenAtOnce = false;     // loading takes it even when a later value of the key fails
};

// In the order they are read and written.
const StoredValue storedValues[] = {
    {.name = "AR", .field = &TSettingsRecord::AlwaysRemind, .inOlderVersions = true},
    {.name = "AF", .field = &TSettingsRecord::AutoClean, .inOlderVersions = true},
    {.name = "NS", .field = &TSettingsRecord::NoSplash, .inOlderVersions = true},
    {.name = "USER", .field = &TSettingsRecord::UserName, .inOlderVersions = true, .takenAtOnce = true},
    {.name = "SEX", .field = &TSettingsRecord::Sex, .inOlderVersions = true},
    {.name = "CALL", .field = &TSettingsRecord::CallForm, .tableSize = callForms, .inOlderVersions = true},
    {.name = "NH", .field = &TSettingsRecord::NoHello},
    {.name = "NTB", .field = &TSettingsRecord::NoToolBar},
    {.name = "TP", .field = &TSettingsRecord::ToolBarPos},
    {.name = "HF", .field = &TSettingsRecord::HelloForm, .tableSize = helloForms},
    {.name = "TN", .field = &TSettingsRecord::NoticeMinutes, .tableSize = noticeMinuteCounts},
    {.name = "AFQ", .field = &TSettingsRecord::PastDaysUnasked},
};

template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

QString versionKey(const QString &version)
{
    return rootKey + u'\\' + version;
}

// A value set by hand beyond a table of the greeting would index past it: it stands for the first
// entry instead, as a count of minutes beyond a day stands for none.
std::int32_t tableIndex(std::int32_t index, std::int32_t tableSize)
{
    return index >= 0 && index < tableSize ? index : 0;
}

void readValue(const platform::Registry &registry, const StoredValue &value, TSettingsRecord &target)
{
    const QString name = QLatin1String(value.name);
    if (!registry.ValueExists(name))
        return;
    std::visit(Overloaded{
                   [&](bool TSettingsRecord::*field) { target.*field = registry.ReadBool(name); },
                   [&](std::int32_t TSettingsRecord::*field) {
                       const std::int32_t stored = registry.ReadInteger(name);
                       target.*field = value.tableSize ? tableIndex(stored, value.tableSize) : stored;
                   },
                   [&](QString TSettingsRecord::*field) { target.*field = registry.ReadString(name); },
               },
               value.field);
}

void writeValue(platform::Registry &registry, const StoredValue &value, const TSettingsRecord &source)
{
    const QString name = QLatin1String(value.name);
    std::visit(Overloaded{
                   [&](bool TSettingsRecord::*field) { registry.WriteBool(name, source.*field); },
                   [&](std::int32_t TSettingsRecord::*field) { registry.WriteInteger(name, source.*field); },
                   [&](QString TSettingsRecord::*field) { registry.WriteString(name, source.*field); },
               },
               value.field);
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

void readVersionKey(TSettingsRecord &settings, platform::Registry &registry, TSettingsRecord &working)
{
    registry.OpenKeyReadOnly(versionKey(settings.ProgramVersion));
    if (registry.ValueExists(QStringLiteral("VERSION")))
        registry.ReadString(QStringLiteral("VERSION")); // unused, but one of the wrong type is a damaged key
    for (const StoredValue &value : storedValues)
        readValue(registry, value, value.takenAtOnce ? settings : working);
    registry.CloseKey();
}

void takeOver(const TSettingsRecord &working, TSettingsRecord &settings)
{
    for (const StoredValue &value : storedValues)
        if (!value.takenAtOnce)
            std::visit([&](auto field) { settings.*field = working.*field; }, value.field);
}

void writeSettings(const TSettingsRecord &settings, platform::Registry &registry)
{
    registry.OpenKey(versionKey(settings.ProgramVersion), true);
    registry.WriteString(QStringLiteral("VERSION"), settings.ProgramVersion);
    for (const StoredValue &value : storedValues)
        writeValue(registry, value, settings);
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
    const QByteArray bytes = platform::ToWin1251(version);
    return bytes.size() < 3 ? 0 : int(static_cast<signed char>(bytes[2]));
}

void LoadSettings(TSettingsRecord &settings, platform::Registry &registry, const StoreReport &report)
{
    TSettingsRecord working; // what this version's key holds, at the record's defaults until read
    bool ok = true;
    std::optional<QString> oldVersion;
    if (registry.KeyExists(rootKey)) {
        try {
            oldVersion = namedVersion(registry);
        } catch (const platform::RegistryError &) {
            registry.CloseKey();
            report(StoreOutcome::ReadFailed);
            ok = false;
        }
    }
    if (ok && oldVersion && VersionDigit(*oldVersion) < VersionDigit(settings.ProgramVersion))
        ImportSettings(settings, registry, *oldVersion, report);

    if (!registry.KeyExists(versionKey(settings.ProgramVersion))) {
        if (!SaveSettings(settings, registry))
            report(StoreOutcome::WriteFailed);
        return;
    }
    try {
        readVersionKey(settings, registry, working);
    } catch (const platform::RegistryError &) {
        registry.CloseKey();
        report(StoreOutcome::ReadFailed);
        ok = false;
    }
    if (ok)
        takeOver(working, settings);
}

bool HoldsNoSettings(platform::Registry &registry)
{
    return !registry.KeyExists(rootKey);
}

bool PeekSettings(TSettingsRecord &settings, platform::Registry &registry)
{
    TSettingsRecord working = settings;
    try {
        if (!registry.KeyExists(versionKey(settings.ProgramVersion)))
            return true;
        readVersionKey(working, registry, working);
    } catch (const platform::RegistryError &) {
        registry.CloseKey();
        return false;
    }
    settings = working;
    return true;
}

bool PeekSettingsIn(TSettingsRecord &settings, const QString &storeFile)
{
    platform::Registry registry(storeFile);
    return PeekSettings(settings, registry);
}

PastDaysAtStart PastDaysAtNextStart(const QString &storeFile)
{
    platform::Registry registry(storeFile);
    TSettingsRecord settings;
    const bool firstStart = HoldsNoSettings(registry);
    (void)PeekSettings(settings, registry);
    if (!settings.AutoClean)
        return PastDaysAtStart::Kept;
    return firstStart || settings.PastDaysUnasked ? PastDaysAtStart::AskedFirst : PastDaysAtStart::Removed;
}

bool SaveSettings(const TSettingsRecord &settings, platform::Registry &registry)
{
    try {
        writeSettings(settings, registry);
        registry.CommitWrites();
        return true;
    } catch (const platform::RegistryError &) {
        registry.CloseKey();
        // The writes made before the failure still reach the store, as each registry write did;
        // when bringing them there is what failed, they are gone and this does nothing.
        try {
            registry.CommitWrites();
        } catch (const platform::RegistryError &) {
            // the outcome below tells of this failure too
        }
        return false;
    }
}

void ImportSettings(TSettingsRecord &settings, platform::Registry &registry, const QString &oldVersion,
                    const StoreReport &report)
{
    // The first version kept its settings in the root key itself.
    const QString source = oldVersion == QStringLiteral("0.1") ? rootKey : versionKey(oldVersion);
    bool imported = false;
    if (registry.KeyExists(source)) {
        try {
            registry.OpenKeyReadOnly(source);
            for (const StoredValue &value : storedValues)
                if (value.inOlderVersions)
                    readValue(registry, value, settings);
            registry.CloseKey();
            imported = true;
        } catch (const platform::RegistryError &) {
            registry.CloseKey();
            report(StoreOutcome::ImportReadFailed);
        }
    }
    if (!imported)
        return;
    // Told of whatever the save's outcome: a failed save has been reported first.
    if (!SaveSettings(settings, registry))
        report(StoreOutcome::WriteFailed);
    report(StoreOutcome::Imported);
}

QString SettingsKey(const QString &version)
{
    return versionKey(version);
}
