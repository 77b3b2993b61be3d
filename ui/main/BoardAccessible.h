#pragma once

#include <QString>

class BoardView;

// The board as assistive technology (AT-SPI on Linux) sees it: a table of
// rows x columns whose cells name their row, column and state, the cursor's
// cell being the focused one. A cell's actions are the presses the mouse makes.

// Gives pView its table, named «Tablero», and has it tell a screen reader
// what changes on the board. Called once, as soon as the view is made.
void MakeBoardAccessible(BoardView& pView);

// Says pstrText to a screen reader at once, the focus staying on the board.
void SayOnBoard(BoardView& pView, const QString& pstrText);
