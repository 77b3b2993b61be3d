#include "core/BoardCell.h"
#include "core/Game.h"
#include "core/Globals.h"
#include "tests/support/Fakes.h"
#include "tests/support/Message.h"
#include "tests/support/PaintSpy.h"
#include "ui/common/Toolkit.h"
#include "ui/common/Twips.h"
#include "ui/dialogs/frmBestTimes.h"
#include "ui/dialogs/frmNewBestTime.h"
#include "ui/main/BoardGeometry.h"
#include "ui/main/BoardView.h"
#include "ui/main/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace BoardGeometry;

class MainWindow : public ::testing::Test {
  protected:
    FakeClock clock;
    MemoryStore store;
    std::vector<int> mines;
    std::size_t intNextMine = 0;
    std::vector<Message> messages;
    int intAnswer = vbNo;
    std::unique_ptr<frmMain> form;

    void SetUp() override
    {
        DefaultGlobals();
        Seams().MsgBox = [this](const QString& text, int style, const QString& title) {
            messages.push_back({text, style, title});
            return intAnswer;
        };
    }
    void TearDown() override
    {
        form.reset();
        Seams() = {};
    }

    // Opens the window as start-up does. With mines given, the first board
    // takes them and any further mines go to the last squares.
    frmMain& Open(std::vector<int> pintMines = {})
    {
        mines = std::move(pintMines);
        Game::SquareDrawer draw;
        if (!mines.empty()) {
            draw = [this](std::int32_t, std::int32_t B) {
                const std::size_t k = intNextMine++;
                return k < mines.size() ? mines[k]
                                        : B - static_cast<int>((k - mines.size()) % static_cast<std::size_t>(B));
            };
        }
        form = std::make_unique<frmMain>(store, clock, draw);
        form->show();
        QApplication::processEvents(); // the first board comes right after the first show
        return *form;
    }
    QPoint Centre(int Index) const { return form->Board()->SquareRect(Index).center(); }
    void Press(int Index, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(form->Board(), button, {}, Centre(Index));
    }
    void OpenMenu(QMenu* menu) { Q_EMIT menu->aboutToShow(); }
};

