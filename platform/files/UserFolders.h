#pragma once
#include <QString>

namespace platform {

// The user's configuration folder as the XDG base-directory rules give it: $XDG_CONFIG_HOME
// when it is an absolute path, else ~/.config.
QString UserConfigFolder();

} // namespace platform
