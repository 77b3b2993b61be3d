#include "core/BestTimes.h"
#include "core/Globals.h"
#include "core/Startup.h"
#include "tests/support/Fakes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Stored {
    std::string board, cols, rows, mines, counter;
};

MemoryStore StoreWith(const Stored& s)
{
    MemoryStore store;
    const std::pair<const char*, const std::string*> keys[] = {{"Board", &s.board},
                                                               {"BoardCols", &s.cols},
                                                               {"BoardRows", &s.rows},
                                                               {"BoardMines", &s.mines},
                                                               {"CounterClock", &s.counter}};
    for (const auto& [key, value] : keys) {
        if (!value->empty()) {
            store.Values[{"OPTIONS", key}] = *value;
        }
    }
    return store;
}

} // namespace

TEST(ReadSettings, NoFileGivesBeginnerCountingUpAndDefaultRecords)
{
    ResetGlobals();
    ReadSettings(MemoryStore{});
    EXPECT_EQ(gintBoard, 0);
    EXPECT_FALSE(gblnCounterClock);
    EXPECT_EQ(gintBoardRows, 0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(gstrBestTimes[static_cast<std::size_t>(k)], "60:00");
        EXPECT_EQ(gstrBestNames[static_cast<std::size_t>(k)], "Vesk");
    }
}

TEST(ReadSettings, LevelSizeAndCountdownAsStored)
{
    const struct {
        Stored stored;
        std::int16_t board, rows, cols, mines;
        bool counter;
    } cases[] = {
        {{" 2", "", "", "", "T"}, 2, 0, 0, 0, true},
        {{"1", " 20", " 20", " 20", "t"}, 1, 0, 0, 0, false}, // sizes are read for level 4 only
        {{" 4", " 20", " 10", " 30", "F"}, 4, 10, 20, 30, false},
        {{"1,6", "", "", "", "TT"}, 2, 0, 0, 0, false}, // «1,6» rounds to 2
        {{"2.0", "", "", "", ""}, 20, 0, 0, 0, false},  // «2.0» is 20: a level no menu item has
        {{"abc", "", "", "", ""}, 0, 0, 0, 0, false},
        {{"1e400", "", "", "", ""}, 0, 0, 0, 0, false},
        {{"-32769", "", "", "", ""}, 0, 0, 0, 0, false},
        {{"-32768", "", "", "", ""}, -32768, 0, 0, 0, false},
        {{"3", "", "", "", ""}, 3, 0, 0, 0, false},
        {{"4", "24", "24", "576", ""}, 4, 24, 24, 576, false},
        {{"4", "1", "1", "1", ""}, 4, 1, 1, 1, false},
    };
    for (const auto& c : cases) {
        ResetGlobals();
        ReadSettings(StoreWith(c.stored));
        SCOPED_TRACE("Board=" + c.stored.board);
        EXPECT_EQ(gintBoard, c.board);
        EXPECT_EQ(gintBoardRows, c.rows);
        EXPECT_EQ(gintBoardCols, c.cols);
        EXPECT_EQ(gintBoardMines, c.mines);
        EXPECT_EQ(gblnCounterClock, c.counter);
    }
}

TEST(ReadSettings, ACustomSizeTheDialogWouldRefuseOpensOnBeginner)
{
    const Stored cases[] = {
        {"4", "", "", "", ""},         // no size at all: 0 x 0
        {"4", "10", "0", "5", ""},     // no rows
        {"4", "25", "10", "5", ""},    // too many columns
        {"4", "10", "99999", "5", ""}, // out of 16-bit range reads as 0
        {"4", "10", "10", "-1", ""},   {"4", "10", "10", "0", ""},
        {"4", "24", "24", "577", ""}, // more mines than squares
    };
    for (const auto& c : cases) {
        ResetGlobals();
        ReadSettings(StoreWith(c));
        EXPECT_EQ(gintBoard, 0) << c.cols << "x" << c.rows << " " << c.mines;
    }
}

