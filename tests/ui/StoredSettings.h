#pragma once
// What the store file holds now, read as the next start of the program would read it.
#include "settings/SettingsRecord.h"

#include <QByteArray>

TSettingsRecord StoredSettings();

// The store file's bytes, to see that nothing was written.
QByteArray StoreBytes();
