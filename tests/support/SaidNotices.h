#pragma once

#include "config/IniConfigStore.h"

#include <vector>

// What a store told the player, kept for a test to look at.
class SaidNotices {
  public:
    IniConfigStore::Say Say()
    {
        return [this](const IniNotice& notice) { mList.push_back(notice); };
    }
    const std::vector<IniNotice>& List() const { return mList; }

  private:
    std::vector<IniNotice> mList;
};
