#include "tests/ui/StoredSettings.h"

#include "platform/Registry.h"
#include "settings/SettingsStore.h"
#include "settings/StoreFile.h"

#include <QFile>

TSettingsRecord StoredSettings()
{
    TSettingsRecord stored;
    platform::Registry registry(SettingsStoreFile());
    LoadSettings(stored, registry);
    return stored;
}

QByteArray StoreBytes()
{
    QFile file(SettingsStoreFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