TEST_F(MainWindow, TheFirstBoardFollowsTheStoredLevel)
{
    const struct {
        std::int16_t level;
        int squares;
        int checked; // the level item with the mark, -1 for none
    } cases[] = {{0, 81, 0}, {1, 256, 1}, {2, 480, 2}, {3, 0, -1}, {7, 0, -1}, {-1, 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        DefaultGlobals();
        gintBoard = c.level;
        Open();
        EXPECT_EQ(form->game().SquareCount(), c.squares);
        for (int i : {0, 1, 2, 4}) {
            EXPECT_EQ(form->mnuBoard(i)->isChecked(), i == c.checked) << i;
        }
        if (c.squares == 0) {
            // No board: the window keeps its designed size and the strip shows only the clock.
            EXPECT_EQ(form->ClientArea()->size(), QSize(776, 345));
            EXPECT_TRUE(form->imgMine()->isHidden());
            EXPECT_TRUE(form->lblMines()->isHidden());
            EXPECT_EQ(form->lblTime()->text(), "00:00");
        }
        form.reset();
    }
}

TEST_F(MainWindow, AStoredCustomBoardOpensWithoutItsDialog)
{
    gintBoard = 4;
    gintBoardRows = 10;
    gintBoardCols = 20;
    gintBoardMines = 30;
    Open();
    EXPECT_EQ(form->game().SquareCount(), 200);
    EXPECT_TRUE(form->mnuBoard(4)->isChecked());
    EXPECT_EQ(form->lblMines()->text(), "030");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainWindow, ANarrowBoardWidensTheWindowSoNothingOverlapsAndEveryMenuShows)
{
    Open();
    for (const int cols : {1, 2, 5}) {
        SCOPED_TRACE(cols);
        form->MakeBoard(3, static_cast<std::int16_t>(cols), 1);
        QApplication::processEvents();
        const QRect time = form->lblTime()->geometry();
        const QRect mine = form->imgMine()->geometry();
        const QRect counter = form->lblMines()->geometry();
        EXPECT_FALSE(time.intersects(mine));
        EXPECT_FALSE(mine.intersects(counter));
        EXPECT_TRUE(form->fraTimer()->rect().contains(counter)); // the counter's digits stay in its frame
        // The board keeps its designed squares, centred under the strip.
        const QRect board(form->Board()->mapTo(form->ClientArea(), QPoint(0, 0)), form->Board()->size());
        EXPECT_EQ(board.width(), cols * 34 - 2);
        EXPECT_EQ(board.center().x(), form->fraTimer()->geometry().center().x());
        // The three menus side by side in the menu bar, none behind its overflow button.
        const QMenuBar* menus = form->menuBar();
        for (QAction* menu : menus->actions()) {
            const QRect item = menus->actionGeometry(menu);
            EXPECT_FALSE(item.isEmpty()) << menu->text().toStdString();
            EXPECT_TRUE(menus->rect().contains(item)) << menu->text().toStdString();
            EXPECT_EQ(item.top(), menus->actionGeometry(menus->actions().first()).top());
        }
    }
}

TEST_F(MainWindow, WindowAndElementsTakeTheBoardsGeometry)
{
    Open();
    const struct {
        std::int16_t level;
        int rows, cols;
    } cases[] = {{0, 9, 9}, {1, 16, 16}, {2, 16, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cols);
        form->mnuBoard_Click(c.level);
        EXPECT_EQ(form->ClientArea()->size(), QSize(Twips(ClientWidth(c.cols)), Twips(ClientHeight(c.rows))));
        EXPECT_EQ(form->minimumSize(), form->maximumSize()); // not resizable
        EXPECT_EQ(form->fraTimer()->geometry(), QRect(10, 0, Twips(TimerFrameWidth(c.cols)), 45));
        EXPECT_EQ(form->lblMines()->x(), Twips(MinesLeft(c.cols)));
        EXPECT_EQ(form->imgMine()->x(), Twips(MineIconLeft(c.cols)));
        EXPECT_TRUE(form->lblMines()->isVisible());
        EXPECT_TRUE(form->imgMine()->isVisible());
        // Square (r, c) at 510 c - 360, 510 (r - 1) + 750 twips in the client area.
        const QPoint origin = form->Board()->mapTo(form->ClientArea(), QPoint(0, 0));
        for (const auto& [r, col] :
             {std::pair{1, 1}, std::pair{1, c.cols}, std::pair{c.rows, 1}, std::pair{c.rows, c.cols}}) {
            const QRect square = form->Board()->SquareRect((r - 1) * c.cols + col).translated(origin);
            EXPECT_EQ(square, QRect(Twips(SquareLeft(col)), Twips(SquareTop(r)), 32, 32));
        }
        const QRectF number = form->Board()->NumberRect(1).translated(origin);
        EXPECT_EQ(number, QRectF(10, 56.5, 32, 19));
        // Centred on the screen at every board.
        const QRect screen = form->screen()->geometry();
        EXPECT_EQ(form->frameGeometry().x(), (screen.width() - form->frameGeometry().width()) / 2);
        EXPECT_EQ(form->frameGeometry().y(), (screen.height() - form->frameGeometry().height()) / 2);
    }
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(form->windowTitle(), "¡Trozanti! ¡Trozanti!");
}

// The menu bar as a list of lines: an item's caption, its shortcuts and its
// check mark ("[x]", "[ ]"), a submenu's items indented under it.
std::vector<std::string> MenuTree(const QList<QAction*>& pActions, const std::string& pstrIndent = "")
{
    std::vector<std::string> lines;
    for (const QAction* a : pActions) {
        std::string line = pstrIndent + (a->isSeparator() ? "-" : a->text().toStdString());
        for (const QKeySequence& key : a->shortcuts()) {
            line += " " + key.toString().toStdString();
        }
        if (a->isCheckable()) {
            line += a->isChecked() ? " [x]" : " [ ]";
        }
        lines.push_back(line);
        if (a->menu() != nullptr) {
            const std::vector<std::string> sub = MenuTree(a->menu()->actions(), pstrIndent + "  ");
            lines.insert(lines.end(), sub.begin(), sub.end());
        }
    }
    return lines;
}

TEST_F(MainWindow, TheMenusHoldTheirItemsInOrderWithAccessKeysShortcutsAndMarks)
{
    gblnCounterClock = true;
    gintBoard = 1;
    Open();
    EXPECT_EQ(MenuTree(form->menuBar()->actions()), (std::vector<std::string>{
                                                        "&Archivo",
                                                        "  &Nueva partida F2",
                                                        "  Mejores &Tiempos...",
                                                        "  -",
                                                        "  &Salir Ctrl+S Ctrl+Q",
                                                        "&Opciones",
                                                        "  Modo Contrarrelo&j [x]",
                                                        "  &Tablero",
                                                        "    &Principiante [ ]",
                                                        "    &Intermedio [x]",
                                                        "    &Experto [ ]",
                                                        "    -",
                                                        "    Pers&onalizado... [ ]",
                                                        "&?",
                                                        "  &Acerca de...",
                                                    }));
}

TEST_F(MainWindow, EachLevelItemBuildsItsBoardAndTakesTheMark)
{
    Open();
    const struct {
        int level;
        int rows, cols, mines;
    } cases[] = {{2, 16, 30, 99}, {1, 16, 16, 40}, {0, 9, 9, 10}};
    for (const auto& c : cases) {
        form->mnuBoard(c.level)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(gintBoard, c.level);
        EXPECT_EQ(gintBoardRows, c.rows) << c.level;
        EXPECT_EQ(gintBoardCols, c.cols) << c.level;
        EXPECT_EQ(gintBoardMines, c.mines) << c.level;
        EXPECT_EQ(form->game().SquareCount(), c.rows * c.cols) << c.level;
        for (int i : {0, 1, 2, 4}) {
            EXPECT_EQ(form->mnuBoard(i)->isChecked(), i == c.level) << c.level << " " << i;
        }
    }
}

// An item whose command opens a dialog or asks a question returns at once,
// as a screen reader's call on it must; the window comes right after.
TEST_F(MainWindow, AnItemThatOpensAWindowReturnsBeforeTheWindowOpens)
{
    const struct {
        const char* name;
        bool playing;
        std::int16_t level;
        std::function<QAction*(frmMain&)> item;
        bool asks; // a question, else a dialog
    } cases[] = {
        {"Nueva partida during a game", true, 0, [](frmMain& m) { return m.mnuNewGame(); }, true},
        {"Nueva partida on a custom board", false, 4, [](frmMain& m) { return m.mnuNewGame(); }, false},
        {"a level during a game", true, 0, [](frmMain& m) { return m.mnuBoard(2); }, true},
        {"Personalizado...", false, 0, [](frmMain& m) { return m.mnuBoard(4); }, false},
        {"Mejores Tiempos...", false, 0, [](frmMain& m) { return m.mnuBestTimes(); }, false},
        {"Acerca de...", false, 0, [](frmMain& m) { return m.mnuAbout(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DefaultGlobals();
        gintBoard = c.level;
        gintBoardRows = 5;
        gintBoardCols = 5;
        gintBoardMines = 1;
        messages.clear();
        intAnswer = vbNo;
        intNextMine = 0;
        Open({1});
        if (c.playing) {
            Press(2);
            ASSERT_TRUE(form->game().mblnPlaying());
        }
        // A dialog that opens inside the call is closed at once, and noted.
        bool blnInsideTheCall = true;
        bool blnOpenedInside = false;
        QTimer::singleShot(0, form.get(), [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                blnOpenedInside = blnInsideTheCall;
                dialog->reject();
            }
        });
        c.item(*form)->trigger();
        blnInsideTheCall = false;
        EXPECT_FALSE(blnOpenedInside);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // Posted after the command, so it runs once the command's dialog is up, and closes it.
        bool blnDialogSeen = false;
        QTimer::singleShot(0, form.get(), [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                blnDialogSeen = true;
                dialog->reject();
            }
        });
        QApplication::processEvents();
        QApplication::processEvents();
        if (c.asks) {
            EXPECT_EQ(messages.size(), 1U);
        } else {
            EXPECT_TRUE(blnDialogSeen);
        }
        form.reset();
    }
}

TEST_F(MainWindow, MenusGreyOutWhileAGameRunsAndTheirShortcutsFollow)
{
    Open({1});
    OpenMenu(form->mnuFile());
    OpenMenu(form->mnuOptions());
    for (QAction* a : {form->mnuNewGame(), form->mnuBestTimes(), form->mnuCounterClock(), form->mnuBoardMenu()}) {
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    }
    Press(2); // a number: the game runs
    ASSERT_TRUE(form->game().mblnPlaying());
    // Nothing changes until a menu is opened.
    EXPECT_TRUE(form->mnuNewGame()->isEnabled());
    OpenMenu(form->mnuFile());
    OpenMenu(form->mnuOptions());
    for (QAction* a : {form->mnuNewGame(), form->mnuBestTimes(), form->mnuCounterClock(), form->mnuBoardMenu()}) {
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    }
    EXPECT_TRUE(form->mnuQuit()->isEnabled());
    // F2 on a disabled "&Nueva partida" does nothing at all.
    QTest::keyClick(form.get(), Qt::Key_F2);
    QApplication::processEvents(); // a question opens once the key is answered
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(form->game().mblnPlaying());
    EXPECT_FALSE(form->game().Cell(2).Covered);
}

TEST_F(MainWindow, F2DuringAGameAsksFirstAndOnlyYesStartsAgain)
{
    Open({1});
    Press(2);
    intAnswer = vbNo;
    QTest::keyClick(form.get(), Qt::Key_F2);
    QApplication::processEvents(); // a question opens once the key is answered
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].text, "Se cancelará la partida en curso");
    EXPECT_EQ(messages[0].style, 36);
    EXPECT_EQ(messages[0].title, "Confirmar Operación");
    EXPECT_TRUE(form->game().mblnPlaying());
    EXPECT_FALSE(form->game().Cell(2).Covered);

    intAnswer = vbYes;
    QTest::keyClick(form.get(), Qt::Key_F2);
    QApplication::processEvents(); // a question opens once the key is answered
    EXPECT_EQ(messages.size(), 2U);
    EXPECT_FALSE(form->game().mblnPlaying());
    EXPECT_TRUE(form->game().Cell(2).Covered);
    EXPECT_FALSE(form->tmrTimer().isActive());
}

