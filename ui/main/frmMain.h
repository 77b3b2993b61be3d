#pragma once

#include "core/Clock.h"
#include "core/ConfigStore.h"
#include "core/Game.h"
#include "core/GameHost.h"
#include "core/Levels.h"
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
    Q_OBJECT

  public:
    // pDraw places the mines; left empty, they fall at random.
    frmMain(ConfigStore& pStore, const Clock& pClock, Game::SquareDrawer pDraw = {});
    ~frmMain() override;

    // Builds a new board of the given size: the one public operation the
    // menus and the custom board dialog use.
    void MakeBoard(std::int16_t pintRows, std::int16_t pintCols, std::int16_t pintMines) override;

    const Game& game() const override { return mGame; }
    ConfigStore& Store() override { return mStore; }
    QWidget& OwnerWindow() override { return *this; }

    // Menu handlers: the opening of a top-level menu, and one per item.
    void mnuFile_Click();
    void mnuNewGame_Click();
    void mnuBestTimes_Click();
    void mnuQuit_Click();
    void mnuOptions_Click();
    void mnuCounterClock_Click();
    // A level item: a place in kLevels, or kLevelCustom.
    void mnuBoard_Click(int pintLevel);
    void mnuAbout_Click();

    // The elements tests look at.
    QAction* mnuNewGame() const { return mmnuNewGame; }
    QAction* mnuBestTimes() const { return mmnuBestTimes; }
    QAction* mnuQuit() const { return mmnuQuit; }
    QAction* mnuCounterClock() const { return mmnuCounterClock; }
    QAction* mnuBoardMenu() const { return mmnuBoardMenu; } // "Tablero", which opens the level items
    // The item of a level (a place in kLevels, or kLevelCustom); none for any other number.
    QAction* mnuBoard(int pintLevel) const;
    QAction* mnuAbout() const { return mmnuAbout; }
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
    // Adds an item to pMenu that runs pHandler, once its event has been
    // answered when pOpensWindow says the command opens a dialog or asks.
    QAction* AddItem(QMenu& pMenu, const QString& pstrCaption, std::function<bool()> pOpensWindow,
                     std::function<void()> pHandler);
    void CreateIndicatorStrip();
    void ShowIndicators();
    void imgCover_MouseDown(int Index, MouseButton Button);
    // Runs a menu command, later when it opens a dialog or a question.
    void RunCommand(bool pblnOpensWindow, const std::function<void()>& pCommand);
    // Shows a dialog, made with new, modally and disposes of it; once it is
    // closed, the board has the keys again.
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
    // Whether the window has painted since it was last shown: before its
    // first frame a Wayland compositor has not placed it yet.
    bool mblnPaintedSinceShown = false;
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
    QAction* mmnuNewGame = nullptr;
    QAction* mmnuBestTimes = nullptr;
    QAction* mmnuQuit = nullptr;
    QAction* mmnuCounterClock = nullptr;
    QAction* mmnuBoardMenu = nullptr;
    std::array<QAction*, kLevels.size()> mmnuLevels{};
    QAction* mmnuCustom = nullptr;
    QAction* mmnuAbout = nullptr;
    QTimer mtmrTimer;
    QTimer mtmrTilt;
};
