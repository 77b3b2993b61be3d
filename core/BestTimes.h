#pragma once

#include "core/ConfigStore.h"

#include <cstdint>
#include <string>

// Takes a record for a fixed level (0..2): into memory, then at once into
// Config.ini, time and name in one batch, the time key first. The name is
// kept as typed. Should the file hold a time as fast or faster by then (set
// by another copy of the game), that one stays, and memory takes it too.
void StoreBestTime(ConfigStore& pStore, std::int16_t pintLevel, const std::string& pstrTime,
                   const std::string& pstrName);

// Puts all three records back to "60:00" held by "Vesk", level by level.
void ResetBestTimes(ConfigStore& pStore);

// Whether a game's time beats a best time: both "MM:SS", read as numbers
// without their colons, the game's strictly smaller.
bool IsFasterTime(const std::string& pstrTime, const std::string& pstrBest);

// A stored record's time or name as start-up reads it: blanks only, or
// nothing, give the default.
std::string RecordOrDefault(std::string pstrStored, const char* pstrDefault);

// A level's menu caption without its access-key marks: "&Intermedio" gives
// "Intermedio".
std::string WithoutAccessKeys(std::string pstrCaption);
