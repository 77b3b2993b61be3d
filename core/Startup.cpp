#include "core/Startup.h"

#include "core/BestTimes.h"
#include "core/ConfigKeys.h"
#include "core/Globals.h"
#include "core/Levels.h"
#include "core/Rutinas.h"

#include <string>

namespace {

std::int16_t ReadInteger(const ConfigStore& pStore, const char* pstrKey)
{
    return ToInteger(ParseNumber(pStore.ReadIniValue(kSectionOptions, pstrKey)));
}

// Numbers are stored after one blank: «Board= 2».
std::string NumberForm(std::int16_t pintValue)
{
    return " " + std::to_string(pintValue);
}

} // namespace

void ReadSettings(const ConfigStore& pStore)
{
    gblnCounterClock = pStore.ReadIniValue(kSectionOptions, "CounterClock") == "T";
    gintBoard = ReadInteger(pStore, "Board");
    if (gintBoard == kLevelCustom) {
        gintBoardCols = ReadInteger(pStore, "BoardCols");
        gintBoardRows = ReadInteger(pStore, "BoardRows");
        gintBoardMines = ReadInteger(pStore, "BoardMines");
        // A size the custom board dialog would refuse cannot be built (no
        // squares, or more mines than squares): open on the beginner level.
        const bool blnValid = gintBoardRows >= 1 && gintBoardRows <= kMaxCustomRows && gintBoardCols >= 1 &&
                              gintBoardCols <= kMaxCustomCols && gintBoardMines >= 1 &&
                              gintBoardMines <= gintBoardRows * gintBoardCols;
        if (!blnValid) {
            gintBoard = kLevelBeginner;
        }
    }
    for (std::int16_t intLevel = 0; FixedLevel(intLevel) != nullptr; ++intLevel) {
        const auto k = static_cast<std::size_t>(intLevel);
        const BestTime record = ReadBestTime(pStore, intLevel);
        gstrBestTimes[k] = record.Time;
        gstrBestNames[k] = record.Name;
    }
}

void SaveOptions(ConfigStore& pStore)
{
    pStore.WriteBatch([intBoard = gintBoard, intCols = gintBoardCols, intRows = gintBoardRows,
                       intMines = gintBoardMines, blnCounter = gblnCounterClock](IniEdit& pFile) {
        pFile.WriteIniValue(kSectionOptions, "Board", NumberForm(intBoard));
        pFile.WriteIniValue(kSectionOptions, "BoardCols", NumberForm(intCols));
        pFile.WriteIniValue(kSectionOptions, "BoardRows", NumberForm(intRows));
        pFile.WriteIniValue(kSectionOptions, "BoardMines", NumberForm(intMines));
        pFile.WriteIniValue(kSectionOptions, "CounterClock", blnCounter ? "T" : "F");
    });
}
