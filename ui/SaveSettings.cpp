#include "ui/SaveSettings.h"

#include "ui/Unit4.h"

void StoreSettings()
{
}
