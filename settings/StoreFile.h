#pragma once
#include <QString>

// The file that keeps this user's settings: $DELOPLAN_REGISTRY when it is set (a store of one's
// own, as every test has), else deloplan/user.reg in the user's configuration folder.
QString SettingsStoreFile();
