#pragma once

#include <cstdint>
#include <string>

// Config.ini's sections.
inline constexpr const char* kSectionOptions = "OPTIONS";
inline constexpr const char* kSectionBestTime = "BESTTIME";

// The keys of a fixed level's record (0..2), in BESTTIME: "Time1", "Name1".
inline std::string BestTimeKey(std::int16_t pintLevel)
{
    return "Time" + std::to_string(pintLevel);
}
inline std::string BestNameKey(std::int16_t pintLevel)
{
    return "Name" + std::to_string(pintLevel);
}
