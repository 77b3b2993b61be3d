#include "tests/support/PaintSpy.h"
#include "tests/ui/main/PlayWindow.h"

#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>

class Keyboard : public PlayWindow {};

TEST_F(Keyboard, TheBoardHasTheFocusAndTheCursorAtTheStart)
{
    Open(9, 9, {81});
    EXPECT_EQ(QApplication::focusWidget(), form->Board());
    EXPECT_EQ(Cursor(), 1);
    // Tab finds nothing else to take the keys.
    Keys({Qt::Key_Tab});
    EXPECT_EQ(QApplication::focusWidget(), form->Board());
}

TEST_F(Keyboard, AGameIsWonFromTheKeysAlone)
{
    // Mines down the middle column: every other square shows a number, so
    // each one must be reached and pressed.
    Open(3, 3, {2, 5, 8});
    Keys({Qt::Key_Return});
    EXPECT_FALSE(Cell(1).Covered);
    EXPECT_TRUE(form->tmrTimer().isActive());
    Keys({Qt::Key_Down, Qt::Key_Space, Qt::Key_Down, Qt::KeypadModifier | Qt::Key_Enter});
    EXPECT_FALSE(Cell(4).Covered);
    EXPECT_FALSE(Cell(7).Covered);
    Keys({Qt::Key_End, Qt::Key_Space, Qt::Key_Up, Qt::Key_Space});
    EXPECT_FALSE(Cell(9).Covered);
    EXPECT_FALSE(Cell(6).Covered);
    // M is the right button: a flag, and the counter counts it.
    Keys({Qt::Key_Left, Qt::Key_M});
    EXPECT_EQ(Cell(5).Mark, "0");
    EXPECT_EQ(form->lblMines()->text(), "002");
    // Enter on a flag only starts the clock, as a left press there does.
    Keys({Qt::Key_Return});
    EXPECT_TRUE(Cell(5).Covered);
    EXPECT_FALSE(form->game().mblnGameWon());
    Keys({Qt::CTRL | Qt::Key_Home, Qt::Key_End, Qt::Key_Space});
    EXPECT_EQ(Cursor(), 3);
    EXPECT_TRUE(form->game().mblnGameWon());
    EXPECT_FALSE(form->tmrTimer().isActive());
    EXPECT_EQ(intMessages, 0);
}

TEST_F(Keyboard, AGameIsLostFromTheKeysAlone)
{
    Open(4, 5, {20, 1});
    // M cycles flag, question mark, nothing, as three right presses do.
    Keys({Qt::Key_M, Qt::Key_M});
    EXPECT_EQ(Cell(1).Mark, "1");
    EXPECT_EQ(form->lblMines()->text(), "002");
    Keys({Qt::Key_M});
    EXPECT_EQ(Cell(1).Mark, "-1");
    EXPECT_FALSE(form->tmrTimer().isActive());
    Keys({Qt::CTRL | Qt::Key_End, Qt::Key_Return});
    EXPECT_EQ(Cursor(), 20);
    EXPECT_TRUE(form->game().mblnGameOver());
    for (int i = 1; i <= 20; ++i) {
        EXPECT_FALSE(Cell(i).Covered) << i;
    }
    // The board takes no more presses; the cursor still moves.
    Keys({Qt::CTRL | Qt::Key_Home, Qt::Key_M, Qt::Key_Space});
    EXPECT_EQ(Cursor(), 1);
    EXPECT_EQ(Cell(1).Mark, "-1");
    EXPECT_EQ(form->lblMines()->text(), "002");
}

TEST_F(Keyboard, TheCursorStopsAtTheEdgesAndJumpsToTheEnds)
{
    Open(16, 30, {480});
    const struct {
        QKeyCombination key;
        int cursor; // where the cursor is after the key
    } cases[] = {
        {Qt::Key_Left, 1},
        {Qt::Key_Up, 1},
        {Qt::Key_Right, 2},
        {Qt::Key_Down, 32},
        {Qt::Key_End, 60},
        {Qt::Key_Right, 60},
        {Qt::Key_Home, 31},
        {Qt::Key_Left, 31},
        {Qt::CTRL | Qt::Key_End, 480},
        {Qt::Key_Down, 480},
        {Qt::Key_Right, 480},
        {Qt::Key_Home, 451},
        {Qt::Key_Down, 451},
        {Qt::CTRL | Qt::Key_Home, 1},
        {Qt::SHIFT | Qt::Key_Right, 1}, // no other modifier moves it
        {Qt::CTRL | Qt::Key_Right, 1},
    };
    for (const auto& c : cases) {
        Keys({c.key});
        EXPECT_EQ(Cursor(), c.cursor) << QKeySequence(c.key).toString().toStdString();
    }
    EXPECT_FALSE(form->tmrTimer().isActive()); // moving presses nothing
}

