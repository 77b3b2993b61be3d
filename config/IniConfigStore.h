#pragma once

#include "core/ConfigStore.h"

#include <string>
#include <string_view>

// The game's settings kept in the Config.ini chosen at start-up.
class IniConfigStore final : public ConfigStore {
  public:
    explicit IniConfigStore(std::string path);

    std::string ReadIniValue(std::string_view section, std::string_view key) const override;
    void WriteIniValue(std::string_view section, std::string_view key, std::string_view value) override;

    const std::string& Path() const { return mPath; }

  private:
    std::string mPath;
};
