#pragma once
// Keeps the settings record in the registry, one key per settings version, and brings in the
// settings of an earlier version once, when this version starts for the first time. Every
// operation reports its own failures in a message box and returns normally.
#include "settings/SettingsRecord.h"

#include <QString>

namespace platform {
class Registry;
}

// Fills the record from this version's key; imports an older version's settings, or saves the
// record, when this version has no key yet.
void LoadSettings(TSettingsRecord &settings, platform::Registry &registry);

// Writes the whole record into this version's key and marks this version as the latest one
// that has written settings.
void SaveSettings(const TSettingsRecord &settings, platform::Registry &registry);

// Takes the settings of version `oldVersion` into the record and saves them.
void ImportSettings(TSettingsRecord &settings, platform::Registry &registry, const QString &oldVersion);

// The character that decides whether a version is older: the third, as a signed 8-bit character
// code; 0 for a version too short to have one.
int VersionDigit(const QString &version);
