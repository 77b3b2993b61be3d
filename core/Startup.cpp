#include "core/Startup.h"

#include "core/Globals.h"
#include "core/Rutinas.h"

#include <string>

namespace {

std::int16_t ReadInteger(const ConfigStore& pStore, const char* pstrKey)
{
    return ToInteger(ParseNumber(pStore.ReadIniValue(kSectionOptions, pstrKey)));
}

bool IsBlankText(const std::string& pstrText)
{
    return pstrText.find_first_not_of(" \t") == std::string::npos;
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
        const bool blnValid = gintBoardRows >= 1 && gintBoardRows <= 24 && gintBoardCols >= 1 && gintBoardCols <= 24 &&
                              gintBoardMines >= 1 && gintBoardMines <= gintBoardRows * gintBoardCols;
        if (!blnValid) {
            gintBoard = kLevelBeginner;
        }
    }
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string strDigit = std::to_string(k);
        gstrBestTimes[k] = pStore.ReadIniValue(kSectionBestTime, "Time" + strDigit);
        gstrBestNames[k] = pStore.ReadIniValue(kSectionBestTime, "Name" + strDigit);
        if (IsBlankText(gstrBestTimes[k])) {
            gstrBestTimes[k] = "60:00";
        }
        if (IsBlankText(gstrBestNames[k])) {
            gstrBestNames[k] = "Vesk";
        }
    }
}

void SaveOptions(ConfigStore& pStore)
{
    pStore.WriteIniValue(kSectionOptions, "Board", NumberForm(gintBoard));
    pStore.WriteIniValue(kSectionOptions, "BoardCols", NumberForm(gintBoardCols));
    pStore.WriteIniValue(kSectionOptions, "BoardRows", NumberForm(gintBoardRows));
    pStore.WriteIniValue(kSectionOptions, "BoardMines", NumberForm(gintBoardMines));
    pStore.WriteIniValue(kSectionOptions, "CounterClock", gblnCounterClock ? "T" : "F");
}
