// How fast the rules run on the largest boards: building a board, a press that
// floods a whole mine-free board, and the win test after a press.
#include "core/Clock.h"
#include "core/Game.h"
#include "core/Globals.h"
#include "tests/support/Fakes.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

void Defaults()
{
    ResetGlobals();
    gstrBestTimes = {"00:00", "00:00", "00:00"}; // no record dialog
    gstrBestNames = {"Vesk", "Vesk", "Vesk"};
}

void BM_MakeBoard(benchmark::State& state)
{
    Defaults();
    QuietHost host;
    SystemClock clock;
    Game game(host, clock);
    const auto rows = static_cast<std::int16_t>(state.range(0));
    const auto cols = static_cast<std::int16_t>(state.range(1));
    const auto mines = static_cast<std::int16_t>(state.range(2));
    for (auto _ : state) {
        game.MakeBoard(rows, cols, mines);
        benchmark::DoNotOptimize(game);
    }
}
BENCHMARK(BM_MakeBoard)->Args({9, 9, 10})->Args({16, 30, 99})->Args({24, 24, 99})->Unit(benchmark::kMicrosecond);

void BM_FloodWholeBoard(benchmark::State& state)
{
    Defaults();
    QuietHost host;
    SystemClock clock;
    Game game(host, clock);
    for (auto _ : state) {
        state.PauseTiming();
        game.MakeBoard(24, 24, 0);
        state.ResumeTiming();
        game.imgCover_MouseDown(1, MouseButton::Left);
        benchmark::DoNotOptimize(game);
    }
}
BENCHMARK(BM_FloodWholeBoard)->Unit(benchmark::kMicrosecond);

// One mine in the last square: a press on square 551 uncovers it alone, and
// the win test then reads every square up to 552, the next covered number.
void BM_CheckWinAfterPress(benchmark::State& state)
{
    Defaults();
    QuietHost host;
    SystemClock clock;
    Game game(host, clock, [](std::int32_t, std::int32_t) { return 576; });
    for (auto _ : state) {
        state.PauseTiming();
        game.MakeBoard(24, 24, 1);
        state.ResumeTiming();
        game.imgCover_MouseDown(551, MouseButton::Left);
        benchmark::DoNotOptimize(game);
    }
}
BENCHMARK(BM_CheckWinAfterPress)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
