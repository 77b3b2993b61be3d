// Any bytes as a session at the board: new boards of any size, presses with
// each button, clock and blink ticks, the countdown switch, the level and the
// best times changing. Events reach the rules only when the window could send
// them: ticks while their timer runs, the countdown switch while no game runs.
// After every step the invariants of the rules are checked.
//
// Input: one byte picks the step, the bytes after it are its arguments.

#include "core/Game.h"
#include "core/Globals.h"
#include "core/Rutinas.h"
#include "tests/support/Fakes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : mData(data), mSize(size) {}
    bool Empty() const { return mPos >= mSize; }
    std::uint8_t Byte() { return mPos < mSize ? mData[mPos++] : 0; }
    unsigned Word() { return Byte() | (static_cast<unsigned>(Byte()) << 8U); }

  private:
    const std::uint8_t* mData;
    std::size_t mSize;
    std::size_t mPos = 0;
};

// Mines are laid by a generator seeded from the input, so that a finding
// replays exactly.
class Drawer {
  public:
    std::uint64_t ulngState = 0;
    std::int32_t Draw(std::int32_t A, std::int32_t B)
    {
        ulngState += 0x9E3779B97F4A7C15ULL;
        std::uint64_t x = ulngState;
        x = (x ^ (x >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27U)) * 0x94D049BB133111EBULL;
        x ^= x >> 31U;
        return A + static_cast<std::int32_t>(x % static_cast<std::uint64_t>(B - A + 1));
    }
};

int gintStep = 0;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz_game: %s (after step %d)\n", what, gintStep);
    std::abort();
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

struct Board {
    int intMines = 0;
    int intFlags = 0;
    bool blnMineUncovered = false;
    bool blnAllCovered = true;
    bool blnAllUncovered = true;
    bool blnNumbersUncovered = true;
};

Board Survey(const Game& game)
{
    Board b;
    for (int i = 1; i <= game.SquareCount(); ++i) {
        const BoardCell& cell = game.Cell(i);
        const bool blnMine = cell.Kind == "M";
        b.intMines += blnMine ? 1 : 0;
        b.intFlags += cell.Mark == "0" ? 1 : 0;
        b.blnMineUncovered = b.blnMineUncovered || (blnMine && !cell.Covered);
        b.blnAllCovered = b.blnAllCovered && cell.Covered;
        b.blnAllUncovered = b.blnAllUncovered && !cell.Covered;
        const bool blnNumbered = cell.Count.size() == 1 && cell.Count[0] >= '1' && cell.Count[0] <= '8';
        b.blnNumbersUncovered = b.blnNumbersUncovered && (!blnNumbered || !cell.Covered);
        if (blnMine != (cell.Count == "-1"))
            Fail("a square's count does not say whether it holds a mine");
    }
    return b;
}

