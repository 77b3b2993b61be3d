#pragma once

#include "core/Levels.h"

#include <array>
#include <cstdint>
#include <string>

// The program-wide settings and records, set at start-up and then by the menus,
// the boards and the best-times dialogs. Integers are 16-bit, as stored.
extern std::int16_t gintBoard;     // level: a place in kLevels, or kLevelCustom
extern std::int16_t gintBoardRows; // size of the board last built
extern std::int16_t gintBoardCols;
extern std::int16_t gintBoardMines;
extern bool gblnCounterClock;                                 // countdown mode
extern std::array<std::string, kLevels.size()> gstrBestTimes; // "MM:SS" per fixed level
extern std::array<std::string, kLevels.size()> gstrBestNames;

// A custom board's largest size.
constexpr std::int16_t kMaxCustomRows = 24;
constexpr std::int16_t kMaxCustomCols = 24;

// The values before start-up has run; tests use it to start from scratch.
void ResetGlobals();
