#pragma once
// Writes the controller's settings to the store, as every dialog does after it applies.
void StoreSettings();