TEST_F(MainWindow, DecliningALevelChangeKeepsItsMarksAndTheGame)
{
    Open({1});
    Press(2);
    intAnswer = vbNo;
    form->mnuBoard(2)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(form->mnuBoard(0)->isChecked());
    EXPECT_FALSE(form->mnuBoard(2)->isChecked());
    EXPECT_EQ(gintBoard, 0);
    EXPECT_EQ(form->game().SquareCount(), 81);
    intAnswer = vbYes;
    form->mnuBoard(2)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(form->mnuBoard(2)->isChecked());
    EXPECT_FALSE(form->mnuBoard(0)->isChecked());
    EXPECT_EQ(gintBoard, 2);
    EXPECT_EQ(form->game().SquareCount(), 480);
    // Choosing the current level again builds a new board of it, mark kept.
    form->mnuBoard(2)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(form->mnuBoard(2)->isChecked());
}

TEST_F(MainWindow, TheCountdownSwitchSetsModeMarkAndClock)
{
    gstrBestTimes[2] = "03:25";
    gintBoard = 2;
    Open({1});
    EXPECT_FALSE(form->mnuCounterClock()->isChecked());
    form->mnuCounterClock()->trigger();
    EXPECT_TRUE(form->mnuCounterClock()->isChecked());
    EXPECT_TRUE(gblnCounterClock);
    EXPECT_EQ(form->lblTime()->text(), "03:25");
    form->mnuCounterClock()->trigger();
    EXPECT_FALSE(form->mnuCounterClock()->isChecked());
    EXPECT_FALSE(gblnCounterClock);
    EXPECT_EQ(form->lblTime()->text(), "00:00");
}

