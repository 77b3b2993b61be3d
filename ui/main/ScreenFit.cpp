#include "ui/main/ScreenFit.h"

#include "ui/common/Placement.h"
#include "ui/common/Twips.h"
#include "ui/main/BoardGeometry.h"

#include <algorithm>

namespace ScreenFit {

namespace {

// The designed client area around the board: 10 px left and right of it,
// the strip's 50 px above, 10 px below.
constexpr int kBoardLeft = Twips(BoardGeometry::SquareLeft(1));
constexpr int kBoardTop = Twips(BoardGeometry::SquareTop(1));
constexpr int kMargin = Twips(BoardGeometry::kClientMargin);

constexpr int Length(int pintSquares, int pintSide)
{
    return pintSquares > 0 ? pintSquares * (pintSide + kGap) - kGap : 0;
}

// The largest side at which that many squares fill no more than pintRoom.
constexpr int SideFor(int pintSquares, int pintRoom)
{
    return pintSquares > 0 ? (pintRoom + kGap) / pintSquares - kGap : kDesignedSide;
}

} // namespace

int MinStripWidth()
{
    using namespace BoardGeometry;
    // The mine icon's left, StripWidth - 1215 twips, no nearer the clock's text than the designed gap.
    return Twips(kTimeRight + kIndicatorGap - MineIconLeftInStrip(0));
}

Fit FitBoard(int pintRows, int pintCols, const Screen& pScreen, const Chrome& pChrome, std::optional<QPoint> pKeepAt)
{
    const QMargins& frame = pChrome.Frame;
    // The room the board has inside the window's frame, menu bar and margins.
    const int intRoomWidth = pScreen.Available.width() - frame.left() - frame.right() - kBoardLeft - kMargin;
    const int intRoomHeight =
        pScreen.Available.height() - frame.top() - frame.bottom() - pChrome.MenuBarHeight - kBoardTop - kMargin;

    Fit fit;
    if (Length(pintCols, kDesignedSide) > intRoomWidth || Length(pintRows, kDesignedSide) > intRoomHeight) {
        // The largest square that fits, whatever the scale: one that covers
        // part of a device pixel is drawn smooth, and a smaller one would
        // leave up to a row's height of the screen unused.
        const int intSide =
            std::min({kDesignedSide, SideFor(pintCols, intRoomWidth), SideFor(pintRows, intRoomHeight)});
        fit.Side = std::max(intSide, kMinSide);
    }
    fit.Board = QSize(Length(pintCols, fit.Side), Length(pintRows, fit.Side));

    // At the smallest side the board scrolls in whatever room is left; a
    // scroll bar along one side takes room from the other direction.
    bool blnAcross = fit.Board.width() > intRoomWidth;
    bool blnDown = fit.Board.height() > intRoomHeight;
    for (int intPass = 0; intPass < 2; ++intPass) {
        blnAcross = fit.Board.width() > intRoomWidth - (blnDown ? pChrome.ScrollBarExtent : 0);
        blnDown = fit.Board.height() > intRoomHeight - (blnAcross ? pChrome.ScrollBarExtent : 0);
    }
    fit.Scrolls = blnAcross || blnDown;
    fit.Viewport = fit.Board;
    if (fit.Scrolls) {
        fit.Viewport = QSize(std::min(fit.Board.width() + (blnDown ? pChrome.ScrollBarExtent : 0), intRoomWidth),
                             std::min(fit.Board.height() + (blnAcross ? pChrome.ScrollBarExtent : 0), intRoomHeight));
    }

    // A board narrower than the strip needs, or than the menu bar, widens
    // the strip and the window, and sits centred under the strip.
    fit.StripWidth = std::max({fit.Viewport.width(), MinStripWidth(), pChrome.MenuBarWidth - kBoardLeft - kMargin});
    fit.MinesLeft = Twips(BoardGeometry::MinesLeftInStrip(fit.StripWidth * kTwipsPerPixel));
    fit.MineIconLeft = Twips(BoardGeometry::MineIconLeftInStrip(fit.StripWidth * kTwipsPerPixel));
    fit.BoardPos = QPoint(kBoardLeft + (fit.StripWidth - fit.Viewport.width()) / 2, kBoardTop);
    fit.Client = QSize(kBoardLeft + fit.StripWidth + kMargin, kBoardTop + fit.Viewport.height() + kMargin);

    const QSize outer(frame.left() + fit.Client.width() + frame.right(),
                      frame.top() + pChrome.MenuBarHeight + fit.Client.height() + frame.bottom());
    const QRect& area = pScreen.Available;
    fit.WindowPos = PlaceCentred(pKeepAt ? QRect(*pKeepAt, outer) : area, outer, area);
    return fit;
}

} // namespace ScreenFit
