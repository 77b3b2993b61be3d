#include "core/BestTimes.h"

#include "core/Globals.h"
#include "core/Startup.h"

#include <algorithm>

void StoreBestTime(ConfigStore& pStore, std::int16_t pintLevel, const std::string& pstrTime,
                   const std::string& pstrName)
{
    if (pintLevel < kLevelBeginner || pintLevel > kLevelExpert) {
        return;
    }
    const auto k = static_cast<std::size_t>(pintLevel);
    gstrBestTimes[k] = pstrTime;
    gstrBestNames[k] = pstrName;
    const std::string strDigit = std::to_string(pintLevel);
    pStore.WriteIniValue(kSectionBestTime, "Time" + strDigit, gstrBestTimes[k]);
    pStore.WriteIniValue(kSectionBestTime, "Name" + strDigit, gstrBestNames[k]);
}

void ResetBestTimes(ConfigStore& pStore)
{
    for (std::int16_t k = kLevelBeginner; k <= kLevelExpert; ++k) {
        StoreBestTime(pStore, k, "60:00", "Vesk");
    }
}

std::string WithoutAccessKeys(std::string pstrCaption)
{
    std::erase(pstrCaption, '&');
    return pstrCaption;
}