TEST_F(MainWindow, CountdownModeIsTickedFromTheStart)
{
    gblnCounterClock = true;
    Open();
    EXPECT_TRUE(form->mnuCounterClock()->isChecked());
    EXPECT_EQ(form->lblTime()->text(), "60:00");
}

TEST_F(MainWindow, TheMouseMarksAndUncoversThroughTheBoard)
{
    // Mines down column 4 of the beginner board.
    Open({4, 13, 22, 31, 40, 49, 58, 67, 76, 77});
    Press(1, Qt::RightButton);
    EXPECT_EQ(form->game().Cell(1).Mark, "0");
    EXPECT_EQ(form->lblMines()->text(), "009");
    Press(1, Qt::RightButton);
    EXPECT_EQ(form->game().Cell(1).Mark, "1");
    EXPECT_EQ(form->lblMines()->text(), "010");
    Press(1, Qt::RightButton);
    EXPECT_EQ(form->game().Cell(1).Mark, "-1");
    EXPECT_FALSE(form->tmrTimer().isActive());

    // A press in the gap between two squares belongs to no square.
    QTest::mouseClick(form->Board(), Qt::LeftButton, {}, QPoint(33, 5));
    EXPECT_FALSE(form->tmrTimer().isActive());

    Press(1); // empty: its region opens up to the numbers of column 3
    EXPECT_TRUE(form->tmrTimer().isActive());
    for (int r = 0; r < 8; ++r) {
        EXPECT_FALSE(form->game().Cell(r * 9 + 1).Covered);
        EXPECT_FALSE(form->game().Cell(r * 9 + 3).Covered);
        EXPECT_TRUE(form->game().Cell(r * 9 + 5).Covered);
    }
    // An uncovered square takes no press; a middle press uncovers like a left one.
    Press(1, Qt::RightButton);
    EXPECT_EQ(form->game().Cell(1).Mark, "-1");
    Press(5, Qt::MiddleButton);
    EXPECT_FALSE(form->game().Cell(5).Covered);
}

