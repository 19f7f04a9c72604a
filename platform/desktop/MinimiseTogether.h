#pragma once
// The application minimises and comes back as one while a window of it is shown modally: the
// modal window minimised (by its title bar or the window manager) minimises every window of the
// application, and any of them restored brings them all back, the modal window on top and
// active, as the task-bar button of the whole application did.
class QWidget;

namespace platform {

// Called once by the application object.
void InstallMinimiseTogether();

// Minimises every window the application shows, as the application's minimise command does.
void MinimizeApplication();

// Shows again every minimised window of the application, then raises and activates `onTop`.
void RestoreApplication(QWidget *onTop);

} // namespace platform
