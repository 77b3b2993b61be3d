#pragma once

// What the rules ask of the window. The window implements it; tests use a fake
// that records the calls and ticks the timers by hand.
class GameHost {
  public:
    virtual ~GameHost() = default;
    // The board's size is known: size the window to it and lay out the strip.
    virtual void LayoutBoard() = 0;
    // Start or stop tmrTimer (1000 ms) and tmrTilt (250 ms).
    virtual void EnableTimer(bool pblnEnabled) = 0;
    virtual void EnableTilt(bool pblnEnabled) = 0;
    // Shows the new-best-time dialog modally and returns once it is closed.
    virtual void ShowNewBestTime() = 0;
    // Something the board or the indicators show has changed; after a new
    // board, once it is complete, and never while it is half-built.
    virtual void Redraw() = 0;
};
