#pragma once
// On X11 a top-level window without a minimise button can still be minimised: by its task-bar
// entry, by the window manager's keys, and by the program's own minimise command. Qt states a
// window without the button as one that cannot be minimised at all (the Motif hints' functions
// lack it, not only their decorations), and GNOME's manager keeps to that: its windows would
// never leave the screen, whatever the user or the program asked. The hints keep the design's
// buttons and give the function back.
namespace platform {

// Called once by the application object.
void InstallMinimisable();

} // namespace platform
