#include "core/Globals.h"

std::int16_t gintBoard = 0;
std::int16_t gintBoardRows = 0;
std::int16_t gintBoardCols = 0;
std::int16_t gintBoardMines = 0;
bool gblnCounterClock = false;
std::array<std::string, kLevels.size()> gstrBestTimes;
std::array<std::string, kLevels.size()> gstrBestNames;

void ResetGlobals()
{
    gintBoard = 0;
    gintBoardRows = 0;
    gintBoardCols = 0;
    gintBoardMines = 0;
    gblnCounterClock = false;
    gstrBestTimes = {};
    gstrBestNames = {};
}
