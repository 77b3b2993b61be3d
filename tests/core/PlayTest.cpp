#include "core/BestTimes.h"
#include "core/BoardCell.h"
#include "core/Game.h"
#include "core/Globals.h"
#include "core/Rutinas.h"
#include "tests/support/Fakes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

int CoveredCount(const Game& game)
{
    int n = 0;
    for (int i = 1; i <= game.SquareCount(); ++i) {
        n += game.Cell(i).Covered ? 1 : 0;
    }
    return n;
}

} // namespace

class Play : public ::testing::Test {
  protected:
    void SetUp() override { DefaultGlobals(); }
};

TEST_F(Play, TheRightButtonCyclesFlagQuestionMarkAndNothing)
{
    Table t({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    t.Build(9, 9);
    const int i = 81; // no mine
    const struct {
        const char* mark;
        Picture cover;
        Picture square;
        const char* counter;
    } steps[] = {
        {"0", Picture::CoverFlag, Picture::SquareRed, "009"},
        {"1", Picture::CoverQuestion, Picture::Square, "010"},
        {"-1", Picture::Cover, Picture::Square, "010"},
    };
    for (const auto& s : steps) {
        t.Right(i);
        EXPECT_EQ(t.game->Cell(i).Mark, s.mark);
        EXPECT_EQ(t.game->Cell(i).CoverPicture, s.cover);
        EXPECT_EQ(t.game->Cell(i).SquarePicture, s.square);
        EXPECT_EQ(t.game->lblMines().Caption, s.counter);
        EXPECT_TRUE(t.game->Cell(i).Covered);
    }
    // Marks never start the clock; a mine keeps its mine picture under a flag.
    EXPECT_FALSE(t.game->TimerEnabled());
    EXPECT_EQ(t.game->lblTime().Caption, "00:00");
    t.Right(1);
    EXPECT_EQ(t.game->Cell(1).SquarePicture, Picture::Mine);
}

TEST_F(Play, MoreFlagsThanMinesTurnTheCounterRedUntilOneComesOff)
{
    Table t({1});
    t.Build(3, 3);
    t.Right(5);
    EXPECT_EQ(t.game->lblMines().Caption, "000");
    EXPECT_EQ(t.game->lblMines().ForeColor, Colour::WindowText());
    t.Right(6);
    EXPECT_EQ(t.game->lblMines().Caption, "-001");
    EXPECT_EQ(t.game->lblMines().ForeColor, kRed);
    t.Right(6); // flag to question mark gives the flag back
    EXPECT_EQ(t.game->lblMines().Caption, "000");
    EXPECT_EQ(t.game->lblMines().ForeColor, Colour::WindowText());
}

TEST_F(Play, ALeftPressOnAMarkedSquareOnlyStartsTheClock)
{
    Table t({1});
    t.Build(3, 3);
    t.Right(9);
    t.Left(9);
    EXPECT_TRUE(t.game->TimerEnabled());
    EXPECT_TRUE(t.game->mblnPlaying());
    EXPECT_EQ(t.game->mdtmStartTime(), t.clock.intSeconds);
    EXPECT_TRUE(t.game->Cell(9).Covered);
    t.clock.intSeconds += 5;
    t.Left(9); // the clock runs already: nothing at all
    EXPECT_EQ(t.game->mdtmStartTime(), t.clock.intSeconds - 5);
    EXPECT_EQ(CoveredCount(*t.game), 9);
}

TEST_F(Play, AMiddlePressUncoversLikeALeftOne)
{
    Table t({1});
    t.Build(3, 3);
    t.game->imgCover_MouseDown(2, MouseButton::Middle);
    EXPECT_FALSE(t.game->Cell(2).Covered);
    EXPECT_EQ(CoveredCount(*t.game), 8); // a square with a count opens alone
    EXPECT_TRUE(t.game->mblnPlaying());
}

TEST_F(Play, AnEmptyCornerOpensItsRegionAndTheNumbersAroundIt)
{
    // 5 x 5 with a wall of mines in column 4: columns 1-2 empty, 3 numbered.
    Table t({4, 9, 14, 19, 24});
    t.Build(5, 5);
    t.Right(t.Square(3, 2)); // a wrong flag inside the region
    t.Left(t.Square(5, 1));
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 3; ++c) {
            EXPECT_FALSE(t.game->Cell(t.Square(r, c)).Covered) << r << "," << c;
        }
        EXPECT_TRUE(t.game->Cell(t.Square(r, 4)).Covered);
        EXPECT_TRUE(t.game->Cell(t.Square(r, 5)).Covered);
    }
    // The flagged square opened, keeps its flag and the counter counts it.
    const BoardCell& flagged = t.game->Cell(t.Square(3, 2));
    EXPECT_EQ(flagged.Mark, "0");
    EXPECT_EQ(flagged.SquarePicture, Picture::SquareRed);
    EXPECT_EQ(t.game->lblMines().Caption, "004");
    EXPECT_FALSE(t.game->mblnGameOver());
}

