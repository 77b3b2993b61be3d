#pragma once

#include <string>
#include <string_view>

// The program's settings file routines, in place of the Windows profile
// functions. Both are silent: they never throw and never print.

// The value of key in section of the INI file at path, or "" when the file,
// the section or the key is missing or the file cannot be read.
std::string ReadIniValue(std::string_view section, std::string_view key, const std::string& path);

// Sets key in section of the INI file at path, leaving every other byte of the
// file as it was. The file is replaced atomically under a lock shared with
// other running copies of the game; when that cannot be done safely, nothing
// is written.
void WriteIniValue(std::string_view section, std::string_view key, std::string_view value, const std::string& path);
