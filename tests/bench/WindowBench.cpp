// How fast the window builds and paints a board on the offscreen platform:
// the whole MakeBoard (rules, board view, window size and place), one full
// repaint of the largest board with every square uncovered, and from a
// press or a clock tick to the window drawn again, with the area repainted.
#include "core/BoardCell.h"
#include "core/Game.h"
#include "tests/support/Fakes.h"
#include "ui/main/BoardView.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace {

// The main window on screen with its first board, as after start-up.
struct ShownWindow {
    FakeClock clock;
    MemoryStore store;
    std::unique_ptr<frmMain> form;

    explicit ShownWindow(Game::SquareDrawer pDraw = {})
    {
        DefaultGlobals();
        form = std::make_unique<frmMain>(store, clock, std::move(pDraw));
        form->show();
        QApplication::processEvents();
    }
};

// Adds up what every widget of one window paints, in the window's pixels.
class PaintedArea final : public QObject {
  public:
    explicit PaintedArea(QWidget& pWindow) : mWindow(pWindow) { qApp->installEventFilter(this); }
    ~PaintedArea() override { qApp->removeEventFilter(this); }
    PaintedArea(const PaintedArea&) = delete;
    PaintedArea& operator=(const PaintedArea&) = delete;

    void Clear() { mRegion = QRegion(); }
    long Pixels() const
    {
        long lngPixels = 0;
        for (const QRect& rect : mRegion) {
            lngPixels += static_cast<long>(rect.width()) * rect.height();
        }
        return lngPixels;
    }

    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        auto* widget = qobject_cast<QWidget*>(pObject);
        if (pEvent->type() == QEvent::Paint && widget != nullptr && widget->window() == &mWindow) {
            const QRegion region = static_cast<QPaintEvent*>(pEvent)->region();
            mRegion += region.translated(widget->mapTo(&mWindow, QPoint(0, 0)));
        }
        return false;
    }

  private:
    QWidget& mWindow;
    QRegion mRegion;
};

// Runs the posted updates until the window has painted what they asked.
void Drawn()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents();
}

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
            form.Board()->CoverPressed(i, MouseButton::Left);
            break;
        }
    }
    for (auto _ : state) {
        form.Board()->repaint();
    }
}
BENCHMARK(BM_RepaintWholeBoard)->Unit(benchmark::kMicrosecond);

// A right press on one cover of a 24 x 24 board (flag, question mark, none in
// turn) until the window has painted it. The areas are per press, on average.
void BM_PressToDrawnMark(benchmark::State& state)
{
    ShownWindow window;
    frmMain& form = *window.form;
    form.MakeBoard(24, 24, 99);
    Drawn();
    PaintedArea painted(form);
    long lngPixels = 0;
    for (auto _ : state) {
        painted.Clear();
        form.Board()->CoverPressed(300, MouseButton::Right);
        Drawn();
        lngPixels += painted.Pixels();
    }
    state.counters["repainted_px"] =
        benchmark::Counter(static_cast<double>(lngPixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PressToDrawnMark)->Unit(benchmark::kMicrosecond);

// A left press that floods the twelve columns left of a wall of mines down
// column 13 of a 24 x 24 board: 288 squares open at once.
void BM_PressToDrawnFlood(benchmark::State& state)
{
    // The first board, 9 x 9, takes its mines from square 1 on.
    int intNext = 0;
    ShownWindow window(
        [&intNext](std::int32_t, std::int32_t B) { return B == 576 ? (intNext++ % 24) * 24 + 13 : ++intNext; });
    frmMain& form = *window.form;
    PaintedArea painted(form);
    long lngPixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        intNext = 0;
        form.MakeBoard(24, 24, 24);
        Drawn();
        painted.Clear();
        state.ResumeTiming();
        form.Board()->CoverPressed(1, MouseButton::Left);
        Drawn();
        lngPixels += painted.Pixels();
    }
    state.counters["repainted_px"] =
        benchmark::Counter(static_cast<double>(lngPixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PressToDrawnFlood)->Unit(benchmark::kMicrosecond);

// One tick of the game clock while a 24 x 24 game runs, until it is drawn.
void BM_TickToDrawn(benchmark::State& state)
{
    ShownWindow window;
    frmMain& form = *window.form;
    form.MakeBoard(24, 24, 99);
    for (int i = 1; i <= form.game().SquareCount(); ++i) {
        if (form.game().Cell(i).Kind == "E") {
            form.Board()->CoverPressed(i, MouseButton::Left); // the clock starts
            break;
        }
    }
    form.tmrTimer().stop();
    Drawn();
    PaintedArea painted(form);
    long lngPixels = 0;
    for (auto _ : state) {
        painted.Clear();
        ++window.clock.intSeconds;
        QMetaObject::invokeMethod(&form.tmrTimer(), "timeout");
        Drawn();
        lngPixels += painted.Pixels();
    }
    state.counters["repainted_px"] =
        benchmark::Counter(static_cast<double>(lngPixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TickToDrawn)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The tests' 1920 x 1080 screen, where every board keeps its designed size.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TROZANTI_TEST_SCREEN_FILE);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