TEST_F(Play, TheFillCrossesEveryRowOfATallBoardAndNeverLeavesIt)
{
    // 16 x 16 with one mine in the top-right corner; press in the last row.
    Table t({16});
    t.Build(16, 16);
    gstrBestTimes[0] = "00:00"; // keep the record dialog out of this test
    t.Left(t.Square(16, 1));
    EXPECT_EQ(CoveredCount(*t.game), 1);
    EXPECT_TRUE(t.game->Cell(16).Covered);
    EXPECT_TRUE(t.game->mblnGameWon());
}

TEST_F(Play, OneRowAndOneColumnBoardsFillOnlyTheirOwnSquares)
{
    Table row({5});
    row.Build(1, 5);
    row.Left(1);
    EXPECT_EQ(CoveredCount(*row.game), 1);
    EXPECT_TRUE(row.game->Cell(5).Covered);

    Table column({1});
    column.Build(6, 1);
    column.Left(6);
    EXPECT_EQ(CoveredCount(*column.game), 1);
    EXPECT_TRUE(column.game->Cell(1).Covered);

    Table single;
    single.Build(1, 1);
    single.Left(1);
    EXPECT_EQ(CoveredCount(*single.game), 0);
}

TEST_F(Play, PressingAMineLosesAndLiftsEveryCover)
{
    Table t({1, 9});
    t.Build(3, 3);
    t.Right(1); // a flag on a mine
    t.Right(5); // a wrong flag
    for (int k = 0; k < 3; ++k) {
        t.Right(9); // flag, question mark, and off again
    }
    t.Left(2);
    t.Tick(7);
    t.Left(9);
    EXPECT_TRUE(t.game->mblnGameOver());
    EXPECT_FALSE(t.game->mblnPlaying());
    EXPECT_FALSE(t.game->TimerEnabled());
    EXPECT_EQ(CoveredCount(*t.game), 0);
    EXPECT_EQ(t.game->Cell(1).SquarePicture, Picture::Mine); // the flagged mine looks like the others
    EXPECT_EQ(t.game->Cell(9).SquarePicture, Picture::Mine);
    EXPECT_EQ(t.game->Cell(5).SquarePicture, Picture::SquareRed);
    EXPECT_EQ(t.game->Cell(2).SquarePicture, Picture::Square);
    EXPECT_EQ(t.game->lblTime().Caption, "00:07"); // the clock stops where it was
    EXPECT_EQ(t.game->lblMines().Caption, "000");
    EXPECT_EQ(t.host.Count("new best time"), 0);
}

TEST_F(Play, UncoveringTheLastNumberWinsWithMinesAndEmptiesStillCovered)
{
    // 1 x 4: mine, 1, empty, empty. Winning needs only the "1".
    Table t({1});
    t.Build(1, 4);
    t.Right(1);
    t.clock.intSeconds = 36000;
    t.Left(2);
    EXPECT_TRUE(t.game->mblnGameWon());
    EXPECT_FALSE(t.game->mblnPlaying());
    EXPECT_FALSE(t.game->TimerEnabled());
    EXPECT_TRUE(t.game->Cell(1).Covered);
    EXPECT_EQ(t.game->Cell(1).Mark, "0");
    EXPECT_TRUE(t.game->Cell(3).Covered);
    EXPECT_EQ(t.game->lblMines().Caption, "000");
    EXPECT_EQ(t.host.Count("new best time"), 1); // 00:00 beats 60:00

    // A won board takes no more presses, so no second record from a restarted clock.
    t.Left(3);
    t.Left(1);
    t.Right(1);
    EXPECT_TRUE(t.game->Cell(3).Covered);
    EXPECT_EQ(t.game->Cell(1).Mark, "0");
    EXPECT_FALSE(t.game->TimerEnabled());
    EXPECT_EQ(t.host.Count("new best time"), 1);
}

