#pragma once
#include <QString>

namespace platform {

// Asks the desktop to "open" an address (a "mailto:" one, say) with the program the user chose
// for it; false when nothing could take it.
bool ShellOpen(const QString &address);

} // namespace platform
