#include "ui/common/Placement.h"
#include "ui/common/Twips.h"
#include "ui/main/BoardGeometry.h"
#include "ui/main/ScreenFit.h"

#include <gtest/gtest.h>

#include <cmath>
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
    return {QRect(0, pintPanel, intWidth, intHeight - pintPanel)};
}

// The length of that many squares of a side, 2 px apart.
int Length(int pintSquares, int pintSide)
{
    return pintSquares * (pintSide + 2) - 2;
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
        // 610 px of room: 23-px squares, 34.5 device pixels.
        {"1920x1080 150% 24x24", At(1920, 1080, 1.5), 24, 24, 23, {618, 658}, {329, 6}},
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
        EXPECT_EQ(fit.Board, QSize(Length(c.cols, c.side), Length(c.rows, c.side)));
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

TEST(ScreenFit, TheFrameLiesInsideTheScreenToTheDevicePixelAndTheSquareIsTheLargestThatFits)
{
    // The window manager's frame in device pixels: openbox's 1-px borders
    // and 20-px title bar, and a theme scaled for a large screen.
    const QMargins openbox(1, 20, 1, 1);
    const QMargins scaled(3, 60, 3, 3);
    const struct {
        int width, height;
        double scale;
        int rows, cols;
        QMargins deviceFrame;
        int side; // 0: the largest that fits, checked below
    } cases[] = {
        {800, 600, 3, 16, 30, openbox, 0},      {800, 600, 3, 24, 24, openbox, 0},
        {1024, 600, 3, 16, 30, openbox, 0},     {1024, 768, 3, 24, 24, openbox, 0},
        {1280, 720, 3, 16, 30, openbox, 0},     {1366, 768, 3, 16, 30, openbox, 0},
        {1366, 768, 3, 24, 24, openbox, 0},     {1920, 1080, 3, 16, 30, openbox, 0},
        {1920, 1080, 3, 24, 24, openbox, 0},    {2560, 1440, 3, 16, 30, openbox, 0},
        {2560, 1440, 3, 24, 24, openbox, 0},    {2560, 1440, 3, 24, 24, scaled, 0},
        {1366, 768, 1.25, 24, 24, openbox, 19}, // was 16, 111 px of height unused
        {1366, 768, 1.25, 16, 30, openbox, 0},  {1920, 1080, 1.25, 24, 24, openbox, 0},
        {1920, 1080, 1.5, 24, 24, openbox, 0},  {1366, 768, 1.5, 16, 30, openbox, 0},
        {1920, 1080, 1.75, 24, 24, openbox, 0}, {3840, 2160, 2.5, 24, 24, scaled, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                     std::to_string(std::lround(c.scale * 100)) + " %" + ", " + std::to_string(c.rows) + "x" +
                     std::to_string(c.cols));
        const Screen screen = At(c.width, c.height, c.scale);
        const QMargins frame = LogicalFrame(c.deviceFrame, c.scale);
        const Chrome chrome{frame, 24, 170, 14};
        const Fit fit = FitBoard(c.rows, c.cols, screen, chrome);

        // The frame, to the device pixel, inside the screen: the client area
        // where the window is put, grown by the frame the window manager draws.
        const QPoint client = fit.WindowPos + QPoint(frame.left(), frame.top());
        const auto Device = [&c](double pdblLogical) { return static_cast<int>(std::lround(pdblLogical * c.scale)); };
        // Qt puts a window's corner and its size in device pixels, each rounded.
        const QRect device(Device(client.x()), Device(client.y()), Device(fit.Client.width()),
                           Device(24 + fit.Client.height()));
        const QRect outer = device.marginsAdded(c.deviceFrame);
        EXPECT_TRUE(QRect(0, 0, c.width, c.height).contains(outer))
            << outer.left() << "," << outer.top() << " to " << outer.right() << "," << outer.bottom();

        // Squares one pixel larger would not fit; the board scrolls only at the smallest side.
        const auto Fits = [&](int pintSide) {
            return Length(c.cols, pintSide) + 20 + frame.left() + frame.right() <= screen.Available.width() &&
                   Length(c.rows, pintSide) + 60 + 24 + frame.top() + frame.bottom() <= screen.Available.height();
        };
        if (fit.Scrolls) {
            EXPECT_EQ(fit.Side, kMinSide);
            EXPECT_FALSE(Fits(kMinSide));
        } else {
            EXPECT_TRUE(Fits(fit.Side));
            EXPECT_TRUE(fit.Side == kDesignedSide || !Fits(fit.Side + 1)) << fit.Side;
        }
        if (c.side != 0) {
            EXPECT_EQ(fit.Side, c.side);
        }
    }
}
