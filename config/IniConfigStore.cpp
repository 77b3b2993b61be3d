#include "config/IniConfigStore.h"

#include "config/IniText.h"

#include <utility>

namespace {

// A batch's reads and writes on the file's bytes in memory.
class BytesEdit final : public IniEdit {
  public:
    explicit BytesEdit(std::string_view bytes) : mBytes(bytes) {}
    std::string ReadIniValue(std::string_view section, std::string_view key) const override
    {
        return LookupIniValue(mBytes, section, key);
    }
    void WriteIniValue(std::string_view section, std::string_view key, std::string_view value) override
    {
        mBytes = ReplaceIniValue(mBytes, section, key, value);
    }
    std::string Take() { return std::move(mBytes); }

  private:
    std::string mBytes;
};

} // namespace

IniConfigStore::IniConfigStore(std::string path, Say pSay, std::chrono::milliseconds lockWait)
    : mPath(std::move(path)), mSay(std::move(pSay)), mLockWait(lockWait)
{
    IniFileBytes file = ReadIniFile(mPath);
    if (file.State == IniFileBytes::State::Unusable) {
        mblnUsable = false;
        mSay({IniNotice::Kind::PlaysOnDefaults, file.Problem});
    }
    mSnapshot = std::move(file.Bytes);
}

std::string IniConfigStore::ReadIniValue(std::string_view section, std::string_view key) const
{
    return LookupIniValue(mSnapshot, section, key);
}

void IniConfigStore::WriteBatch(Batch pBatch)
{
    if (!mblnUsable) {
        return;
    }
    mPending.push_back(std::move(pBatch));
    const IniSave result = UpdateIniFile(
        mPath,
        [this](std::string_view bytes) {
            BytesEdit edit(bytes);
            for (const Batch& batch : mPending) {
                batch(edit);
            }
            return edit.Take();
        },
        mLockWait);
    // A file the game must leave alone stays so for the rest of the run: said
    // once, at the first save it drops.
    if (result.State == IniSave::State::Saved && result.Problem.Code != IniProblemCode::None &&
        !std::exchange(mblnSaidSavedWithout, true)) {
        mSay({IniNotice::Kind::SavedWithout, result.Problem});
    }
    if (result.State == IniSave::State::Refused) {
        mblnUsable = false;
        mSay({IniNotice::Kind::SavesDropped, result.Problem});
    }
    // A failed write is not retried: the file cannot take it (a full disk, a
    // read-only folder), and the values of this run stay in memory only.
    if (result.State != IniSave::State::Busy) {
        mPending.clear();
    }
}

bool IniConfigStore::GiveUpUnsaved()
{
    if (mPending.empty()) {
        return false;
    }
    mSay({IniNotice::Kind::UnsavedGivenUp, {IniProblemCode::Locked, mPath, 0}});
    mPending.clear();
    return true;
}
