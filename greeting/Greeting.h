#pragma once
// The personal greeting line of the reminder window: a greeting word, a form of address that
// agrees with the user's sex, and the user's name.
#include "settings/SettingsRecord.h"

#include <QString>

QString ComposeGreeting(const TSettingsRecord &settings);
