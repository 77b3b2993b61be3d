// How fast the window builds and paints a board on the offscreen platform:
// the whole MakeBoard (rules, board view, window size and place), one full
// repaint of the largest board with every square uncovered, and from a
// press, a clock tick, a new game or an accepted custom board to the window
// drawn again, with the area repainted and the pixels painted (a pixel that
// two paints or two widgets cover counts twice).
#include "core/BoardCell.h"
#include "core/Game.h"
#include "tests/support/Fakes.h"
#include "ui/common/Toolkit.h"
#include "ui/dialogs/frmCustom.h"
#include "ui/main/BoardView.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegion>
#include <QTimer>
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

// Adds up what every widget of one window paints, in the window's pixels:
// the area repainted, and the pixels painted with each paint pass of the
// window counted (a pixel that two passes paint counts twice; the widgets of
// one pass that paint over each other count once).
class PaintedArea final : public QObject {
  public:
    explicit PaintedArea(QWidget& pWindow) : mWindow(pWindow) { qApp->installEventFilter(this); }
    ~PaintedArea() override { qApp->removeEventFilter(this); }
    PaintedArea(const PaintedArea&) = delete;
    PaintedArea& operator=(const PaintedArea&) = delete;

    void Clear()
    {
        mRegion = QRegion();
        mPass = QRegion();
        mlngPainted = 0;
    }
    // The area repainted, each pixel once.
    long Pixels() const { return Area(mRegion); }
    // The pixels of every pass added up.
    long Painted() const { return mlngPainted + Area(mPass); }

    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::UpdateRequest && pObject == &mWindow) {
            mlngPainted += Area(mPass);
            mPass = QRegion();
        }
        auto* widget = qobject_cast<QWidget*>(pObject);
        if (pEvent->type() == QEvent::Paint && widget != nullptr && widget->window() == &mWindow) {
            const QRegion region =
                static_cast<QPaintEvent*>(pEvent)->region().translated(widget->mapTo(&mWindow, QPoint(0, 0)));
            mRegion += region;
            mPass += region;
        }
        return false;
    }

  private:
    static long Area(const QRegion& pRegion)
    {
        long lngPixels = 0;
        for (const QRect& rect : pRegion) {
            lngPixels += static_cast<long>(rect.width()) * rect.height();
        }
        return lngPixels;
    }

    QWidget& mWindow;
    QRegion mRegion;
    QRegion mPass;
    long mlngPainted = 0;
};

// The counters of a benchmark that paints: both areas per iteration, on average.
struct PaintCounters {
    long Repainted = 0;
    long Painted = 0;
    void Add(const PaintedArea& pArea)
    {
        Repainted += pArea.Pixels();
        Painted += pArea.Painted();
    }
    void Report(benchmark::State& state) const
    {
        state.counters["repainted_px"] =
            benchmark::Counter(static_cast<double>(Repainted), benchmark::Counter::kAvgIterations);
        state.counters["painted_px"] =
            benchmark::Counter(static_cast<double>(Painted), benchmark::Counter::kAvgIterations);
    }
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
    PaintCounters counters;
    for (auto _ : state) {
        painted.Clear();
        form.Board()->CoverPressed(300, MouseButton::Right);
        Drawn();
        counters.Add(painted);
    }
    counters.Report(state);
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
    PaintCounters counters;
    for (auto _ : state) {
        state.PauseTiming();
        intNext = 0;
        form.MakeBoard(24, 24, 24);
        Drawn();
        painted.Clear();
        state.ResumeTiming();
        form.Board()->CoverPressed(1, MouseButton::Left);
        Drawn();
        counters.Add(painted);
    }
    counters.Report(state);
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
    PaintCounters counters;
    for (auto _ : state) {
        painted.Clear();
        ++window.clock.intSeconds;
        QMetaObject::invokeMethod(&form.tmrTimer(), "timeout");
        Drawn();
        counters.Add(painted);
    }
    counters.Report(state);
}
BENCHMARK(BM_TickToDrawn)->Unit(benchmark::kMicrosecond);

// F2 on Experto after a press that opened the twelve columns left of a wall
// of mines down column 13 (192 squares): a new game on a board of the same
// size, confirmed, until it is drawn.
void BM_NewGameToDrawn(benchmark::State& state)
{
    // Each Experto board: the wall first, then squares of the columns right of it.
    int intNext = 0;
    ShownWindow window([&intNext](std::int32_t, std::int32_t B) {
        if (B != 480) {
            return ++intNext;
        }
        const int k = intNext++;
        const int intOther = k - 16; // right of the wall, from the last square backwards
        return k < 16 ? k * 30 + 13 : (15 - intOther / 16) * 30 + 30 - intOther % 16;
    });
    frmMain& form = *window.form;
    Seams().MsgBox = [](const QString&, int, const QString&) { return vbYes; };
    intNext = 0;
    form.mnuBoard_Click(2);
    Drawn();
    PaintedArea painted(form);
    PaintCounters counters;
    for (auto _ : state) {
        state.PauseTiming();
        form.Board()->CoverPressed(1, MouseButton::Left);
        Drawn();
        intNext = 0;
        painted.Clear();
        state.ResumeTiming();
        form.mnuNewGame_Click();
        Drawn();
        counters.Add(painted);
    }
    Seams() = {};
    counters.Report(state);
}
BENCHMARK(BM_NewGameToDrawn)->Unit(benchmark::kMicrosecond);

// Personalizar Tablero accepted with 24 x 24 over Principiante, as the menu
// opens it: from the press on "Aceptar" until the grown window is drawn.
void BM_CustomBoardToDrawn(benchmark::State& state)
{
    ShownWindow window;
    frmMain& form = *window.form;
    PaintedArea painted(form);
    PaintCounters counters;
    for (auto _ : state) {
        state.PauseTiming();
        form.MakeBoard(9, 9, 10);
        Drawn();
        // The dialog runs modally: it is filled in and accepted from its own event loop.
        QTimer::singleShot(0, &form, [&] {
            auto* dialog = dynamic_cast<frmCustom*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                state.SkipWithError("Personalizar Tablero did not open");
                return;
            }
            dialog->txtFields(0)->setText(QStringLiteral("24"));
            dialog->txtFields(1)->setText(QStringLiteral("24"));
            dialog->txtFields(2)->setText(QStringLiteral("99"));
            Drawn();
            painted.Clear();
            state.ResumeTiming();
            dialog->cmdActions(0)->click();
        });
        form.mnuBoard_Click(4);
        Drawn();
        counters.Add(painted);
    }
    counters.Report(state);
}
BENCHMARK(BM_CustomBoardToDrawn)->Unit(benchmark::kMicrosecond);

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
