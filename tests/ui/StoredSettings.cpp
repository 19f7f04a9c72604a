#include "tests/ui/StoredSettings.h"

#include "platform/Registry.h"
#include "settings/SettingsStore.h"

#include <QFile>

TSettingsRecord StoredSettings()
{
    TSettingsRecord stored;
    platform::Registry registry;
    LoadSettings(stored, registry);
    return stored;
}

QByteArray StoreBytes()
{
    QFile file(platform::Registry::storeFileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
