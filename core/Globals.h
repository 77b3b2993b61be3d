#pragma once

#include <array>
#include <cstdint>
#include <string>

// The program-wide settings and records, set at start-up and then by the menus,
// the boards and the best-times dialogs. Integers are 16-bit, as stored.
extern std::int16_t gintBoard;     // level: 0, 1, 2 fixed levels, 4 custom
extern std::int16_t gintBoardRows; // size of the board last built
extern std::int16_t gintBoardCols;
extern std::int16_t gintBoardMines;
extern bool gblnCounterClock;                    // countdown mode
extern std::array<std::string, 3> gstrBestTimes; // "MM:SS" per fixed level
extern std::array<std::string, 3> gstrBestNames;

// Level numbers: the index of the level's item in the level menu, whose
// index 3 is a separator line.
constexpr std::int16_t kLevelBeginner = 0;
constexpr std::int16_t kLevelIntermediate = 1;
constexpr std::int16_t kLevelExpert = 2;
constexpr std::int16_t kLevelCustom = 4;

// A custom board's largest size.
constexpr std::int16_t kMaxCustomRows = 24;
constexpr std::int16_t kMaxCustomCols = 24;

// The values before start-up has run; tests use it to start from scratch.
void ResetGlobals();
