#include "core/BestTimes.h"

#include "core/Globals.h"
#include "core/Rutinas.h"
#include "core/Startup.h"

#include <algorithm>

namespace {

std::string WithoutColons(std::string pstrText)
{
    std::erase(pstrText, ':');
    return pstrText;
}

} // namespace

void StoreBestTime(ConfigStore& pStore, std::int16_t pintLevel, const std::string& pstrTime,
                   const std::string& pstrName)
{
    if (pintLevel < kLevelBeginner || pintLevel > kLevelExpert) {
        return;
    }
    const auto k = static_cast<std::size_t>(pintLevel);
    gstrBestTimes[k] = pstrTime;
    gstrBestNames[k] = pstrName;
    pStore.WriteBatch([k, pstrTime, pstrName](IniEdit& pFile) {
        const std::string strDigit = std::to_string(k);
        const std::string strStored = RecordOrDefault(pFile.ReadIniValue(kSectionBestTime, "Time" + strDigit), "60:00");
        if (!IsFasterTime(pstrTime, strStored)) {
            // Unless a later record of this run has replaced it meanwhile.
            if (gstrBestTimes[k] == pstrTime && gstrBestNames[k] == pstrName) {
                gstrBestTimes[k] = strStored;
                gstrBestNames[k] = RecordOrDefault(pFile.ReadIniValue(kSectionBestTime, "Name" + strDigit), "Vesk");
            }
            return;
        }
        pFile.WriteIniValue(kSectionBestTime, "Time" + strDigit, pstrTime);
        pFile.WriteIniValue(kSectionBestTime, "Name" + strDigit, pstrName);
    });
}

void ResetBestTimes(ConfigStore& pStore)
{
    for (std::size_t k = 0; k < 3; ++k) {
        gstrBestTimes[k] = "60:00";
        gstrBestNames[k] = "Vesk";
    }
    pStore.WriteBatch([](IniEdit& pFile) {
        for (std::size_t k = 0; k < 3; ++k) {
            const std::string strDigit = std::to_string(k);
            pFile.WriteIniValue(kSectionBestTime, "Time" + strDigit, "60:00");
            pFile.WriteIniValue(kSectionBestTime, "Name" + strDigit, "Vesk");
        }
    });
}

bool IsFasterTime(const std::string& pstrTime, const std::string& pstrBest)
{
    return ParseNumber(WithoutColons(pstrTime)) < ParseNumber(WithoutColons(pstrBest));
}

std::string RecordOrDefault(std::string pstrStored, const char* pstrDefault)
{
    if (pstrStored.find_first_not_of(" \t") == std::string::npos) {
        return pstrDefault;
    }
    return pstrStored;
}

std::string WithoutAccessKeys(std::string pstrCaption)
{
    std::erase(pstrCaption, '&');
    return pstrCaption;
}
