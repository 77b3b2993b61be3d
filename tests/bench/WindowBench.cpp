// How fast the window builds and paints a board on the offscreen platform:
// the whole MakeBoard (rules, board view, window size and place) and one full
// repaint of the largest board with every square uncovered.
#include "tests/core/Fakes.h"
#include "ui/main/BoardView.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The main window on screen with its first board, as after start-up.
struct ShownWindow {
    FakeClock clock;
    MemoryStore store;
    std::unique_ptr<frmMain> form;

    ShownWindow()
    {
        DefaultGlobals();
        form = std::make_unique<frmMain>(store, clock);
        form->show();
        QApplication::processEvents();
    }
};

void BM_WindowMakeBoard(benchmark::State& state)
{
    ShownWindow window;
    frmMain& form = *window.form;
    const auto rows = static_cast<std::int16_t>(state.range(0));
    const auto cols = static_cast<std::int16_t>(state.range(1));
    const auto mines = static_cast<std::int16_t>(state.range(2));
    for (auto _ : state) {
        form.MakeBoard(rows, cols, mines);
    }
}
BENCHMARK(BM_WindowMakeBoard)->Args({9, 9, 10})->Args({16, 30, 99})->Args({24, 24, 99})->Unit(benchmark::kMicrosecond);

void BM_RepaintWholeBoard(benchmark::State& state)
{
    ShownWindow window;
    frmMain& form = *window.form;
    form.MakeBoard(24, 24, 99);
    QApplication::processEvents();
    // Pressing a mine lifts every cover: each square then paints its face and its number.
    for (int i = 1; i <= form.game().SquareCount(); ++i) {
        if (form.game().Cell(i).Kind == "M") {
            form.Board()->CoverPressed(i, 1);
            break;
        }
    }
    for (auto _ : state) {
        form.Board()->repaint();
    }
}
BENCHMARK(BM_RepaintWholeBoard)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
