#include "ui/main/BoardGeometry.h"

#include <gtest/gtest.h>

using namespace BoardGeometry;

TEST(BoardGeometry, WindowAndStripFollowTheBoardsSize)
{
    const struct {
        int rows, cols, frameWidth, minesLeft, mineIconLeft;
    } cases[] = {
        {9, 9, 4560, 3915, 3345},
        {16, 16, 8130, 7485, 6915},
        {16, 30, 15270, 14625, 14055},
        {1, 1, 480, -165, -735}, // a one-column counter lies partly outside its frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols));
        EXPECT_EQ(TimerFrameLeft(), 150);
        EXPECT_EQ(TimerFrameWidth(c.cols), c.frameWidth);
        EXPECT_EQ(MinesLeft(c.cols), c.minesLeft);
        EXPECT_EQ(MineIconLeft(c.cols), c.mineIconLeft);
        // The client area keeps 10 px right of and below the last square.
        EXPECT_EQ(ClientWidth(c.cols) - (SquareLeft(c.cols) + kSquareWidth), 150);
        EXPECT_EQ(ClientHeight(c.rows) - (SquareTop(c.rows) + kSquareHeight), 150);
    }
}

TEST(BoardGeometry, SquaresLieOnA510TwipGrid)
{
    EXPECT_EQ(SquareLeft(1), 150);
    EXPECT_EQ(SquareTop(1), 750);
    EXPECT_EQ(SquareLeft(9), 4230);
    EXPECT_EQ(SquareTop(2), 1260);
    EXPECT_EQ(SquareTop(9), 4830);
    EXPECT_DOUBLE_EQ(SquareTop(1) + kNumberOffset, 847.5);
}
