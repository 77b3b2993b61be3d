#include "core/BoardCell.h"
#include "core/Game.h"
#include "core/Globals.h"
#include "core/Rutinas.h"
#include "tests/support/Fakes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Counts of a board from its mines, the obvious way, to check MakeBoard against.
int MinesAround(const Game& game, int rows, int cols, int i)
{
    const int r = (i - 1) / cols;
    const int c = (i - 1) % cols;
    int n = 0;
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            const int rr = r + dr;
            const int cc = c + dc;
            if ((dr != 0 || dc != 0) && rr >= 0 && rr < rows && cc >= 0 && cc < cols) {
                n += game.Cell(rr * cols + cc + 1).Kind == "M" ? 1 : 0;
            }
        }
    }
    return n;
}

void ExpectConsistentBoard(const Game& game, int rows, int cols, int mines)
{
    ASSERT_EQ(game.SquareCount(), rows * cols);
    int intMines = 0;
    for (int i = 1; i <= rows * cols; ++i) {
        const BoardCell& cell = game.Cell(i);
        EXPECT_TRUE(cell.Covered);
        EXPECT_EQ(cell.Mark, "-1");
        EXPECT_EQ(cell.CoverPicture, Picture::Cover);
        if (cell.Kind == "M") {
            ++intMines;
            EXPECT_EQ(cell.Count, "-1");
            EXPECT_EQ(cell.SquarePicture, Picture::Mine);
        } else {
            ASSERT_EQ(cell.Kind, "E");
            const int n = MinesAround(game, rows, cols, i);
            EXPECT_EQ(cell.Count, n == 0 ? "" : std::to_string(n)) << "square " << i;
            EXPECT_EQ(cell.SquarePicture, Picture::Square);
        }
    }
    EXPECT_EQ(intMines, mines);
}

} // namespace

TEST(MakeBoard, FixedLevelsWithRealRandomMines)
{
    const struct {
        int rows, cols, mines;
    } levels[] = {{9, 9, 10}, {16, 16, 40}, {16, 30, 99}, {24, 24, 576}, {3, 3, 9}, {24, 24, 1}};
    for (const auto& l : levels) {
        DefaultGlobals();
        FakeClock clock; // standing still: the draws must still spread
        FakeHost host;
        Game game(host, clock);
        game.MakeBoard(static_cast<std::int16_t>(l.rows), static_cast<std::int16_t>(l.cols),
                       static_cast<std::int16_t>(l.mines));
        SCOPED_TRACE(std::to_string(l.rows) + "x" + std::to_string(l.cols));
        ExpectConsistentBoard(game, l.rows, l.cols, l.mines);
        EXPECT_EQ(gintBoardRows, l.rows);
        EXPECT_EQ(gintBoardCols, l.cols);
        EXPECT_EQ(gintBoardMines, l.mines);
        EXPECT_EQ(game.lblMines().Caption, FormatCount(l.mines));
    }
}

TEST(MakeBoard, PositionCodesNameEdgeAndRow)
{
    DefaultGlobals();
    Table t;
    t.Build(9, 9);
    const std::pair<int, const char*> beginner[] = {{1, "[01"}, {9, "]01"}, {10, "[02"}, {41, "005"}, {81, "]09"}};
    for (const auto& [i, code] : beginner) {
        EXPECT_EQ(t.game->Cell(i).Position, code) << i;
    }
    t.Build(16, 30);
    const std::pair<int, const char*> expert[] = {{30, "]01"}, {31, "[02"}, {451, "[16"}, {480, "]16"}};
    for (const auto& [i, code] : expert) {
        EXPECT_EQ(t.game->Cell(i).Position, code) << i;
    }
    t.Build(1, 5);
    const char* row[] = {"[01", "001", "001", "001", "]01"};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(t.game->Cell(i).Position, row[i - 1]);
    }
    t.Build(4, 1);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(t.game->Cell(i).Position[0], '[');
    }
}

TEST(MakeBoard, CountsSeeOnlyNeighboursOnTheBoard)
{
    DefaultGlobals();
    // One row: square 1 sees only square 2, square 3 only squares 2 and 4.
    Table row({2, 4});
    row.Build(1, 5);
    EXPECT_EQ(row.game->Cell(1).Count, "1");
    EXPECT_EQ(row.game->Cell(3).Count, "2");
    EXPECT_EQ(row.game->Cell(5).Count, "1");
    // One column: square 2 sees only squares 1 and 3.
    Table column({1, 3});
    column.Build(4, 1);
    EXPECT_EQ(column.game->Cell(2).Count, "2");
    EXPECT_EQ(column.game->Cell(4).Count, "1");
    // Corner, border and inner squares of a 3 x 3 board ringed with mines.
    Table ring({1, 2, 3, 4, 6, 7, 8, 9});
    ring.Build(3, 3);
    EXPECT_EQ(ring.game->Cell(5).Count, "8");
    ExpectConsistentBoard(*ring.game, 3, 3, 8);
}

