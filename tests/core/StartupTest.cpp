#include "core/BestTimes.h"
#include "core/Globals.h"
#include "core/Startup.h"
#include "tests/support/Fakes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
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
    EXPECT_EQ(store.intBatches, 1) << "the five keys go to the file together";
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

TEST(BestTimes, ARecordGoesToTheFileTimeFirstAndAResetRestoresAllThree)
{
    DefaultGlobals();
    MemoryStore store;
    EXPECT_EQ(StoreBestTime(store, 1, {"01:30", ""}), (BestTime{"01:30", ""}));
    EXPECT_EQ(store.intBatches, 1) << "time and name go to the file together";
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

// Another copy of the game may have stored a record for the level since this
// one started: only a faster time replaces it.
TEST(BestTimes, ARecordReplacesOnlyASlowerStoredOne)
{
    const struct {
        const char* name;
        const char* stored;     // Time1 in the file; nullptr for none
        const char* storedName; // Name1 in the file
        bool blnWritten;
        const char* shownTime; // in memory, as Mejores Tiempos shows it
        const char* shownName;
    } kCases[] = {
        {"no record yet", nullptr, nullptr, true, "00:45", "Bea"},
        {"blank record", "  ", "", true, "00:45", "Bea"},
        {"slower stored", "01:10", "Ana", true, "00:45", "Bea"},
        {"faster stored", "00:30", "Ana", false, "00:30", "Ana"},
        {"equal stored", "00:45", "Ana", false, "00:45", "Ana"},
        {"faster stored, blank name", "00:30", " ", false, "00:30", "Vesk"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        DefaultGlobals();
        MemoryStore store;
        if (c.stored != nullptr) {
            store.Values[{"BESTTIME", "Time1"}] = c.stored;
            store.Values[{"BESTTIME", "Name1"}] = c.storedName;
        }
        const std::optional<BestTime> stands = StoreBestTime(store, 1, {"00:45", "Bea"});
        EXPECT_EQ(store.Writes.size(), c.blnWritten ? 2U : 0U);
        EXPECT_EQ(stands, (BestTime{c.shownTime, c.shownName}));
    }
}

// While the file stays locked the record is kept and goes with the next
// write, in its place before it: nothing is lost while the program runs.
TEST(BestTimes, ARecordThatFindsTheFileLockedGoesWithTheNextWrite)
{
    DefaultGlobals();
    MemoryStore store;
    store.blnLocked = true;
    EXPECT_EQ(StoreBestTime(store, 0, {"00:20", "Ana"}), (BestTime{"00:20", "Ana"}));
    EXPECT_TRUE(store.Writes.empty());

    store.blnLocked = false;
    gintBoard = 2;
    gintBoardRows = 16;
    gintBoardCols = 30;
    gintBoardMines = 99;
    SaveOptions(store);
    EXPECT_EQ(store.intBatches, 1);
    EXPECT_EQ(store.Writes, (std::vector<std::string>{"BESTTIME/Time0=00:20", "BESTTIME/Name0=Ana", "OPTIONS/Board= 2",
                                                      "OPTIONS/BoardCols= 30", "OPTIONS/BoardRows= 16",
                                                      "OPTIONS/BoardMines= 99", "OPTIONS/CounterClock=F"}));
}

TEST(BestTimes, LevelNameDropsTheAccessKeyMarks)
{
    EXPECT_EQ(WithoutAccessKeys("&Intermedio"), "Intermedio");
    EXPECT_EQ(WithoutAccessKeys("Pers&onalizado..."), "Personalizado...");
}
