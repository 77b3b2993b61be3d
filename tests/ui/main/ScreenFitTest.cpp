#include "ui/common/Twips.h"
#include "ui/main/BoardGeometry.h"
#include "ui/main/ScreenFit.h"

#include <gtest/gtest.h>

#include <string>

using namespace ScreenFit;

namespace {

// A window manager's frame (2-px borders, a 24-px title bar), a 24-px menu
// bar that needs 170 px for its three menus, 14-px scroll bars.
Chrome Desktop(int pintMenuBarWidth = 170)
{
    return {QMargins(2, 24, 2, 2), 24, pintMenuBarWidth, 14};
}

// A screen of that many physical pixels at a scale: Qt hands the window its
// logical size.
Screen At(int pintWidth, int pintHeight, double pdblScale, int pintPanel = 0)
{
    const int intWidth = static_cast<int>(pintWidth / pdblScale);
    const int intHeight = static_cast<int>(pintHeight / pdblScale);
    return {QRect(0, pintPanel, intWidth, intHeight - pintPanel), pdblScale};
}

} // namespace

TEST(ScreenFit, SquaresShrinkOnlyWhereTheDesignedWindowDoesNotFit)
{
    const struct {
        const char* name;
        Screen screen;
        int rows, cols;
        int side;
        QSize client;
        QPoint window;
    } cases[] = {
        // Room for the board: width - 24, height - 110 (frame, menu bar, strip, margins).
        {"1920x1080 beginner", At(1920, 1080, 1), 9, 9, 32, {324, 364}, {796, 333}},
        {"1920x1080 24x24", At(1920, 1080, 1), 24, 24, 32, {834, 874}, {541, 78}},
        {"1920x1080 150% intermediate", At(1920, 1080, 1.5), 16, 16, 32, {562, 602}, {357, 34}},
        {"1920x1080 150% expert", At(1920, 1080, 1.5), 16, 30, 32, {1038, 602}, {119, 34}},
        // 610 px of room: 23-px squares would be 34.5 device pixels, so 22.
        {"1920x1080 150% 24x24", At(1920, 1080, 1.5), 24, 24, 22, {594, 634}, {341, 18}},
        {"1920x1080 200% beginner", At(1920, 1080, 2), 9, 9, 32, {324, 364}, {316, 63}},
        {"1920x1080 200% intermediate", At(1920, 1080, 2), 16, 16, 25, {450, 490}, {253, 0}},
        {"1920x1080 200% expert", At(1920, 1080, 2), 16, 30, 25, {828, 490}, {64, 0}},
        {"1920x1080 200% 24x24", At(1920, 1080, 2), 24, 24, 16, {450, 490}, {253, 0}},
        {"1366x768 expert", At(1366, 768, 1), 16, 30, 32, {1038, 602}, {162, 58}},
        {"1366x768 24x24", At(1366, 768, 1), 24, 24, 25, {666, 706}, {348, 6}},
        {"1366x768 panel 24x24", At(1366, 768, 1, 32), 24, 24, 24, {642, 682}, {360, 34}},
        {"1024x600 beginner", At(1024, 600, 1), 9, 9, 32, {324, 364}, {348, 93}},
        {"1024x600 intermediate", At(1024, 600, 1), 16, 16, 28, {498, 538}, {261, 6}},
        {"1024x600 expert", At(1024, 600, 1), 16, 30, 28, {918, 538}, {51, 6}},
        {"1024x600 24x24", At(1024, 600, 1), 24, 24, 18, {498, 538}, {261, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Fit fit = FitBoard(c.rows, c.cols, c.screen, Desktop());
        EXPECT_EQ(fit.Side, c.side);
        EXPECT_FALSE(fit.Scrolls);
        EXPECT_EQ(fit.Board, QSize(c.cols * (c.side + 2) - 2, c.rows * (c.side + 2) - 2));
        EXPECT_EQ(fit.Viewport, fit.Board);
        EXPECT_EQ(fit.BoardPos, QPoint(10, 50));
        EXPECT_EQ(fit.StripWidth, fit.Board.width());
        EXPECT_EQ(fit.Client, c.client);
        EXPECT_EQ(fit.WindowPos, c.window);
        // The whole frame lies inside the available area.
        const QRect outer(fit.WindowPos, QSize(fit.Client.width() + 4, fit.Client.height() + 50));
        EXPECT_TRUE(c.screen.Available.contains(outer)) << outer.y() << " " << outer.bottom();
        if (c.side == kDesignedSide) {
            using namespace BoardGeometry;
            EXPECT_EQ(fit.Client, QSize(Twips(ClientWidth(c.cols)), Twips(ClientHeight(c.rows))));
            EXPECT_EQ(fit.MinesLeft, Twips(MinesLeft(c.cols)));
            EXPECT_EQ(fit.MineIconLeft, Twips(MineIconLeft(c.cols)));
        }
    }
}

TEST(ScreenFit, BelowTheSmallestSquareTheBoardScrollsInsideTheScreen)
{
    const struct {
        const char* name;
        Screen screen;
        QSize viewport;
        QSize client;
    } cases[] = {
        // 683 x 384 logical: 24 rows would get 9-px squares. A vertical
        // scroll bar, and the board's full width beside it.
        {"1366x768 200%", At(1366, 768, 2), {444, 274}, {464, 334}},
        // Too small either way: both scroll bars, the window fills the area.
        {"400x300", At(400, 300, 1), {376, 190}, {396, 250}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Fit fit = FitBoard(24, 24, c.screen, Desktop());
        EXPECT_EQ(fit.Side, kMinSide);
        EXPECT_TRUE(fit.Scrolls);
        EXPECT_EQ(fit.Board, QSize(430, 430));
        EXPECT_EQ(fit.Viewport, c.viewport);
        EXPECT_EQ(fit.Client, c.client);
        const QRect outer(fit.WindowPos, QSize(fit.Client.width() + 4, fit.Client.height() + 50));
        EXPECT_TRUE(c.screen.Available.contains(outer));
        EXPECT_EQ(outer.bottom(), c.screen.Available.bottom()); // it needs every row of the screen
    }
}

TEST(ScreenFit, ANarrowBoardWidensTheStripSoItsIndicatorsNeverOverlap)
{
    EXPECT_EQ(MinStripWidth(), 182); // the mine icon at 101, 6 px after the clock's text ends at 95
    const struct {
        int cols;
        int menuBarWidth;
        int strip;
    } cases[] = {
        {1, 170, 182}, {2, 170, 182}, {5, 170, 182}, {6, 170, 202}, // six columns are wide enough
        {2, 300, 280},                                              // a large menu font widens it further
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + " columns");
        const Fit fit = FitBoard(3, c.cols, At(1920, 1080, 1), Desktop(c.menuBarWidth));
        EXPECT_EQ(fit.Side, kDesignedSide);
        EXPECT_EQ(fit.StripWidth, c.strip);
        EXPECT_EQ(fit.Client.width(), c.strip + 20);
        EXPECT_GE(fit.Client.width(), c.menuBarWidth);
        EXPECT_GE(fit.MineIconLeft, 95 + 6);
        EXPECT_EQ(fit.MinesLeft, c.strip - 43);
        // The board sits centred under the strip.
        EXPECT_EQ(fit.BoardPos, QPoint(10 + (c.strip - fit.Board.width()) / 2, 50));
    }
}