TEST_F(MainWindow, TheClockBlinksInItsLastTenSecondsAndLosesAtZero)
{
    gblnCounterClock = true;
    gstrBestTimes[0] = "00:12";
    Open({1});
    EXPECT_EQ(form->tmrTimer().interval(), 1000);
    EXPECT_EQ(form->tmrTilt().interval(), 250);
    Press(2);
    ASSERT_TRUE(form->tmrTimer().isActive());
    form->tmrTimer().setInterval(5); // the test need not wait real seconds
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->lblTime()->text() == "00:10"; }, 5000));
    EXPECT_TRUE(form->tmrTilt().isActive());
    EXPECT_EQ(form->lblTime()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    form->tmrTimer().stop();
    const bool blnShown = form->lblTime()->isVisible();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->lblTime()->isVisible() != blnShown; }, 2000));
    form->tmrTimer().start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->game().mblnGameOver(); }, 5000));
    EXPECT_EQ(form->lblTime()->text(), "00:00");
    EXPECT_FALSE(form->tmrTilt().isActive());
    EXPECT_FALSE(form->tmrTimer().isActive());
    EXPECT_TRUE(form->lblTime()->isVisible());
    EXPECT_FALSE(form->game().Cell(1).Covered);
}

TEST_F(MainWindow, ClosingSavesTheFiveOptionsInOrder)
{
    gintBoard = 2;
    Open();
    form->close();
    const std::vector<std::string> expected = {"OPTIONS/Board= 2", "OPTIONS/BoardCols= 30", "OPTIONS/BoardRows= 16",
                                               "OPTIONS/BoardMines= 99", "OPTIONS/CounterClock=F"};
    EXPECT_EQ(store.Writes, expected);
    form.reset(); // a second unload must not write again
    EXPECT_EQ(store.Writes.size(), 5U);
}

