#pragma once
#include <QString>

namespace platform {

// The user's configuration folder as the XDG base-directory rules give it: $XDG_CONFIG_HOME
// when it is an absolute path, else ~/.config.
QString UserConfigFolder();
// The user's data folder: $XDG_DATA_HOME when absolute, else ~/.local/share.
QString UserDataFolder();
// What a program keeps of its state between runs, on this machine: $XDG_STATE_HOME when
// absolute, else ~/.local/state.
QString UserStateFolder();
// What a program may lose without loss, to be made again: $XDG_CACHE_HOME when absolute, else
// ~/.cache.
QString UserCacheFolder();

} // namespace platform
