#pragma once

#include "config/IniFile.h"
#include "core/ConfigStore.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The game's settings kept in the Config.ini chosen at start-up. The file is
// read once, here; each batch of writes is one transaction on it. A batch
// that finds the file locked by another copy for longer than lockWait is
// kept, and goes first in the next batch's transaction.

// What the store has to tell the player, each at most once; the interface
// words it.
struct IniNotice {
    enum class Kind {
        PlaysOnDefaults, // nothing could be read, and nothing will be written
        SavesDropped,    // read, but this and every later save is dropped
        SavedWithout,    // saved, without what the problem names
        UnsavedGivenUp,  // at the end, batches still waiting for the lock
    };
    Kind What;
    IniProblem Problem;
};

class IniConfigStore final : public ConfigStore {
  public:
    using Say = std::function<void(const IniNotice&)>;

    // A file that cannot be used (not a regular file, unreadable, too large,
    // behind another user's symlink) is said at once; the game then runs on
    // its defaults and never writes through it. One it may read but not
    // write (another user's, or made read-only) is read, and said at the
    // first save it drops.
    IniConfigStore(std::string path, Say pSay, std::chrono::milliseconds lockWait = kIniLockWait);

    std::string ReadIniValue(std::string_view section, std::string_view key) const override;
    void WriteBatch(Batch pBatch) override;

    // At the end of the run: batches still waiting for the lock are given
    // up, and said. Whether any were.
    bool GiveUpUnsaved();

    const std::string& Path() const { return mPath; }

  private:
    std::string mPath;
    Say mSay;
    std::chrono::milliseconds mLockWait;
    bool mblnUsable = true;
    bool mblnSaidSavedWithout = false;
    std::string mSnapshot;
    std::vector<Batch> mPending;
};
