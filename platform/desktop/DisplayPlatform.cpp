#include "platform/desktop/DisplayPlatform.h"

#include <QtGlobal>

namespace platform {

QByteArray PlatformToUse(const QByteArray &userChoice, const QByteArray &display)
{
    if (!userChoice.isEmpty() || display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb");
}

void ChooseDisplayPlatform()
{
    const QByteArray platform = PlatformToUse(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

} // namespace platform
