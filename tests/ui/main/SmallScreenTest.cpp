// The main window on a 640 x 400 screen, too small for the larger boards as
// designed (the test's ctest entry gives the offscreen platform that screen).
#include "tests/ui/main/PlayWindow.h"
#include "ui/main/ScreenFit.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

class SmallScreen : public PlayWindow {
  protected:
    // The whole window, frame included, on the screen's available area.
    void ExpectOnScreen()
    {
        const QRect area = form->screen()->availableGeometry();
        ASSERT_EQ(area.size(), QSize(640, 400)) << "the test needs its 640 x 400 screen";
        EXPECT_TRUE(area.contains(form->frameGeometry()));
    }
    // Where square Index shows in the window, clipped to what shows of the board.
    QRect Shown(int Index) const
    {
        const QWidget* viewport = form->Board()->parentWidget();
        const QRect square = form->Board()->SquareRect(Index).translated(form->Board()->pos());
        return square & viewport->rect();
    }
};

TEST_F(SmallScreen, ExpertSquaresShrinkEvenlyAndTheWholeBoardShows)
{
    OpenLevel(2, {1});
    ExpectOnScreen();
    BoardView& board = *form->Board();
    EXPECT_LT(board.Side(), ScreenFit::kDesignedSide);
    EXPECT_GE(board.Side(), ScreenFit::kMinSide);
    EXPECT_EQ(board.SquareRect(480),
              QRect(29 * (board.Side() + 2), 15 * (board.Side() + 2), board.Side(), board.Side()));
    for (int i : {1, 30, 451, 480}) {
        EXPECT_EQ(Shown(i).size(), QSize(board.Side(), board.Side())) << i;
    }
    // A press lands on the square drawn under the pointer.
    QTest::mouseClick(&board, Qt::RightButton, {}, board.SquareRect(480).center());
    EXPECT_EQ(Cell(480).Mark, "0");
    QTest::mouseClick(&board, Qt::RightButton, {}, board.SquareRect(480).topLeft() + QPoint(board.Side(), 0));
    EXPECT_EQ(Cell(480).Mark, "0"); // the gap after it belongs to no square
}

TEST_F(SmallScreen, BelowTheSmallestSquareTheBoardScrollsAndTheCursorStaysInView)
{
    Open(24, 24, {1});
    ExpectOnScreen();
    BoardView& board = *form->Board();
    EXPECT_EQ(board.Side(), ScreenFit::kMinSide);
    auto* area = qobject_cast<QScrollArea*>(board.parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_TRUE(Shown(576).isEmpty()); // the last rows lie below the view
    // The keys reach every square, and the view follows the cursor.
    Keys({Qt::ControlModifier | Qt::Key_End});
    EXPECT_EQ(Cursor(), 576);
    EXPECT_EQ(Shown(576).size(), QSize(16, 16));
    Keys({Qt::Key_M});
    EXPECT_EQ(Cell(576).Mark, "0");
    Keys({Qt::ControlModifier | Qt::Key_Home});
    EXPECT_EQ(Shown(1).size(), QSize(16, 16));
    EXPECT_TRUE(Shown(576).isEmpty());
}
