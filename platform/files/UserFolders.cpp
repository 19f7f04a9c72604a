/*
 * Chooses each XDG folder from its environment variable or a default under the home folder,
 * without creating it.
 */
#include "platform/files/UserFolders.h"

#include <QDir>

namespace platform {

namespace {
QString baseFolder(const char *variable, const QString &inHome)
{
    const QString folder = qEnvironmentVariable(variable);
    // Unset and empty count alike. With the home `/home/u`, a relative XDG_CONFIG_HOME of `conf`
    // is ignored, giving `/home/u/.config`.
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return QDir::homePath() + u'/' + inHome;
    return folder;
}
} // namespace

QString UserConfigFolder()
{
    return baseFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString UserDataFolder()
{
    return baseFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString UserStateFolder()
{
    return baseFolder("XDG_STATE_HOME", QStringLiteral(".local/state"));
}

QString UserCacheFolder()
{
    return baseFolder("XDG_CACHE_HOME", QStringLiteral(".cache"));
}

} // namespace platform
