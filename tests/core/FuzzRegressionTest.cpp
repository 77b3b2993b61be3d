// Inputs the fuzz targets (fuzz/) found to break a rule, kept as plain tests.

#include "core/BoardCell.h"
#include "core/Game.h"
#include "core/Globals.h"
#include "core/Rutinas.h"
#include "tests/support/Fakes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

// fuzz_game: a board won, then the countdown switched on with a best time of
// 00:00, whose start text loses at once. The win must stand and the mine
// stay covered.
TEST(FuzzRegression, AWonBoardIsNotLostBySwitchingOnACountdownFromZero)
{
    DefaultGlobals();
    gintBoard = kLevelBeginner;
    Table t({5}); // the middle square of a 3 x 3 board
    t.Build(3, 3);
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9}) {
        t.Left(i);
    }
    ASSERT_TRUE(t.game->mblnGameWon());

    gstrBestTimes[0] = "00:00";
    t.game->SwitchCounterClock(true);
    EXPECT_TRUE(t.game->mblnGameWon());
    EXPECT_FALSE(t.game->mblnGameOver());
    EXPECT_TRUE(t.game->Cell(5).Covered);
    EXPECT_FALSE(t.game->TimerEnabled());
}

// fuzz_parse_number: a number too small or too large for a double was told
// apart by the sign of its exponent alone, so a long fraction with none read
// as infinity and a long whole number with a negative one as 0.
TEST(FuzzRegression, OutOfRangeNumbersAreToldApartByTheirSize)
{
    const std::string strZeros(340, '0');
    const struct {
        std::string text;
        bool blnHuge;
        bool blnNegative;
    } cases[] = {
        {"0," + strZeros + "1", false, false},
        {"-0," + strZeros + "1", false, true},
        {"0," + strZeros + "1e5", false, false},
        {"1" + strZeros + "e-5", true, false},
        {"-1" + strZeros + "e-5", true, true},
        {"1" + strZeros + "e-400", false, false},   // 1e-60: a plain small number
        {"0," + strZeros + "1e+300", false, false}, // 1e-41
        {"1e-400", false, false},
        {"1e400", true, false},
        {"1e99999999999999999999", true, false},
        {"0," + strZeros + "1e99999999999999999999", true, false},
    };
    for (const auto& c : cases) {
        const double dblValue = ParseNumber(c.text);
        SCOPED_TRACE(c.text.substr(0, 12) + "… (" + std::to_string(c.text.size()) + " characters)");
        EXPECT_EQ(std::signbit(dblValue), c.blnNegative);
        if (c.blnHuge) {
            EXPECT_TRUE(std::isinf(dblValue));
        } else {
            EXPECT_FALSE(std::isinf(dblValue));
            EXPECT_LT(std::fabs(dblValue), 1.0);
        }
        EXPECT_EQ(ToInteger(dblValue), 0);
    }
    EXPECT_DOUBLE_EQ(ParseNumber("1" + strZeros + "e-400"), 1e-60);
}
