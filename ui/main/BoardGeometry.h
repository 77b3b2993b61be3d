#pragma once

// Where the main window's elements go, in twips (ui/common/Twips.h turns them
// into pixels).
namespace BoardGeometry {

inline constexpr int kSquareWidth = 480;
inline constexpr int kSquareHeight = 480;
// The squares' template, never shown: one column left of the first square,
// level with the first row.
inline constexpr int kTemplateLeft = -360;
inline constexpr int kTemplateTop = 750;
inline constexpr int kNumberHeight = 285; // a square's number label
inline constexpr int kGap = 30;
inline constexpr int kMineIconWidth = 480; // the counter's icon
// In the strip: the clock's text ends at 660 + 765, 90 after its icon.
inline constexpr int kTimeRight = 660 + 765;
inline constexpr int kIndicatorGap = 90;
// The client area keeps 10 px right of and below the board.
inline constexpr int kClientMargin = 150;

constexpr int SquareLeft(int pintCol) // column counted from 1
{
    return kTemplateLeft + pintCol * (kSquareWidth + kGap);
}
constexpr int SquareTop(int pintRow) // row counted from 1
{
    return kTemplateTop + (pintRow - 1) * (kSquareHeight + kGap);
}
// The number label sits centred on its square's height, this far below its top.
inline constexpr double kNumberOffset = (kSquareHeight - kNumberHeight) / 2.0; // 97.5
constexpr int ClientWidth(int pintCols)
{
    return SquareLeft(pintCols) + kSquareWidth + kClientMargin;
}
constexpr int ClientHeight(int pintRows)
{
    return SquareTop(pintRows) + kSquareHeight + kClientMargin;
}
constexpr int TimerFrameLeft()
{
    return SquareLeft(1);
}
constexpr int TimerFrameWidth(int pintCols)
{
    return SquareLeft(pintCols) + kSquareWidth - SquareLeft(1);
}
// The counter keeps a fixed distance from the strip's right edge, its icon
// just left of it.
constexpr int MinesLeftInStrip(int pintStripWidth)
{
    return pintStripWidth - 645;
}
constexpr int MineIconLeftInStrip(int pintStripWidth)
{
    return MinesLeftInStrip(pintStripWidth) - kMineIconWidth - kIndicatorGap;
}
constexpr int MinesLeft(int pintCols)
{
    return MinesLeftInStrip(TimerFrameWidth(pintCols));
}
constexpr int MineIconLeft(int pintCols)
{
    return MineIconLeftInStrip(TimerFrameWidth(pintCols));
}

} // namespace BoardGeometry