TEST_F(MainWindow, CtrlSAndCtrlQQuitAndSaveEvenDuringAGame)
{
    for (const Qt::Key key : {Qt::Key_S, Qt::Key_Q}) {
        SCOPED_TRACE(QKeySequence(Qt::CTRL | key).toString().toStdString());
        store.Writes.clear();
        intNextMine = 0;
        gblnCounterClock = true;
        Open({1});
        Press(2);
        QTest::keyClick(form.get(), key, Qt::ControlModifier);
        EXPECT_FALSE(form->isVisible());
        ASSERT_EQ(store.Writes.size(), 5U);
        EXPECT_EQ(store.Writes[0], "OPTIONS/Board= 0");
        EXPECT_EQ(store.Writes[4], "OPTIONS/CounterClock=T");
        EXPECT_TRUE(messages.empty());
    }
    // «Salir» names the designed key only.
    EXPECT_EQ(form->mnuQuit()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

TEST_F(MainWindow, APressRepaintsTheSquaresItChangesAndATickOrABlinkOnlyTheClock)
{
    gblnCounterClock = true;
    gstrBestTimes[0] = "00:11";
    // Mines down column 4 of the beginner board.
    Open({4, 13, 22, 31, 40, 49, 58, 67, 76, 77});
    BoardView& board = *form->Board();
    PaintSpy boardPaints;
    PaintSpy clockPaints;
    PaintSpy counterPaints;
    board.installEventFilter(&boardPaints);
    form->lblTime()->installEventFilter(&clockPaints);
    form->lblMines()->installEventFilter(&counterPaints);
    const auto Drawn = [&] {
        QApplication::processEvents();
        boardPaints.Painted = clockPaints.Painted = counterPaints.Painted = QRegion();
    };
    // The window's first paints, and those its activation brings, settle first.
    for (int i = 0; i < 3; ++i) {
        Drawn();
    }

    // A square repaints with the gaps right of and below it.
    const auto Area = [&board](int Index) {
        return QRegion(QRect(board.SquareRect(Index).topLeft(), QSize(34, 34)) & board.rect());
    };
    // A flag, on the cursor's square: that square and the counter.
    Press(1, Qt::RightButton);
    QApplication::processEvents();
    EXPECT_EQ(boardPaints.Painted, Area(1));
    EXPECT_FALSE(counterPaints.Painted.isEmpty());
    EXPECT_TRUE(clockPaints.Painted.isEmpty());

    // A flood from square 11: exactly the squares it uncovers, columns 1 to 3.
    Press(1, Qt::RightButton);
    Press(1, Qt::RightButton); // the mark cycle back to none
    board.MoveCursor(11);
    Drawn();
    Press(11);
    form->tmrTimer().stop(); // the test ticks the clock itself
    QApplication::processEvents();
    QRegion uncovered;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            const int i = r * 9 + c + 1;
            EXPECT_EQ(form->game().Cell(i).Covered, c >= 3) << i;
            if (c < 3) {
                uncovered += Area(i);
            }
        }
    }
    EXPECT_EQ(boardPaints.Painted, uncovered);
    EXPECT_TRUE(counterPaints.Painted.isEmpty());

    // A tick of the countdown from 00:11 to 00:10 turns the clock red and
    // starts the blink: the clock only, never the board.
    Drawn();
    ++clock.intSeconds;
    QMetaObject::invokeMethod(&form->tmrTimer(), "timeout");
    QApplication::processEvents();
    EXPECT_EQ(form->lblTime()->text(), "00:10");
    EXPECT_FALSE(clockPaints.Painted.isEmpty());
    EXPECT_TRUE(boardPaints.Painted.isEmpty());
    ASSERT_TRUE(form->tmrTilt().isActive());
    form->tmrTilt().stop();

    // A blink step hides the clock's text, the next shows it again.
    for (const bool blnShown : {false, true}) {
        Drawn();
        QMetaObject::invokeMethod(&form->tmrTilt(), "timeout");
        QApplication::processEvents();
        EXPECT_EQ(form->lblTime()->isVisible(), blnShown);
        EXPECT_TRUE(boardPaints.Painted.isEmpty());
        EXPECT_TRUE(counterPaints.Painted.isEmpty());
    }
}

