#pragma once
// The settings store as the windows use it: what a store operation tells is said in a message box.
enum class StoreOutcome;

// Writes the controller's settings to the store, as every dialog does after it applies.
void StoreSettings();

// The box the user sees for what a store operation tells.
void ReportStoreOutcome(StoreOutcome outcome);
