#pragma once
// On X11 every window of the application names the launcher (the desktop file name) as its
// window class, instance and class alike, so that task bars and docks group the windows under
// the launcher's icon; Qt would give the application name, "Делоплан", as the class. Iconified,
// a window is named by the application name.
namespace platform {

// Called once by the application object.
void InstallWindowClass();

} // namespace platform
