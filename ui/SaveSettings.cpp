#include "ui/SaveSettings.h"

#include "platform/Registry.h"
#include "settings/SettingsStore.h"
#include "ui/Unit4.h"

void StoreSettings()
{
    SaveSettings(*Form4, *Form4->Registry);
}
