#pragma once
// Which of Qt's platforms the program runs on. On a Wayland session it runs through XWayland
// (Qt's xcb), where the X display is there and the user has not named a platform: Wayland lets
// no program place its own windows, and the windows have designed places.
#include <QByteArray>

namespace platform {

// The platform to ask Qt for, given QT_QPA_PLATFORM and DISPLAY as they are set (empty when
// unset); empty to leave the choice to Qt.
QByteArray PlatformToUse(const QByteArray &userChoice, const QByteArray &display);

// Applies PlatformToUse to this process; called before the application object is made.
void ChooseDisplayPlatform();

} // namespace platform
