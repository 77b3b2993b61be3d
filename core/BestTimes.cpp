#include "core/BestTimes.h"

#include "core/ConfigKeys.h"
#include "core/Globals.h"
#include "core/Levels.h"
#include "core/Rutinas.h"

#include <algorithm>
#include <memory>

namespace {

std::string WithoutColons(std::string pstrText)
{
    std::erase(pstrText, ':');
    return pstrText;
}

std::string ValueOrDefault(std::string pstrStored, const std::string& pstrDefault)
{
    if (pstrStored.find_first_not_of(" \t") == std::string::npos) {
        return pstrDefault;
    }
    return pstrStored;
}

} // namespace

BestTime ReadBestTime(const IniReader& pIni, std::int16_t pintLevel)
{
    return {ValueOrDefault(pIni.ReadIniValue(kSectionBestTime, BestTimeKey(pintLevel)), kDefaultBestTime.Time),
            ValueOrDefault(pIni.ReadIniValue(kSectionBestTime, BestNameKey(pintLevel)), kDefaultBestTime.Name)};
}

std::optional<BestTime> StoreBestTime(ConfigStore& pStore, std::int16_t pintLevel, const BestTime& pRecord)
{
    if (FixedLevel(pintLevel) == nullptr) {
        return std::nullopt;
    }
    // Known once the batch has run; a batch that waits for the lock leaves
    // the new record standing.
    const auto stands = std::make_shared<BestTime>(pRecord);
    pStore.WriteBatch([pintLevel, pRecord, stands](IniEdit& pFile) {
        const BestTime stored = ReadBestTime(pFile, pintLevel);
        if (!IsFasterTime(pRecord.Time, stored.Time)) {
            *stands = stored;
            return;
        }
        pFile.WriteIniValue(kSectionBestTime, BestTimeKey(pintLevel), pRecord.Time);
        pFile.WriteIniValue(kSectionBestTime, BestNameKey(pintLevel), pRecord.Name);
        *stands = pRecord;
    });
    return *stands;
}

void ResetBestTimes(ConfigStore& pStore)
{
    gstrBestTimes.fill(kDefaultBestTime.Time);
    gstrBestNames.fill(kDefaultBestTime.Name);
    pStore.WriteBatch([](IniEdit& pFile) {
        for (std::int16_t intLevel = 0; FixedLevel(intLevel) != nullptr; ++intLevel) {
            pFile.WriteIniValue(kSectionBestTime, BestTimeKey(intLevel), kDefaultBestTime.Time);
            pFile.WriteIniValue(kSectionBestTime, BestNameKey(intLevel), kDefaultBestTime.Name);
        }
    });
}

bool IsFasterTime(const std::string& pstrTime, const std::string& pstrBest)
{
    return ParseNumber(WithoutColons(pstrTime)) < ParseNumber(WithoutColons(pstrBest));
}

std::string WithoutAccessKeys(std::string pstrCaption)
{
    std::erase(pstrCaption, '&');
    return pstrCaption;
}
