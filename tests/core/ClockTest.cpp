#include "core/BoardCell.h"
#include "core/Game.h"
#include "core/Globals.h"
#include "tests/support/Fakes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

class GameClock : public ::testing::Test {
  protected:
    void SetUp() override { DefaultGlobals(); }
};

TEST_F(GameClock, CountingUpShowsTheRealTimeSinceTheFirstPress)
{
    Table t({1});
    t.Build(9, 9);
    t.clock.intSeconds = 10 * 3600 + 15 * 60 + 30;
    t.Left(2);
    ASSERT_TRUE(t.game->TimerEnabled());
    t.clock.intSeconds = 10 * 3600 + 16 * 60 + 45;
    t.game->tmrTimer_Timer();
    EXPECT_EQ(t.game->lblTime().Caption, "01:15");
    t.clock.intSeconds = 10 * 3600 + 15 * 60 + 30 + 3723;
    t.game->tmrTimer_Timer();
    EXPECT_EQ(t.game->lblTime().Caption, "02:03"); // the hour is dropped
    EXPECT_EQ(t.game->lblTime().Tag, "");          // only a countdown keeps the elapsed time there
}

// A daylight-saving change moves the local time of day by an hour: the
// game's clock must not notice. Another time zone stands in for it here.
TEST(SystemClock, RunsOnThroughAChangeOfLocalTime)
{
    const char* const zones[] = {"UTC0", "XST-11", "YST+11"};
    const SystemClock clock;
    for (const char* zone : zones) {
        const int intBefore = clock.Seconds();
        setenv("TZ", zone, 1);
        tzset();
        const int intAfter = clock.Seconds();
        EXPECT_GE(intAfter, intBefore) << zone;
        EXPECT_LE(intAfter - intBefore, 2) << zone;
    }
    unsetenv("TZ");
    tzset();
}

TEST_F(GameClock, ACountdownTurnsRedAndBlinksAtTenSecondsAndLosesAtZero)
{
    gblnCounterClock = true;
    gstrBestTimes[0] = "01:00";
    Table t({1});
    t.Build(9, 9);
    t.Left(2);
    t.Tick();
    EXPECT_EQ(t.game->lblTime().Caption, "00:59");
    EXPECT_EQ(t.game->lblTime().Tag, "00:01");
    for (int i = 0; i < 48; ++i) {
        t.Tick();
        EXPECT_EQ(t.game->lblTime().ForeColor, Colour::WindowText());
    }
    t.Tick();
    EXPECT_EQ(t.game->lblTime().Caption, "00:10");
    EXPECT_EQ(t.game->lblTime().ForeColor, kRed);
    EXPECT_TRUE(t.game->TiltEnabled());
    EXPECT_TRUE(t.host.blnTilt);
    // The blink only toggles the clock's visibility.
    t.game->tmrTilt_Timer();
    EXPECT_FALSE(t.game->lblTime().Visible);
    t.game->tmrTilt_Timer();
    EXPECT_TRUE(t.game->lblTime().Visible);
    t.game->tmrTilt_Timer();
    for (int i = 0; i < 9; ++i) {
        t.Tick();
    }
    EXPECT_EQ(t.game->lblTime().Caption, "00:01");
    EXPECT_FALSE(t.game->mblnGameOver());
    t.Tick();
    EXPECT_EQ(t.game->lblTime().Caption, "00:00");
    EXPECT_TRUE(t.game->mblnGameOver());
    EXPECT_FALSE(t.game->TimerEnabled());
    EXPECT_FALSE(t.game->TiltEnabled());
    EXPECT_FALSE(t.host.blnTilt);
    EXPECT_TRUE(t.game->lblTime().Visible);
    EXPECT_EQ(t.game->Cell(1).Covered, false);
    EXPECT_EQ(t.game->lblTime().ForeColor, Colour::WindowText());
}

TEST_F(GameClock, ACountdownGoesDownOneSecondPerTickWhateverTheRealTime)
{
    const struct {
        const char* best;
        const char* afterOneTick;
    } cases[] = {
        {"01:00", "00:59"}, {"60:00", "59:59"}, {"99:59", "99:58"},
        {"10:00", "09:59"}, {"00:00", "59:59"}, // lost at once, then the next game's first tick wraps
        {"zz:zz", "59:59"},                     // unreadable: from 60:00
    };
    for (const auto& c : cases) {
        DefaultGlobals();
        gblnCounterClock = true;
        gstrBestTimes[0] = c.best;
        Table t({1});
        t.Build(9, 9);
        EXPECT_FALSE(t.game->mblnGameOver()) << c.best;
        t.Left(2);
        t.Tick(5); // a late tick still takes one second off
        EXPECT_EQ(t.game->lblTime().Caption, c.afterOneTick) << c.best;
        EXPECT_EQ(t.game->lblTime().Tag, "00:05");
    }
}

