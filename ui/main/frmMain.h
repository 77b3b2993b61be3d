#pragma once

#include "core/Clock.h"
#include "core/ConfigStore.h"
#include "core/Game.h"
#include "core/GameHost.h"
#include "ui/common/FrameWatch.h"
#include "ui/dialogs/DialogOwner.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QScrollArea;
class BoardView;

// The main window: the menus, the indicator strip and the board. The rules
// live in Game; this window feeds it the events and paints what it holds.
class frmMain final : public QMainWindow, public DialogOwner, private GameHost {
  public:
    // pDraw places the mines; left empty, they fall at random.
    frmMain(ConfigStore& pStore, const Clock& pClock, Game::SquareDrawer pDraw = {});
    ~frmMain() override;

    // Builds a new board of the given size: the one public operation the
    // menus and the custom board dialog use.
    void MakeBoard(std::int16_t pintRows, std::int16_t pintCols, std::int16_t pintMines) override;

    const Game& game() const override { return mGame; }
    ConfigStore& Store() override { return mStore; }
    QString BoardMenuCaption(int Index) const override;
    QWidget& OwnerWindow() override { return *this; }

    // Menu handlers, named after their items.
    void mnuFile_Click();
    void mnuFileSub_Click(int Index);
    void mnuOptions_Click();
    void mnuOptionsSub_Click(int Index);
    void mnuBoard_Click(int Index);
    void mnuAbout_Click();

    // The elements tests and the dialogs look at.
    QAction* mnuFileSub(int Index) const { return mmnuFileSub.at(static_cast<std::size_t>(Index)); }
    QAction* mnuOptionsSub(int Index) const { return mmnuOptionsSub.at(static_cast<std::size_t>(Index)); }
    QAction* mnuBoard(int Index) const { return mmnuBoard.at(static_cast<std::size_t>(Index)); }
    QMenu* mnuFile() const { return mmnuFile; }
    QMenu* mnuOptions() const { return mmnuOptions; }
    QGroupBox* fraTimer() const { return mfraTimer; }
    QLabel* lblTime() const { return mlblTime; }
    QLabel* lblMines() const { return mlblMines; }
    QLabel* imgMine() const { return mimgMine; }
    BoardView* Board() const { return mBoard; }
    QWidget* ClientArea() const { return mClient; }
    QTimer& tmrTimer() { return mtmrTimer; }
    QTimer& tmrTilt() { return mtmrTilt; }

  protected:
    bool event(QEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;

  private:
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void CreateMenus();
    void CreateIndicatorStrip();
    void ShowIndicators();
    void imgCover_MouseDown(int Index, MouseButton Button);
    // Runs a menu command, later when it opens a dialog or a question.
    void RunCommand(bool pblnOpensWindow, const std::function<void()>& pCommand);
    // Shows a dialog modally; once it is closed, the board has the keys again.
    void ShowModal(QDialog& pDialog);
    void GiveTheBoardTheKeys();

    // GameHost
    void LayoutBoard() override;
    void EnableTimer(bool pblnEnabled) override;
    void EnableTilt(bool pblnEnabled) override;
    void ShowNewBestTime() override;
    void Redraw() override;

    ConfigStore& mStore;
    Game mGame;
    bool mblnFirstActivate = false;
    bool mblnUnloaded = false;
    bool mblnCommandQueued = false; // a dialog's command waits to run

    QWidget* mClient = nullptr;
    // Where the window's client area was last placed, and whether the player
    // has moved the window since it settled there.
    std::optional<QPoint> mPlacedAt;
    bool mblnPlayerPlaced = false;
    // Fits the board again once the window manager's frame is known.
    FrameWatch mFrameWatch{*this, [this] {
                               if (mGame.SquareCount() > 0) {
                                   LayoutBoard();
                               }
                           }};
    QScrollArea* mBoardArea = nullptr;
    BoardView* mBoard = nullptr;
    QGroupBox* mfraTimer = nullptr;
    QLabel* mimgClock = nullptr;
    QLabel* mlblTime = nullptr;
    QLabel* mimgMine = nullptr;
    QLabel* mlblMines = nullptr;
    QMenu* mmnuFile = nullptr;
    QMenu* mmnuOptions = nullptr;
    std::array<QAction*, 4> mmnuFileSub{};
    std::array<QAction*, 2> mmnuOptionsSub{};
    std::array<QAction*, 5> mmnuBoard{};
    QAction* mmnuAbout = nullptr;
    QTimer mtmrTimer;
    QTimer mtmrTilt;
};
