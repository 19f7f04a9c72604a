/*
 * Opens the settings store afresh on each call, to give it as a parsed record or as raw bytes.
 */
#include "tests/ui/StoredSettings.h"

#include "platform/store/Registry.h"
#include "settings/SettingsStore.h"
#include "settings/StoreFile.h"
#include "ui/SaveSettings.h"

#include <QFile>

TSettingsRecord StoredSettings()
{
    TSettingsRecord stored;
    platform::Registry registry(SettingsStoreFile());
    LoadSettings(stored, registry, ReportStoreOutcome);
    return stored;
}

QByteArray StoreBytes()
{
    QFile file(SettingsStoreFile());
    // A store that cannot be opened looks like an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