TEST_F(GameClock, ACountdownStartingAtTenSecondsBlinksBeforeTheFirstPress)
{
    gblnCounterClock = true;
    gstrBestTimes[0] = "00:10";
    Table t({1});
    t.Build(9, 9);
    EXPECT_TRUE(t.game->TiltEnabled());
    EXPECT_EQ(t.game->lblTime().ForeColor, kRed);
    EXPECT_FALSE(t.game->TimerEnabled());
    // Like any last ten seconds: red and blinking on, until the zero.
    t.Left(2);
    t.Tick();
    EXPECT_EQ(t.game->lblTime().Caption, "00:09");
    EXPECT_EQ(t.game->lblTime().ForeColor, kRed);
    EXPECT_TRUE(t.game->TiltEnabled());
}

TEST_F(GameClock, SwitchingCountdownSetsTheClockAndSwitchingOffStopsTheBlink)
{
    gintBoard = 2;
    gstrBestTimes[2] = "03:25";
    Table t({1});
    t.Build(16, 30);
    t.game->SwitchCounterClock(true);
    EXPECT_TRUE(gblnCounterClock);
    EXPECT_EQ(t.game->lblTime().Caption, "03:25");
    t.game->SwitchCounterClock(false);
    EXPECT_FALSE(gblnCounterClock);
    EXPECT_EQ(t.game->lblTime().Caption, "00:00");

    gstrBestTimes[2] = "00:10";
    t.game->SwitchCounterClock(true);
    EXPECT_TRUE(t.game->TiltEnabled());
    EXPECT_EQ(t.game->lblTime().ForeColor, kRed);
    t.game->tmrTilt_Timer();
    t.game->SwitchCounterClock(false);
    EXPECT_FALSE(t.game->TiltEnabled());
    EXPECT_TRUE(t.game->lblTime().Visible);
    EXPECT_EQ(t.game->lblTime().ForeColor, Colour::WindowText());

    // Switched on with a best time of 00:00, the board on show is lost.
    gstrBestTimes[2] = "00:00";
    t.game->SwitchCounterClock(true);
    EXPECT_TRUE(t.game->mblnGameOver());
}

TEST_F(GameClock, RedNeverLeaksIntoTheNextGame)
{
    // A counter left negative and a clock left red and blinking.
    gblnCounterClock = true;
    gstrBestTimes[0] = "00:12";
    Table t({1});
    t.Build(3, 3);
    t.Right(9);
    t.Right(8);
    ASSERT_EQ(t.game->lblMines().ForeColor, kRed);
    t.Left(2);
    t.Tick();
    t.Tick();
    ASSERT_TRUE(t.game->TiltEnabled());
    t.game->tmrTilt_Timer();
    ASSERT_FALSE(t.game->lblTime().Visible);

    t.Build(3, 3);
    EXPECT_FALSE(t.game->TiltEnabled());
    EXPECT_TRUE(t.game->lblTime().Visible);
    EXPECT_EQ(t.game->lblTime().ForeColor, Colour::WindowText());
    EXPECT_EQ(t.game->lblMines().ForeColor, Colour::WindowText());

    // The counter copies the clock's colour: red in the last seconds...
    t.Left(2);
    t.Tick();
    t.Tick();
    t.Right(9);
    t.Right(9);
    EXPECT_EQ(t.game->lblMines().ForeColor, kRed);
    // ...and a win or a loss puts both back.
    t.Left(1);
    EXPECT_TRUE(t.game->mblnGameOver());
    EXPECT_FALSE(t.game->TiltEnabled());
    EXPECT_EQ(t.game->lblTime().ForeColor, Colour::WindowText());
    EXPECT_EQ(t.game->lblMines().ForeColor, Colour::WindowText());
}

TEST_F(GameClock, TheClockStopsAtTheWinAndANewBoardResetsIt)
{
    Table t({3});
    t.Build(1, 5);
    t.Left(2);
    t.Tick(9);
    t.Left(4);
    EXPECT_FALSE(t.game->TimerEnabled());
    EXPECT_EQ(t.game->lblTime().Caption, "00:09");
    t.Build(1, 5);
    EXPECT_EQ(t.game->lblTime().Caption, "00:00");
    EXPECT_EQ(t.host.blnTimer, false);
}