void CheckClockText(const std::string& text)
{
    if (text.size() != 5 || !IsDigit(text[0]) || !IsDigit(text[1]) || text[2] != ':' || text[3] < '0' ||
        text[3] > '5' || !IsDigit(text[4])) {
        Fail("the clock does not show MM:SS");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    ResetGlobals();
    gstrBestTimes = {"60:00", "60:00", "60:00"};
    gstrBestNames = {"Vesk", "Vesk", "Vesk"};

    FakeClock clock;
    clock.intSeconds = static_cast<int>(in.Word() * 2U) % 86400;
    QuietHost host;
    Drawer drawer;
    drawer.ulngState = in.Word();
    Game game(host, clock, [&drawer](std::int32_t A, std::int32_t B) { return drawer.Draw(A, B); });

    constexpr std::array<std::int16_t, 4> kChoices = {kLevelBeginner, kLevelIntermediate, kLevelExpert, kLevelCustom};
    constexpr std::array<const char*, 7> kBestTimes = {"00:10", "00:00", "60:00", "99:59", "zz", "00:11", "01:05"};
    constexpr std::array<MouseButton, 5> kButtons = {MouseButton::Left, MouseButton::Right, MouseButton::Middle,
                                                     MouseButton::Left, MouseButton::Right};

    bool blnBuilt = false;
    bool blnUncoveringPress = false; // since the board was built
    for (gintStep = 0; !in.Empty() && gintStep < 2000; ++gintStep) {
        const std::uint8_t bytOp = in.Byte();
        bool blnPressed = false;
        switch (bytOp % 8) {
        case 0: {
            const int intRows = 1 + in.Byte() % 24;
            const int intCols = 1 + in.Byte() % 24;
            const int intMines = static_cast<int>(in.Word() % static_cast<unsigned>(intRows * intCols + 1));
            game.MakeBoard(static_cast<std::int16_t>(intRows), static_cast<std::int16_t>(intCols),
                           static_cast<std::int16_t>(intMines));
            if (game.SquareCount() != intRows * intCols || Survey(game).intMines != intMines)
                Fail("the board has not the size or the mines asked for");
            if (!Survey(game).blnAllCovered || game.mblnPlaying() || game.mblnGameWon() || game.mblnGameOver())
                Fail("a new board is not waiting, all covered");
            blnBuilt = true;
            blnUncoveringPress = false;
            break;
        }
        case 1:
        case 2:
        case 3: {
            // Now and then a square off the board, which must be ignored.
            const int intSquares = game.SquareCount();
            const int intIndex = static_cast<int>(in.Word() % static_cast<unsigned>(intSquares + 3)) - 1;
            const MouseButton button = kButtons[in.Byte() % kButtons.size()];
            const bool blnTakes =
                intIndex >= 1 && intIndex <= intSquares && game.Cell(intIndex).Covered && !game.mblnGameWon();
            const std::string strMark = blnTakes ? game.Cell(intIndex).Mark : "";
            game.imgCover_MouseDown(intIndex, button);
            if (blnTakes && button != MouseButton::Right && strMark == "-1") {
                blnPressed = true;
                blnUncoveringPress = true;
                if (game.Cell(intIndex).Covered)
                    Fail("the pressed square is still covered");
            }
            break;
        }
        case 4: {
            clock.intSeconds += static_cast<int>(in.Word() % 4001);
            if (game.TimerEnabled())
                game.tmrTimer_Timer();
            break;
        }
        case 5:
            if (game.TiltEnabled())
                game.tmrTilt_Timer();
            break;
        case 6:
            if (!game.mblnPlaying())
                game.SwitchCounterClock((in.Byte() & 1U) != 0);
            break;
        default: {
            const std::uint8_t bytWhat = in.Byte();
            if ((bytWhat & 1U) != 0) {
                gintBoard = kChoices[(bytWhat >> 1U) % kChoices.size()];
            } else {
                gstrBestTimes[(bytWhat >> 1U) % 3] = kBestTimes[(bytWhat >> 3U) % kBestTimes.size()];
            }
            break;
        }
        }

        CheckClockText(game.lblTime().Caption);
        if (!blnBuilt)
            continue;
        const Board b = Survey(game);
        if (game.lblMines().Caption != FormatCount(b.intMines - b.intFlags))
            Fail("the mine counter is not the mines less the flags");
        if (!game.mblnGameOver() && b.blnMineUncovered)
            Fail("a mine was uncovered without losing");
        if (game.mblnGameOver() && !b.blnAllUncovered)
            Fail("a lost board is not all uncovered");
        if (game.mblnGameWon() && (game.mblnGameOver() || !b.blnNumbersUncovered))
            Fail("a board was won that is lost or has numbers still covered");
        if (blnPressed && game.mblnGameWon() != (!game.mblnGameOver() && b.blnNumbersUncovered))
            Fail("the press that uncovered the last number did not win, or a press won too soon");
        if (blnUncoveringPress && !game.mblnGameWon() && !game.mblnGameOver() && b.blnNumbersUncovered)
            Fail("every number is uncovered but the game goes on");
        if ((game.mblnGameWon() || game.mblnGameOver()) && (game.mblnPlaying() || game.TimerEnabled()))
            Fail("a finished game still runs");
    }
    return 0;
}
