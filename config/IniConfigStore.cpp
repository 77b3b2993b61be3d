#include "config/IniConfigStore.h"

#include "config/APIs.h"

#include <utility>

IniConfigStore::IniConfigStore(std::string path) : mPath(std::move(path)) {}

std::string IniConfigStore::ReadIniValue(std::string_view section, std::string_view key) const
{
    return ::ReadIniValue(section, key, mPath);
}

void IniConfigStore::WriteIniValue(std::string_view section, std::string_view key, std::string_view value)
{
    ::WriteIniValue(section, key, value, mPath);
}
