#pragma once

#include "tests/support/Fakes.h"
#include "ui/common/Toolkit.h"
#include "ui/main/BoardView.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

// The main window, active, on a board of the test's making; keys go where the
// desktop sends them: to the window's focused element.
class PlayWindow : public ::testing::Test {
  protected:
    FakeClock clock;
    MemoryStore store;
    std::vector<int> mines;
    std::size_t intNextMine = 0;
    int intMessages = 0;
    std::unique_ptr<frmMain> form;

    void SetUp() override
    {
        DefaultGlobals();
        Seams().MsgBox = [this](const QString&, int, const QString&) {
            ++intMessages;
            return vbYes;
        };
    }
    void TearDown() override
    {
        form.reset();
        Seams() = {};
    }

    // Opens the window on a level, the first board's mines on the squares
    // given and any further mines on the last squares.
    void OpenLevel(std::int16_t pintLevel, std::vector<int> pintMines)
    {
        gintBoard = pintLevel;
        mines = std::move(pintMines);
        form = std::make_unique<frmMain>(store, clock, [this](std::int32_t, std::int32_t B) {
            const std::size_t k = intNextMine++;
            return k < mines.size() ? mines[k] : B - static_cast<int>((k - mines.size()) % static_cast<std::size_t>(B));
        });
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QApplication::processEvents(); // the first board comes right after the first show
    }
    // A custom board, on which no record dialog can open.
    void Open(std::int16_t pintRows, std::int16_t pintCols, std::vector<int> pintMines)
    {
        gintBoardRows = pintRows;
        gintBoardCols = pintCols;
        gintBoardMines = static_cast<std::int16_t>(pintMines.size());
        OpenLevel(4, std::move(pintMines));
        ASSERT_EQ(form->game().SquareCount(), pintRows * pintCols);
    }
    // Types keys, each one going to the focused element, as the desktop sends them.
    void Keys(std::initializer_list<QKeyCombination> pKeys)
    {
        for (const QKeyCombination key : pKeys) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            QTest::keyClick(focused, key.key(), key.keyboardModifiers());
        }
    }
    int Cursor() const { return form->Board()->CursorIndex(); }
    const BoardCell& Cell(int Index) const { return form->game().Cell(Index); }
};
