#pragma once

#include "core/ConfigStore.h"

#include <cstdint>
#include <string>

// Takes a record for a fixed level (0..2): into memory, then at once into
// Config.ini, the time key before the name key. The name is kept as typed.
void StoreBestTime(ConfigStore& pStore, std::int16_t pintLevel, const std::string& pstrTime,
                   const std::string& pstrName);

// Puts all three records back to "60:00" held by "Vesk", level by level.
void ResetBestTimes(ConfigStore& pStore);

// A level's menu caption without its access-key marks: "&Intermedio" gives
// "Intermedio".
std::string WithoutAccessKeys(std::string pstrCaption);
