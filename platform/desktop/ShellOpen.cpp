/*
 * Opens the address while a local DesktopEnvironment lives, so a program started meanwhile
 * inherits the restored environment.
 */
#include "platform/desktop/ShellOpen.h"

#include "platform/desktop/Application.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

bool ShellOpen(const QString &address)
{
    const DesktopEnvironment asTheDesktopGaveIt;
    return QDesktopServices::openUrl(QUrl(address));
}

} // namespace platform
