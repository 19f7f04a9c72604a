#pragma once
// The keyboard route into a window's main menu: F10, and Alt pressed and released alone, open
// its first menu; the arrows and Enter then run its items, Esc leaves it.
class QMenuBar;

namespace platform {

void InstallMenuKeys(QMenuBar *menuBar);

} // namespace platform