TEST(ReadSettings, BlankRecordsTakeTheirDefaultsAndOthersStayExactlyAsStored)
{
    MemoryStore store;
    store.Values[{"BESTTIME", "Time0"}] = "   ";
    store.Values[{"BESTTIME", "Name0"}] = " \t ";
    store.Values[{"BESTTIME", "Time1"}] = "03:25";
    store.Values[{"BESTTIME", "Name1"}] = "Ana María";
    store.Values[{"BESTTIME", "Time2"}] = "99:99";
    store.Values[{"BESTTIME", "Name2"}] = "x";
    ResetGlobals();
    ReadSettings(store);
    EXPECT_EQ(gstrBestTimes[0], "60:00");
    EXPECT_EQ(gstrBestNames[0], "Vesk");
    EXPECT_EQ(gstrBestTimes[1], "03:25");
    EXPECT_EQ(gstrBestNames[1], "Ana María");
    EXPECT_EQ(gstrBestTimes[2], "99:99");
    EXPECT_EQ(gstrBestNames[2], "x");
}

TEST(SaveOptions, WritesTheFiveKeysInOrderWithNumbersAfterABlank)
{
    ResetGlobals();
    gintBoard = 2;
    gintBoardRows = 16;
    gintBoardCols = 30;
    gintBoardMines = 99;
    MemoryStore store;
    SaveOptions(store);
    const std::vector<std::string> expected = {"OPTIONS/Board= 2", "OPTIONS/BoardCols= 30", "OPTIONS/BoardRows= 16",
                                               "OPTIONS/BoardMines= 99", "OPTIONS/CounterClock=F"};
    EXPECT_EQ(store.Writes, expected);
    gblnCounterClock = true;
    SaveOptions(store);
    EXPECT_EQ(store.Writes.back(), "OPTIONS/CounterClock=T");

    // What was written reads back as the same settings.
    ResetGlobals();
    gintBoard = 4;
    gintBoardRows = 10;
    gintBoardCols = 20;
    gintBoardMines = 30;
    SaveOptions(store);
    ResetGlobals();
    ReadSettings(store);
    EXPECT_EQ(gintBoard, 4);
    EXPECT_EQ(gintBoardRows, 10);
    EXPECT_EQ(gintBoardCols, 20);
    EXPECT_EQ(gintBoardMines, 30);
}

TEST(BestTimes, ARecordGoesToMemoryAndFileTimeFirstAndAResetRestoresAllThree)
{
    DefaultGlobals();
    MemoryStore store;
    StoreBestTime(store, 1, "01:30", "");
    EXPECT_EQ(gstrBestTimes[1], "01:30");
    EXPECT_EQ(gstrBestNames[1], "");
    EXPECT_EQ(store.Writes, (std::vector<std::string>{"BESTTIME/Time1=01:30", "BESTTIME/Name1="}));

    // An empty name reads back as the default holder at the next start.
    ReadSettings(store);
    EXPECT_EQ(gstrBestTimes[1], "01:30");
    EXPECT_EQ(gstrBestNames[1], "Vesk");

    store.Writes.clear();
    ResetBestTimes(store);
    EXPECT_EQ(store.Writes,
              (std::vector<std::string>{"BESTTIME/Time0=60:00", "BESTTIME/Name0=Vesk", "BESTTIME/Time1=60:00",
                                        "BESTTIME/Name1=Vesk", "BESTTIME/Time2=60:00", "BESTTIME/Name2=Vesk"}));
    EXPECT_EQ(gstrBestTimes[1], "60:00");
    EXPECT_EQ(gstrBestNames[1], "Vesk");
}

TEST(BestTimes, LevelNameDropsTheAccessKeyMarks)
{
    EXPECT_EQ(WithoutAccessKeys("&Intermedio"), "Intermedio");
    EXPECT_EQ(WithoutAccessKeys("Pers&onalizado..."), "Personalizado...");
}