TEST_F(Keyboard, ANewBoardKeepsTheCursorWhereItWasWithinItsSize)
{
    Open(16, 30, {480});
    Keys({Qt::CTRL | Qt::Key_End, Qt::Key_Left});
    ASSERT_EQ(Cursor(), 479); // row 16, column 29
    form->mnuBoard_Click(0);
    EXPECT_EQ(Cursor(), 81); // pulled in to row 9, column 9
    form->mnuBoard_Click(2);
    EXPECT_EQ(Cursor(), 8 * 30 + 9);
    Keys({Qt::Key_Home, Qt::Key_Up});
    form->mnuBoard_Click(2); // a new game on the same level
    EXPECT_EQ(Cursor(), 7 * 30 + 1);
}

TEST_F(Keyboard, AMousePressMovesTheCursorThere)
{
    Open(9, 9, {81});
    BoardView* board = form->Board();
    QTest::mouseClick(board, Qt::RightButton, {}, board->SquareRect(23).center());
    EXPECT_EQ(Cursor(), 23);
    EXPECT_EQ(Cell(23).Mark, "0");
    QTest::mouseClick(board, Qt::LeftButton, {}, board->SquareRect(1).center());
    EXPECT_EQ(Cursor(), 1);
    // Also on an uncovered square, which takes no press.
    QTest::mouseClick(board, Qt::LeftButton, {}, board->SquareRect(40).center());
    EXPECT_EQ(Cursor(), 40);
    Keys({Qt::Key_Right, Qt::Key_M});
    EXPECT_EQ(Cell(41).Mark, "-1");
}