TEST_F(MainWindow, ANewBoardPaintsOnceAndOnlyWhatChanged)
{
    // Mines down column 4 of the beginner board: square 1 opens columns 1 to 3.
    Open({4, 13, 22, 31, 40, 49, 58, 67, 76, 77});
    intAnswer = vbYes;
    BoardView& board = *form->Board();
    PaintSpy windowPaints;
    PaintSpy menuPaints;
    PaintSpy stripPaints;
    PaintSpy boardPaints;
    form->installEventFilter(&windowPaints);
    form->menuBar()->installEventFilter(&menuPaints);
    form->fraTimer()->installEventFilter(&stripPaints);
    board.installEventFilter(&boardPaints);
    const auto Drawn = [&] {
        QApplication::processEvents();
        for (PaintSpy* spy : {&windowPaints, &menuPaints, &stripPaints, &boardPaints}) {
            spy->Painted = QRegion();
            spy->Paints = 0;
        }
    };
    for (int i = 0; i < 3; ++i) {
        Drawn();
    }
    Press(1);
    form->tmrTimer().stop();
    Drawn();
    QRegion opened;
    for (int i = 1; i <= 81; ++i) {
        if (!form->game().Cell(i).Covered) {
            opened += QRect(board.SquareRect(i).topLeft(), QSize(34, 34)) & board.rect();
        }
    }
    ASSERT_EQ(opened, QRegion(0, 0, 3 * 34, 9 * 34 - 2));

    // F2 on a board of the same size: the squares that were open, covered
    // again, and nothing else of the window.
    form->mnuNewGame_Click();
    ASSERT_EQ(messages.size(), 1U); // the game under way was given up
    QApplication::processEvents();
    EXPECT_EQ(boardPaints.Painted, opened);
    EXPECT_EQ(boardPaints.Paints, 1);
    EXPECT_TRUE(windowPaints.Painted.isEmpty());
    EXPECT_TRUE(menuPaints.Painted.isEmpty());
    EXPECT_TRUE(stripPaints.Painted.isEmpty());

    // A board of another size: the grown window and its whole board, once.
    Drawn();
    form->mnuBoard_Click(1);
    QApplication::processEvents();
    EXPECT_EQ(boardPaints.Painted, QRegion(board.rect()));
    EXPECT_EQ(boardPaints.Paints, 1);
    EXPECT_EQ(windowPaints.Paints, 1);
    EXPECT_EQ(stripPaints.Paints, 1);
}

TEST_F(MainWindow, TheKeysLeavingAndComingBackToTheBoardRepaintOnlyTheCursorsSquare)
{
    Open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    BoardView& board = *form->Board();
    board.setFocus();
    // The window's first paints, and those its activation brings, settle first.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
    PaintSpy boardPaints;
    board.installEventFilter(&boardPaints);
    const QRegion cursor(board.SquareRect(board.CursorIndex()));
    // As while a menu or a dialog has the keys, and once it gives them back.
    for (QWidget* focus : {static_cast<QWidget*>(form->menuBar()), static_cast<QWidget*>(&board)}) {
        boardPaints.Painted = QRegion();
        focus->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(boardPaints.Painted, cursor) << focus->metaObject()->className();
    }
}

TEST_F(MainWindow, AWindowThePlayerMovedStaysWhereTheyPutIt)
{
    Open();
    QApplication::processEvents();
    const QRect area = form->screen()->availableGeometry();
    // Dragged near the top right corner.
    const QPoint dragged(area.right() - form->frameGeometry().width() - 40, area.top() + 30);
    form->move(dragged);
    QApplication::processEvents();

    form->mnuNewGame_Click(); // F2: a board of the same size
    EXPECT_EQ(form->frameGeometry().topLeft(), dragged);
    // Experto grows from there, and moves only as far as it must to stay whole.
    form->mnuBoard_Click(2);
    const QRect expert = form->frameGeometry();
    EXPECT_TRUE(area.contains(expert));
    EXPECT_EQ(expert.top(), dragged.y());
    EXPECT_EQ(expert.right(), area.right());
    // Back to Principiante: it stays where Experto had to stand.
    form->mnuBoard_Click(0);
    EXPECT_EQ(form->frameGeometry().topLeft(), expert.topLeft());
}

// A window manager moves a window as it maps or resizes it, to make room for
// its frame. A board built before that frame is known must not take the
// window manager's move for the player's: the window still follows each
// board's centre.
TEST_F(MainWindow, AMoveWhileTheFrameIsUnsettledIsNotThePlayers)
{
    Open();
    QApplication::processEvents();
    const QRect area = form->screen()->availableGeometry();
    form->mnuBoard_Click(2); // a new size: its frame is looked for again
    const QPoint centred = form->frameGeometry().topLeft();
    ASSERT_LE(std::abs(form->frameGeometry().center().x() - area.center().x()), 1);
    // The window manager's move, and a new board before the frame has settled.
    form->move(centred + QPoint(7, 23));
    form->mnuNewGame_Click();
    EXPECT_EQ(form->frameGeometry().topLeft(), centred);
    QApplication::processEvents();
    form->mnuBoard_Click(0);
    EXPECT_LE(std::abs(form->frameGeometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(form->frameGeometry().center().y() - area.center().y()), 1);
}

TEST_F(MainWindow, WindowsOfFixedSizeStayAsTheyAreWhenAskedToMaximiseAndDialogsAreTheirOwnersChildren)
{
    Open();
    frmBestTimes dialog(*form);
    dialog.show();
    QApplication::processEvents();
    // Compositors that centre a dialog on its parent need to know the parent.
    ASSERT_NE(dialog.windowHandle(), nullptr);
    EXPECT_EQ(dialog.windowHandle()->transientParent(), form->windowHandle());
    for (QWidget* window : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(&dialog)}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        const QRect before = window->geometry();
        window->setWindowState(Qt::WindowMaximized);
        QApplication::processEvents();
        EXPECT_FALSE(window->windowState().testFlag(Qt::WindowMaximized));
        EXPECT_EQ(window->geometry(), before);
    }
}

