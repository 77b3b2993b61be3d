#pragma once

#include "core/BoardCell.h"
#include "core/Clock.h"
#include "core/GameHost.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A text label of the indicator strip, as the rules read it back.
struct Indicator {
    std::string Caption;
    std::string Tag;
    Colour ForeColor = Colour::WindowText();
    bool Visible = true;
};

// The rules of the main window on the board model: building a board, the
// presses, the end of a game, the clock and the counters. The window feeds it
// events and paints what it holds; it never keeps a second copy.
class Game {
  public:
    // Draws the square for the next mine, as RandomBetween(A, B) does; tests
    // pass a scripted one to lay out a board of their choosing.
    using SquareDrawer = std::function<std::int32_t(std::int32_t A, std::int32_t B)>;

    Game(GameHost& pHost, const Clock& pClock, SquareDrawer pDraw = {});

    // Builds a new board and puts the game back to its waiting state.
    // Expects 1..99 rows, at least one column, and at most rows x columns mines.
    void MakeBoard(std::int16_t pintRows, std::int16_t pintCols, std::int16_t pintMines);

    // A press on the cover of square Index (1..N). The right button marks it,
    // any other uncovers it.
    void imgCover_MouseDown(int Index, MouseButton Button);

    // The ticks of tmrTimer (1000 ms) and tmrTilt (250 ms).
    void tmrTimer_Timer();
    void tmrTilt_Timer();

    // The countdown switch of the options menu: sets the mode and the clock.
    void SwitchCounterClock(bool pblnOn);

    // The time a record stores: the elapsed time in countdown mode (the clock's
    // tag), the clock as shown otherwise.
    std::string RecordTimeText() const;

    int SquareCount() const { return static_cast<int>(mCells.size()) - 1; }
    const BoardCell& Cell(int Index) const { return mCells[static_cast<std::size_t>(Index)]; }

    const Indicator& lblTime() const { return mlblTime; }
    const Indicator& lblMines() const { return mlblMines; }
    bool imgMineVisible() const { return mblnMineIconVisible; }

    bool mblnPlaying() const { return mblnPlaying_; }
    bool mblnGameOver() const { return mblnGameOver_; }
    bool mblnGameWon() const { return mblnGameWon_; }
    bool TimerEnabled() const { return mblnTimerEnabled; }
    bool TiltEnabled() const { return mblnTiltEnabled; }
    int mdtmStartTime() const { return mdtmStartTime_; }

  private:
    void OpenNeighbours(int Index);
    void OpenSquare(int Index);
    void LoseGame();
    void CheckWin();

    void SetTimeCaption(const std::string& pstrCaption);
    void SetMinesCaption(const std::string& pstrCaption);
    void SetNumberCaption(int Index, const std::string& pstrCaption);
    void lblTime_Change();
    void lblMines_Change();
    void lblNumbers_Change(int Index);

    void StartTimer();
    void StopTimer();
    void StopTilt();
    void RestoreIndicators();
    void AddToMinesCounter(long plngDelta);
    int ElapsedSeconds() const;
    std::string CountdownStartText() const;

    GameHost& mHost;
    const Clock& mClock;
    SquareDrawer mDraw;
    std::vector<BoardCell> mCells; // index 0 is the template the squares start from, not a square
    Indicator mlblTime;
    Indicator mlblMines;
    bool mblnMineIconVisible = false;
    bool mblnPlaying_ = false;
    bool mblnGameOver_ = false;
    bool mblnGameWon_ = false;
    bool mblnTimerEnabled = false;
    bool mblnTiltEnabled = false;
    int mdtmStartTime_ = 0;
};