// The win path against the stored best time: strictly faster is a record.
TEST_F(Play, ARecordNeedsAStrictlyFasterWinOnAFixedLevel)
{
    const struct {
        std::int16_t level;
        const char* best;
        int seconds;
        bool record;
    } cases[] = {
        {0, "60:00", 42, true},  {0, "00:42", 42, false},  {0, "00:43", 42, true},
        {2, "01:00", 61, false}, {1, "60:00", 3599, true}, {4, "60:00", 1, false}, // custom boards have no best time
    };
    for (const auto& c : cases) {
        DefaultGlobals();
        gintBoard = c.level;
        gstrBestTimes = {c.best, c.best, c.best};
        Table t({3});
        t.Build(1, 5); // empty, 1, mine, 1, empty
        t.Left(2);
        t.Tick(c.seconds);
        t.Left(4);
        ASSERT_TRUE(t.game->mblnGameWon());
        EXPECT_EQ(t.game->lblTime().Caption, FormatMinutesSeconds(c.seconds));
        EXPECT_EQ(t.host.Count("new best time"), c.record ? 1 : 0) << c.best << " vs " << c.seconds;
    }
}

TEST_F(Play, AGameOfAnHourOrMoreNeverBeatsABestTime)
{
    Table t({3});
    t.Build(1, 5);
    t.Left(2);
    t.Tick(3600 + 5);
    EXPECT_EQ(t.game->lblTime().Caption, "00:05"); // the clock wraps as it always did
    t.Left(4);
    EXPECT_TRUE(t.game->mblnGameWon());
    EXPECT_EQ(t.host.Count("new best time"), 0);
}

TEST_F(Play, ACountdownRecordsTheElapsedTimeNotTheRemainingOne)
{
    gblnCounterClock = true;
    gstrBestTimes[0] = "05:00";
    Table t({3});
    t.Build(1, 5);
    EXPECT_EQ(t.game->lblTime().Caption, "05:00");
    t.Left(2);
    for (int i = 0; i < 90; ++i) {
        t.Tick();
    }
    EXPECT_EQ(t.game->lblTime().Caption, "03:30");
    EXPECT_EQ(t.game->lblTime().Tag, "01:30");
    std::string strStored;
    t.host.OnNewBestTime = [&] { strStored = t.game->RecordTimeText(); };
    t.clock.intSeconds += 1; // the win comes before the next tick
    t.Left(4);
    EXPECT_EQ(t.host.Count("new best time"), 1);
    EXPECT_EQ(strStored, "01:31");
}

TEST_F(Play, ACountdownWinBeforeTheFirstTickRecordsItsOwnTime)
{
    gblnCounterClock = true;
    Table t({3});
    t.Build(1, 5);
    t.Left(2);
    t.Tick(30);
    t.Build(1, 5); // the old game's tag is 00:30
    t.Left(2);
    std::string strStored;
    t.host.OnNewBestTime = [&] { strStored = t.game->RecordTimeText(); };
    t.Left(4);
    EXPECT_EQ(strStored, "00:00");
}

TEST_F(Play, AWholeGameFromFirstPressToTheRecordInConfigIni)
{
    gintBoard = 1;
    MemoryStore store;
    Table t({1, 2, 3});
    t.Build(2, 4); // mines on the first three squares of row 1
    std::optional<BestTime> stands;
    t.host.OnNewBestTime = [&] { stands = StoreBestTime(store, gintBoard, {t.game->RecordTimeText(), "Ana"}); };
    t.Right(1);
    t.Left(8);
    t.Tick(1);
    t.Tick(1);
    EXPECT_EQ(t.game->lblTime().Caption, "00:02");
    t.Left(4);
    t.Left(5);
    t.Left(6);
    EXPECT_FALSE(t.game->mblnGameWon());
    t.Tick(40);
    t.Left(7);
    EXPECT_TRUE(t.game->mblnGameWon());
    EXPECT_EQ(stands, (BestTime{"00:42", "Ana"}));
    EXPECT_EQ(store.Writes, (std::vector<std::string>{"BESTTIME/Time1=00:42", "BESTTIME/Name1=Ana"}));
}
