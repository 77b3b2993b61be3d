#pragma once

#include "config/IniFile.h"
#include "config/IniText.h"

#include <string>
#include <string_view>

// One value of the INI file at path, read from the file as it is now, or
// written as a transaction of its own: how the tests look into a file and
// change it as another copy of the game would.

inline std::string ReadIniValue(std::string_view section, std::string_view key, const std::string& path)
{
    return LookupIniValue(ReadIniFile(path).Bytes, section, key);
}

inline IniSave WriteIniValue(std::string_view section, std::string_view key, std::string_view value,
                             const std::string& path)
{
    return UpdateIniFile(path, [&](std::string_view bytes) { return ReplaceIniValue(bytes, section, key, value); });
}
