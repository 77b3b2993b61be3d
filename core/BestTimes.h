#pragma once

#include "core/ConfigStore.h"

#include <cstdint>
#include <optional>
#include <string>

// A fixed level's best time, "MM:SS", and who holds it.
struct BestTime {
    std::string Time;
    std::string Name;
    friend bool operator==(const BestTime&, const BestTime&) = default;
};

// What a level without a record holds, and what a reset puts back.
inline const BestTime kDefaultBestTime{"60:00", "Vesk"};

// A fixed level's record (0..2) as Config.ini holds it; a time or a name of
// blanks only, or none, reads as the default.
BestTime ReadBestTime(const IniReader& pIni, std::int16_t pintLevel);

// Takes a record for a fixed level (0..2) at once into Config.ini, time and
// name in one batch, the time key first. The name is kept as typed. Returns
// the record that stands: the new one, or a time as fast or faster that the
// file holds by then (set by another copy of the game). While the file stays
// locked the new one stands, and the batch goes with the next write. Returns
// nothing for a level that keeps no record.
std::optional<BestTime> StoreBestTime(ConfigStore& pStore, std::int16_t pintLevel, const BestTime& pRecord);

// Puts all three records back to the default, level by level.
void ResetBestTimes(ConfigStore& pStore);

// Whether a game's time beats a best time: both "MM:SS", read as numbers
// without their colons, the game's strictly smaller.
bool IsFasterTime(const std::string& pstrTime, const std::string& pstrBest);

// A level's menu caption without its access-key marks: "&Intermedio" gives
// "Intermedio".
std::string WithoutAccessKeys(std::string pstrCaption);
