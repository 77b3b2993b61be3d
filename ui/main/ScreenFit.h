#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// How the main window fits the screen it opens on, in logical pixels: the
// designed layout where it fits, pixel for pixel; otherwise squares shrunk
// evenly until the whole window fits, and below kMinSide a board that
// scrolls. The window is always placed inside the screen's available area:
// centred where it is smaller than that area, or, once the player has moved
// it, where they put it, moved only as far as it needs to lie inside. No widgets here: the window
// measures what only the desktop knows and passes it in.
namespace ScreenFit {

inline constexpr int kDesignedSide = 32; // imgSquares(0), 480 twips
inline constexpr int kMinSide = 16;      // smaller squares are no longer easy to hit
inline constexpr int kGap = 2;           // between two squares, at every size

// The screen the window opens on.
struct Screen {
    QRect Available; // without task bars and panels
};

// What surrounds the client area, measured on the window.
struct Chrome {
    QMargins Frame;          // the window manager's borders and title bar, in whole pixels that cover them
    int MenuBarHeight = 0;   //
    int MenuBarWidth = 0;    // what the menu bar needs to show all its menus
    int ScrollBarExtent = 0; // the thickness of a scroll bar
};

struct Fit {
    int Side = kDesignedSide; // of a square
    QSize Board;              // the whole board
    QSize Viewport;           // what shows of it: the board, scroll bars included when it scrolls
    bool Scrolls = false;
    QPoint BoardPos;    // the viewport's top-left in the client area
    int StripWidth = 0; // fraTimer
    int MinesLeft = 0;  // lblMines, in the strip
    int MineIconLeft = 0;
    QSize Client;
    QPoint WindowPos; // the frame's top-left on the screen
};

// The narrowest indicator strip in which the mine icon starts clear of the
// clock's text, as the designed gap between the clock icon and its text.
int MinStripWidth();

// pKeepAt: the frame's top-left where the player put the window, if they moved it.
Fit FitBoard(int pintRows, int pintCols, const Screen& pScreen, const Chrome& pChrome,
             std::optional<QPoint> pKeepAt = std::nullopt);

} // namespace ScreenFit
