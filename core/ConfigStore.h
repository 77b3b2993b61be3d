#pragma once

#include <string>
#include <string_view>

// Where the rules read and write Config.ini. The window passes the real file;
// tests pass a map in memory.
class ConfigStore {
  public:
    virtual ~ConfigStore() = default;
    // The stored text, or the empty text when the file, section or key is missing.
    virtual std::string ReadIniValue(std::string_view section, std::string_view key) const = 0;
    // Failures pass silently: the game never reports a file problem.
    virtual void WriteIniValue(std::string_view section, std::string_view key, std::string_view value) = 0;
};
