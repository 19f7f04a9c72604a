/*
 * Picks the settings store's path; a variable set to an empty string counts as unset.
 */
#include "settings/StoreFile.h"

#include "platform/files/UserFolders.h"

QString SettingsStoreFile()
{
    const QString chosen = qEnvironmentVariable("DELOPLAN_REGISTRY");
    if (!chosen.isEmpty())
        return chosen;
    return platform::UserConfigFolder() + QStringLiteral("/deloplan/user.reg");
}
