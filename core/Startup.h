#pragma once

#include "core/ConfigStore.h"

// Start-up: reads the settings and best times into the program-wide globals,
// with their defaults where a value is missing. Writes nothing back.
void ReadSettings(const ConfigStore& pStore);

// Closing the main window: the level, the last board's size and the countdown
// switch, in this order, to the OPTIONS section, in one batch.
void SaveOptions(ConfigStore& pStore);
