#pragma once
// Keeps the settings record in the registry, one key per settings version, and brings in the
// settings of an earlier version once, when this version starts for the first time. Every
// operation returns normally and tells its caller what the user is to hear of it.
#include "settings/SettingsRecord.h"

#include <QString>
#include <functional>

namespace platform {
class Registry;
}

// What the user is to hear of a store operation.
enum class StoreOutcome {
    ReadFailed,       // loading met a damaged store; the record keeps what it held
    ImportReadFailed, // the earlier version's settings could not be read
    Imported,         // the earlier version's settings were taken over and saved
    WriteFailed,      // the store does not hold the record
};

// Hears each outcome of an operation when it happens, so that the user learns of one before the
// operation goes on: a failed read before the save that follows it.
using StoreReport = std::function<void(StoreOutcome)>;

// Fills the record from this version's key; imports an older version's settings, or saves the
// record, when this version has no key yet.
void LoadSettings(TSettingsRecord &settings, platform::Registry &registry, const StoreReport &report);

// True when the store holds no settings of any version: the program's first start for this user.
// A store that cannot be parsed holds some.
[[nodiscard]] bool HoldsNoSettings(platform::Registry &registry);

// Fills the record from this version's key as it stands, importing and writing nothing: for a
// program that only reads the settings. False, the record as it was, when the store cannot be
// read; a store without the key leaves the record at what it holds.
[[nodiscard]] bool PeekSettings(TSettingsRecord &settings, platform::Registry &registry);
// The same from the store file `storeFile`.
[[nodiscard]] bool PeekSettingsIn(TSettingsRecord &settings, const QString &storeFile);

// What the next start does with past days' files, as the store stands.
enum class PastDaysAtStart {
    Removed,    // the clean-up is on
    AskedFirst, // the first start, or one whose question about them is still unanswered
    Kept,       // the clean-up is off
};
// From the store file `storeFile`; one that cannot be read leaves the settings at their
// defaults, as it does for the start.
PastDaysAtStart PastDaysAtNextStart(const QString &storeFile);

// Writes the whole record into this version's key and marks this version as the latest one
// that has written settings. False when the store does not hold the record (StoreOutcome::WriteFailed).
[[nodiscard]] bool SaveSettings(const TSettingsRecord &settings, platform::Registry &registry);

// Takes the settings of version `oldVersion` into the record and saves them.
void ImportSettings(TSettingsRecord &settings, platform::Registry &registry, const QString &oldVersion,
                    const StoreReport &report);

// The character that decides whether a version is older: the third, as a signed 8-bit character
// code; 0 for a version too short to have one.
int VersionDigit(const QString &version);

// The key of a settings version, where every value of that version is kept.
QString SettingsKey(const QString &version);