// The rings show once the keys play the board, and go with the mouse: a
// mouse player never sees a ring they could take for a mark.
TEST_F(Keyboard, TheCursorShowsOnlyAfterAKey)
{
    Open(3, 3, {9});
    BoardView* board = form->Board();
    const auto Square1 = [&] {
        return board->grab(board->SquareRect(1)).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage plain = Square1();
    const auto pressElsewhereAndBack = [&] {
        QTest::mouseClick(board, Qt::RightButton, {}, board->SquareRect(5).center());
        QTest::mouseClick(board, Qt::RightButton, {}, board->SquareRect(5).center());
        QTest::mouseClick(board, Qt::RightButton, {}, board->SquareRect(5).center());
        board->MoveCursor(1);
    };
    const auto markThrice = [&] { Keys({Qt::Key_M, Qt::Key_M, Qt::Key_M}); };
    const struct {
        const char* what;
        std::function<void()> act;
        bool shown;
    } steps[] = {
        {"a key that moves nothing", [&] { Keys({Qt::Key_Left}); }, true},
        {"a mouse press elsewhere and back", pressElsewhereAndBack, false},
        {"a mark from the keys", markThrice, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(Square1() != plain, step.shown);
    }
}

TEST_F(Keyboard, TheMenuShortcutsStillWorkFromTheBoard)
{
    OpenLevel(0, {2});
    Keys({Qt::Key_Space});
    ASSERT_TRUE(form->game().mblnPlaying());
    Keys({Qt::Key_F2});            // asks, and the test's answer is yes
    QApplication::processEvents(); // the question opens once the key is answered
    EXPECT_EQ(intMessages, 1);
    EXPECT_FALSE(form->game().mblnPlaying());
    EXPECT_TRUE(Cell(1).Covered);
    Keys({Qt::CTRL | Qt::Key_S});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(store.Writes.size(), 5U);
}

TEST_F(Keyboard, MovingTheCursorRepaintsOnlyTheTwoSquares)
{
    Open(16, 30, {480});
    BoardView* board = form->Board();
    PaintSpy spy;
    board->installEventFilter(&spy);
    QApplication::processEvents();
    spy.Painted = {};
    Keys({Qt::Key_Right});
    QApplication::processEvents();
    EXPECT_EQ(spy.Painted, QRegion(board->SquareRect(1)) + board->SquareRect(2));
    board->removeEventFilter(&spy);
}

// The cursor's two rings, dark outside and light inside, on the face of a
// square in each of its looks; without the focus the square is drawn as it is.
TEST_F(Keyboard, TheCursorShowsOnEveryLookOfASquare)
{
    Open(3, 3, {2, 9});
    Keys({Qt::Key_Right, Qt::Key_M});                                // 2 flagged
    Keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Space}); // 7 uncovered
    ASSERT_EQ(Cell(2).Mark, "0");
    ASSERT_FALSE(Cell(7).Covered);
    ASSERT_TRUE(Cell(9).Covered);
    BoardView* board = form->Board();
    const auto Grab = [&](int Index) {
        return board->grab(board->SquareRect(Index)).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const struct {
        const char* look;
        int index;
        bool lose; // pressed first, so that the mines show
    } cases[] = {{"covered", 1, false}, {"flagged", 2, false}, {"uncovered", 7, false}, {"mine", 9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        if (c.lose) {
            board->MoveCursor(c.index);
            Keys({Qt::Key_Space});
            ASSERT_TRUE(form->game().mblnGameOver());
        }
        board->MoveCursor(c.index);
        const QImage with = Grab(c.index);
        form->setFocus(); // the board keeps the cursor, but no longer shows it
        const QImage without = Grab(c.index);
        board->setFocus();
        EXPECT_NE(with, without);
        // Dark ring on the face's edge, light ring inside it, all round.
        for (const QPoint p : {QPoint(4, 15), QPoint(15, 5), QPoint(27, 15), QPoint(15, 26)}) {
            EXPECT_EQ(with.pixel(p), qRgb(0, 0, 0)) << p.x() << "," << p.y();
        }
        for (const QPoint p : {QPoint(6, 15), QPoint(15, 7), QPoint(25, 15), QPoint(15, 24)}) {
            EXPECT_EQ(with.pixel(p), qRgb(255, 255, 255)) << p.x() << "," << p.y();
        }
    }
}

// Under the cursor a keyboard player still tells a covered square from an
// uncovered empty one: the cover's raised rim and the open square's margin,
// where the two differ without the cursor, mostly stay in sight with it.
TEST(KeyboardCursor, ACoveredAndAnOpenSquareStillDifferUnderTheCursor)
{
    const QPalette light = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    const struct {
        const char* palette;
        QPalette colours;
        int side; // 32 as designed, less on a screen too small for it
    } cases[] = {
        {"light", light, 32}, {"dark", dark, 32},   {"light", light, 24},
        {"dark", dark, 20},   {"light", light, 16}, {"dark", dark, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.palette << " palette, " << c.side << " px squares");
        // One row, the mine last: a press on the first square opens the two
        // beside it, the second empty, and leaves the last one covered.
        Table table({4});
        table.Build(1, 4);
        table.Left(1);
        ASSERT_FALSE(table.game->Cell(2).Covered);
        ASSERT_TRUE(table.game->Cell(2).Count.empty());
        ASSERT_TRUE(table.game->Cell(4).Covered);
        BoardView board(*table.game);
        board.setPalette(c.colours);
        board.SetBoardSize(1, 4, c.side);
        board.show();
        const auto Grab = [&](int Index) {
            board.MoveCursor(Index);
            return board.grab(board.SquareRect(Index)).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const auto Differing = [](const QImage& a, const QImage& b) {
            int intCount = 0;
            for (int y = 0; y < a.height(); ++y) {
                for (int x = 0; x < a.width(); ++x) {
                    intCount += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
                }
            }
            return intCount;
        };
        board.setFocus();
        QTest::keyClick(&board, Qt::Key_Home); // the keyboard plays: the cursor shows
        const QImage openWith = Grab(2);
        const QImage coveredWith = Grab(4);
        board.clearFocus();
        const QImage openWithout = Grab(2);
        const QImage coveredWithout = Grab(4);
        // The cursor shows plainly on both: at least a ring round half the square.
        EXPECT_GE(Differing(openWith, openWithout), 2 * c.side);
        EXPECT_GE(Differing(coveredWith, coveredWithout), 2 * c.side);
        const int intWithout = Differing(openWithout, coveredWithout);
        const int intWith = Differing(openWith, coveredWith);
        // The rim is a band all round the square.
        ASSERT_GE(intWithout, 4 * c.side);
        EXPECT_GE(intWith, intWithout * 3 / 4);
    }
}

TEST(KeyboardScroll, OnABoardThatScrollsTheCursorsSquareComesIntoView)
{
    Table table({1});
    table.Build(16, 30);
    QScrollArea area;
    auto* board = new BoardView(*table.game);
    board->SetBoardSize(16, 30, 16);
    board->PutInScrollArea(area);
    area.resize(120, 90);
    area.show();
    const auto Shown = [&] {
        const QRect square = board->SquareRect(board->CursorIndex()).translated(board->pos());
        return area.viewport()->rect().contains(square);
    };
    ASSERT_TRUE(Shown());
    QTest::keyClick(board, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(board->CursorIndex(), 480);
    EXPECT_TRUE(Shown());
    EXPECT_GT(area.horizontalScrollBar()->value(), 0);
    EXPECT_GT(area.verticalScrollBar()->value(), 0);
    QTest::keyClick(board, Qt::Key_Home);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(area.horizontalScrollBar()->value(), 0);
}
