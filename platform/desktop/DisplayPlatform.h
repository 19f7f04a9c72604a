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

// Qt ends a program that reaches no display (none set, or one that does not answer) with an
// abort and its own English lines. Between these two calls, around the making of the
// application object, the program instead writes `message` to standard error and ends with
// `status`; Qt's messages of that time are passed on only once a display was reached.
class WithoutDisplay {
public:
    WithoutDisplay(const char *message, int status);
    ~WithoutDisplay();
    WithoutDisplay(const WithoutDisplay &) = delete;
    WithoutDisplay &operator=(const WithoutDisplay &) = delete;
};

} // namespace platform
