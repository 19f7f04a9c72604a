#include "platform/desktop/ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

bool ShellOpen(const QString &address)
{
    return QDesktopServices::openUrl(QUrl(address));
}

} // namespace platform
