#pragma once

#include "config/APIs.h"
#include "core/ConfigStore.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// The game's settings kept in the Config.ini chosen at start-up. The file is
// read once, here; each batch of writes is one transaction on it. A batch
// that finds the file locked by another copy for longer than lockWait is
// kept, and goes first in the next batch's transaction.
class IniConfigStore final : public ConfigStore {
  public:
    // A file that cannot be used (not a regular file, unreadable, too large,
    // behind another user's symlink) is said once on stderr; the game then
    // runs on its defaults and never writes through it. One it may read but
    // not write (another user's, or made read-only) is read, and said once at
    // the first save it drops.
    explicit IniConfigStore(std::string path, std::chrono::milliseconds lockWait = kIniLockWait);

    std::string ReadIniValue(std::string_view section, std::string_view key) const override;
    void WriteBatch(Batch pBatch) override;

    // At the end of the run: batches still waiting for the lock are given
    // up, with one line on stderr. Whether any were.
    bool GiveUpUnsaved();

    const std::string& Path() const { return mPath; }

  private:
    std::string mPath;
    std::chrono::milliseconds mLockWait;
    bool mblnUsable = true;
    std::string mSnapshot;
    std::vector<Batch> mPending;
};