// The record path through the real dialog. Mines on the last ten squares of
// the beginner board: square 63 shows a number, and a press on square 1 then
// opens everything else and wins.
class Records : public MainWindow {
  protected:
    int intDialogs = 0;

    // Answers the next new-best-time dialog with a name, as a player would.
    void AnswerRecordWith(const QString& name)
    {
        QTimer::singleShot(0, form.get(), [this, name] {
            auto* dialog = dynamic_cast<frmNewBestTime*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ++intDialogs;
            QTest::keyClicks(dialog->txtName(), name);
            dialog->cmdActions(1)->click();
        });
    }
    // Closes any dialog that opens, counting it, so a wrong one cannot hang the test.
    void CountDialogs()
    {
        QTimer::singleShot(0, form.get(), [this] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                ++intDialogs;
                dialog->close();
            }
        });
    }
    void PlayTo(int seconds)
    {
        Press(63);
        clock.intSeconds += seconds;
        form->tmrTimer().setInterval(1); // the next tick comes at once
        const QString before = form->lblTime()->text();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->lblTime()->text() != before; }, 2000));
        form->tmrTimer().stop();
    }
};

TEST_F(Records, AFasterWinAsksForTheNameAndStoresTimeThenName)
{
    Open({72});
    PlayTo(42);
    EXPECT_EQ(form->lblTime()->text(), "00:42");
    AnswerRecordWith("Ana");
    Press(1);
    EXPECT_TRUE(form->game().mblnGameWon());
    EXPECT_EQ(intDialogs, 1);
    EXPECT_EQ(gstrBestTimes[0], "00:42");
    EXPECT_EQ(gstrBestNames[0], "Ana");
    EXPECT_EQ(store.Writes, (std::vector<std::string>{"BESTTIME/Time0=00:42", "BESTTIME/Name0=Ana"}));
}

TEST_F(Records, ACountdownRecordStoresTheElapsedTime)
{
    gblnCounterClock = true;
    gstrBestTimes[0] = "05:00";
    Open({72});
    EXPECT_EQ(form->lblTime()->text(), "05:00");
    PlayTo(90);
    EXPECT_EQ(form->lblTime()->text(), "04:59"); // one second per tick, whatever the real time
    AnswerRecordWith("Luz");
    Press(1);
    EXPECT_EQ(intDialogs, 1);
    EXPECT_EQ(gstrBestTimes[0], "01:30");
    EXPECT_EQ(store.Writes, (std::vector<std::string>{"BESTTIME/Time0=01:30", "BESTTIME/Name0=Luz"}));
}

TEST_F(Records, AnEqualTimeOrACustomBoardIsNoRecord)
{
    gstrBestTimes[0] = "00:42";
    Open({72});
    PlayTo(42);
    CountDialogs();
    Press(1);
    EXPECT_TRUE(form->game().mblnGameWon());
    EXPECT_EQ(intDialogs, 0);
    EXPECT_TRUE(store.Writes.empty());
    form.reset();

    DefaultGlobals();
    gintBoard = 4;
    gintBoardRows = 9;
    gintBoardCols = 9;
    gintBoardMines = 10;
    intNextMine = 0;
    Open({72});
    PlayTo(3);
    CountDialogs();
    Press(1);
    EXPECT_TRUE(form->game().mblnGameWon());
    EXPECT_EQ(intDialogs, 0);
    EXPECT_TRUE(store.Writes.empty());
}