TEST(MakeBoard, RedrawsInsteadOfPlacingASecondMineOnOneSquare)
{
    DefaultGlobals();
    Table t({5, 5, 5, 1});
    t.game->MakeBoard(3, 3, 2);
    EXPECT_EQ(t.game->Cell(5).Kind, "M");
    EXPECT_EQ(t.game->Cell(1).Kind, "M");
    ExpectConsistentBoard(*t.game, 3, 3, 2);
}

TEST(MakeBoard, NumberColoursFollowTheCount)
{
    DefaultGlobals();
    // Square 5 of a 3 x 3 board, with k mines around it, for k = 1..8.
    const Colour expected[] = {Colour::Rgb(0, 0, 255), Colour::Rgb(0, 255, 0), Colour::Rgb(255, 0, 0),
                               Colour::Rgb(0, 0, 128), Colour::Rgb(128, 0, 0), Colour::WindowText(),
                               Colour::WindowText(),   Colour::WindowText()};
    const int around[] = {1, 2, 3, 4, 6, 7, 8, 9};
    for (int k = 1; k <= 8; ++k) {
        Table t(std::vector<int>(around, around + k));
        t.Build(3, 3);
        EXPECT_EQ(t.game->Cell(5).Count, std::to_string(k));
        EXPECT_EQ(t.game->Cell(5).NumberColour, expected[k - 1]) << k;
    }
    Table empty;
    empty.Build(2, 2);
    EXPECT_EQ(empty.game->Cell(1).Count, "");
    EXPECT_EQ(empty.game->Cell(1).NumberColour, Colour::WindowText());
    EXPECT_FALSE(empty.game->Cell(1).ShowsNumber());
    Table mine({1});
    mine.Build(2, 2);
    EXPECT_EQ(mine.game->Cell(1).NumberColour, Colour::WindowText());
    EXPECT_FALSE(mine.game->Cell(1).ShowsNumber()); // a mine's "-1" is never shown
    EXPECT_TRUE(mine.game->Cell(2).ShowsNumber());
}

TEST(MakeBoard, DisplayStepsComeInOrderAndTheGameWaits)
{
    DefaultGlobals();
    Table t({1});
    t.Build(9, 9);
    t.Left(2); // a game runs
    ASSERT_TRUE(t.game->mblnPlaying());
    t.host.Calls.clear();
    t.Build(9, 9);
    EXPECT_EQ(t.host.Calls, (std::vector<std::string>{"timer off", "layout", "redraw"}));
    EXPECT_FALSE(t.game->mblnPlaying());
    EXPECT_FALSE(t.game->mblnGameOver());
    EXPECT_FALSE(t.game->TimerEnabled());
    EXPECT_EQ(t.game->lblTime().Caption, "00:00");
    EXPECT_EQ(t.game->lblMines().Caption, "001");
    EXPECT_TRUE(t.game->lblMines().Visible);
    EXPECT_TRUE(t.game->imgMineVisible());
}

TEST(MakeBoard, ReplacesTheWholeBoard)
{
    DefaultGlobals();
    FakeClock clock;
    FakeHost host;
    Game game(host, clock);
    EXPECT_EQ(game.SquareCount(), 0);
    EXPECT_FALSE(game.lblMines().Visible);
    EXPECT_EQ(game.lblMines().Caption, "999");
    game.MakeBoard(16, 16, 40);
    game.MakeBoard(16, 30, 99);
    ExpectConsistentBoard(game, 16, 30, 99);
    game.MakeBoard(9, 9, 10);
    ExpectConsistentBoard(game, 9, 9, 10);
}

TEST(MakeBoard, MoreMinesThanSquaresCannotHang)
{
    DefaultGlobals();
    FakeClock clock;
    FakeHost host;
    Game game(host, clock);
    game.MakeBoard(2, 2, 9);
    ExpectConsistentBoard(game, 2, 2, 4);
    game.MakeBoard(0, 0, 0);
    EXPECT_EQ(game.SquareCount(), 0);
}

TEST(MakeBoard, CountdownStartsFromTheLevelsBestTime)
{
    const struct {
        std::int16_t level;
        const char* best;
        const char* start;
    } cases[] = {
        {1, "03:25", "03:25"},  {0, "60:00", "60:00"},
        {2, "99:59", "99:59"},  {2, "99:99", "60:00"}, // seconds that no clock shows
        {0, "abc", "60:00"},    {0, "5", "60:00"},
        {0, " 03:25", "60:00"}, {4, "03:25", "60:00"}, // the custom level has no best time
    };
    for (const auto& c : cases) {
        DefaultGlobals();
        gblnCounterClock = true;
        gintBoard = c.level;
        gstrBestTimes = {c.best, c.best, c.best};
        Table t;
        t.Build(9, 9);
        EXPECT_EQ(t.game->lblTime().Caption, c.start) << c.best;
        EXPECT_FALSE(t.game->TimerEnabled());
    }
}
