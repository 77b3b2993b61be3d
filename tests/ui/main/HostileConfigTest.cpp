// Start-up on broken and hostile Config.ini files, through the real file, the
// real settings reader and the real window: each starts with a playable board
// (or, for a level no menu item has, the empty window), and closing writes
// values that read back as the same settings.
#include "config/IniConfigStore.h"
#include "core/Game.h"
#include "core/Globals.h"
#include "core/Startup.h"
#include "tests/support/Fakes.h"
#include "ui/main/BoardView.h"
#include "ui/main/ConfigNotices.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct HostileCase {
    const char* name;
    std::string bytes;
    int squares;       // of the first board; 0 for the empty window
    const char* clock; // its clock text
};

std::string Garbage(std::size_t n)
{
    std::mt19937 random(1234);
    std::string bytes(n, '\0');
    for (char& ch : bytes) {
        ch = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

std::string ManySections()
{
    std::string bytes;
    for (int i = 0; i < 100000; ++i) {
        bytes += "[S" + std::to_string(i) + "]\nKey=" + std::to_string(i) + "\n";
    }
    return bytes + "[OPTIONS]\nBoard=1\n";
}

std::string Megabytes(std::size_t n)
{
    std::string bytes;
    bytes.reserve(n * 1000000U);
    const std::string line = "; " + std::string(97, 'x') + "\n";
    while (bytes.size() < n * 1000000U) {
        bytes += line;
    }
    return bytes + "[OPTIONS]\nBoard=2\n";
}

std::vector<HostileCase> Cases()
{
    const std::string countdown = "[OPTIONS]\nCounterClock=T\n[BESTTIME]\nTime0=";
    return {
        {"binary garbage", Garbage(64 << 10), 81, "00:00"},
        {"empty file", "", 81, "00:00"},
        {"4 MB", Megabytes(4), 480, "00:00"},
        // Too large to be a settings file: neither read nor rewritten.
        {"50 MB", Megabytes(50), 81, "00:00"},
        {"100,000 sections", ManySections(), 256, "00:00"},
        {"duplicate keys", "[OPTIONS]\nBoard=1\nBoard=2\n[OPTIONS]\nBoard=0\n", 256, "00:00"},
        {"10,000 characters",
         "[OPTIONS]\nBoard=" + std::string(10000, '9') + "\n[BESTTIME]\nName0=" + std::string(10000, 'n') + "\n", 81,
         "00:00"},
        {"Board=1e400", "[OPTIONS]\nBoard=1e400\n", 81, "00:00"},
        {"Board=-32769", "[OPTIONS]\nBoard=-32769\n", 81, "00:00"},
        {"custom rows 0", "[OPTIONS]\nBoard=4\nBoardRows=0\nBoardCols=10\nBoardMines=5\n", 81, "00:00"},
        {"custom rows 25", "[OPTIONS]\nBoard=4\nBoardRows=25\nBoardCols=10\nBoardMines=5\n", 81, "00:00"},
        {"custom rows 99999", "[OPTIONS]\nBoard=4\nBoardRows=99999\nBoardCols=10\nBoardMines=5\n", 81, "00:00"},
        {"custom mines -1", "[OPTIONS]\nBoard=4\nBoardRows=10\nBoardCols=10\nBoardMines=-1\n", 81, "00:00"},
        {"custom mines 577", "[OPTIONS]\nBoard=4\nBoardRows=24\nBoardCols=24\nBoardMines=577\n", 81, "00:00"},
        {"custom 24 x 24 full", "[OPTIONS]\nBoard=4\nBoardRows=24\nBoardCols=24\nBoardMines=576\n", 576, "00:00"},
        {"Board=3", "[OPTIONS]\nBoard=3\n", 0, "00:00"},
        {"countdown from 99:99", countdown + "99:99\n", 81, "60:00"},
        {"countdown from abc", countdown + "abc\n", 81, "60:00"},
        {"countdown from 5", countdown + "5\n", 81, "60:00"},
        {"countdown from blanks", countdown + "   \n", 81, "60:00"},
    };
}

} // namespace

TEST(HostileConfig, EveryFileStartsPlayableAndClosesWithValidValues)
{
    for (const HostileCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::string path = dir.filePath("Config.ini").toStdString();
        std::ofstream(path, std::ios::binary) << c.bytes;

        const auto start = std::chrono::steady_clock::now();
        ResetGlobals();
        IniConfigStore store(path, SayConfigNotice);
        ReadSettings(store);
        FakeClock clock;
        auto form = std::make_unique<frmMain>(store, clock);
        form->show();
        QApplication::processEvents();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::cout << "  " << c.name << ": first board after " << ms.count() << " ms\n";

        ASSERT_EQ(form->game().SquareCount(), c.squares);
        EXPECT_EQ(form->lblTime()->text().toStdString(), c.clock);
        if (c.squares > 0) {
            // Playable: a press starts the clock or ends the game.
            form->Board()->CoverPressed(1, MouseButton::Left);
            EXPECT_TRUE(form->game().mblnPlaying() || form->game().mblnGameOver() || form->game().mblnGameWon());
        }
        const std::int16_t board = gintBoard;
        const std::int16_t rows = gintBoardRows;
        const std::int16_t cols = gintBoardCols;
        const std::int16_t mines = gintBoardMines;
        const bool counter = gblnCounterClock;
        form->close();
        form.reset();
        if (c.bytes.size() > kMaxIniFileBytes) {
            EXPECT_EQ(std::filesystem::file_size(path), c.bytes.size());
            continue;
        }

        ResetGlobals();
        const IniConfigStore nextStart(path, SayConfigNotice);
        ReadSettings(nextStart);
        EXPECT_EQ(gintBoard, board);
        EXPECT_EQ(gblnCounterClock, counter);
        if (board == kLevelCustom || c.squares > 0) {
            EXPECT_EQ(nextStart.ReadIniValue("OPTIONS", "BoardRows"), std::to_string(rows));
            EXPECT_EQ(nextStart.ReadIniValue("OPTIONS", "BoardCols"), std::to_string(cols));
            EXPECT_EQ(nextStart.ReadIniValue("OPTIONS", "BoardMines"), std::to_string(mines));
        }
    }
}
