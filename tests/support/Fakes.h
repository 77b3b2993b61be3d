#pragma once

#include "core/Clock.h"
#include "core/ConfigStore.h"
#include "core/Game.h"
#include "core/GameHost.h"
#include "core/Globals.h"
#include "core/Rutinas.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A clock the test sets by hand.
class FakeClock final : public Clock {
  public:
    int intSeconds = 10 * 3600;
    std::uint64_t ulngSeed = 42;
    int Seconds() const override { return intSeconds; }
    std::uint64_t SeedValue() const override { return ulngSeed; }
};

// Records what the rules asked of the window, in order.
class FakeHost final : public GameHost {
  public:
    std::vector<std::string> Calls;
    bool blnTimer = false;
    bool blnTilt = false;
    std::function<void()> OnNewBestTime;

    void LayoutBoard() override { Calls.emplace_back("layout"); }
    void EnableTimer(bool pblnOn) override
    {
        blnTimer = pblnOn;
        Calls.emplace_back(pblnOn ? "timer on" : "timer off");
    }
    void EnableTilt(bool pblnOn) override
    {
        blnTilt = pblnOn;
        Calls.emplace_back(pblnOn ? "tilt on" : "tilt off");
    }
    void ShowNewBestTime() override
    {
        Calls.emplace_back("new best time");
        if (OnNewBestTime) {
            OnNewBestTime();
        }
    }
    void Redraw() override { Calls.emplace_back("redraw"); }

    int Count(const std::string& pstrCall) const
    {
        int n = 0;
        for (const auto& c : Calls) {
            n += c == pstrCall ? 1 : 0;
        }
        return n;
    }
};

// A window that asks nothing back, for benchmarks and fuzzing, where
// recording every call would cost more than the rules themselves.
class QuietHost final : public GameHost {
  public:
    void LayoutBoard() override {}
    void EnableTimer(bool) override {}
    void EnableTilt(bool) override {}
    void ShowNewBestTime() override {}
    void Redraw() override {}
};

// Config.ini in memory, with a log of the writes in order. Each batch runs
// at once on the values, unless a test holds it back as a locked file would.
class MemoryStore final : public ConfigStore, public IniEdit {
  public:
    std::map<std::pair<std::string, std::string>, std::string> Values;
    std::vector<std::string> Writes; // "SECTION/Key=value"
    int intBatches = 0;
    bool blnLocked = false;
    std::vector<Batch> Pending;

    std::string ReadIniValue(std::string_view section, std::string_view key) const override
    {
        const auto it = Values.find({std::string(section), std::string(key)});
        return it == Values.end() ? std::string() : it->second;
    }
    void WriteIniValue(std::string_view section, std::string_view key, std::string_view value) override
    {
        Values[{std::string(section), std::string(key)}] = std::string(value);
        Writes.push_back(std::string(section) + "/" + std::string(key) + "=" + std::string(value));
    }
    void WriteBatch(Batch pBatch) override
    {
        Pending.push_back(std::move(pBatch));
        if (blnLocked) {
            return;
        }
        ++intBatches;
        for (const Batch& batch : Pending) {
            batch(*this);
        }
        Pending.clear();
    }
};

// Globals as a fresh start-up with no Config.ini leaves them.
inline void DefaultGlobals()
{
    ResetGlobals();
    gstrBestTimes = {"60:00", "60:00", "60:00"};
    gstrBestNames = {"Vesk", "Vesk", "Vesk"};
}

// A game on a board of the test's making.
struct Table {
    FakeClock clock;
    FakeHost host;
    std::vector<int> mines;
    std::unique_ptr<Game> game;

    explicit Table(std::vector<int> pintMines = {}) : mines(std::move(pintMines))
    {
        game = std::make_unique<Game>(host, clock, [this](std::int32_t, std::int32_t) { return mines.at(intNext++); });
    }
    void Build(int rows, int cols)
    {
        intNext = 0;
        game->MakeBoard(static_cast<std::int16_t>(rows), static_cast<std::int16_t>(cols),
                        static_cast<std::int16_t>(CountDistinct()));
    }
    int Square(int row, int col) const { return (row - 1) * gintBoardCols + col; }
    void Left(int i) { game->imgCover_MouseDown(i, MouseButton::Left); }
    void Right(int i) { game->imgCover_MouseDown(i, MouseButton::Right); }
    void Tick(int seconds = 1)
    {
        clock.intSeconds += seconds;
        game->tmrTimer_Timer();
    }

  private:
    std::size_t intNext = 0;
    std::size_t CountDistinct() const
    {
        std::vector<int> v = mines;
        std::sort(v.begin(), v.end());
        return static_cast<std::size_t>(std::unique(v.begin(), v.end()) - v.begin());
    }
};
