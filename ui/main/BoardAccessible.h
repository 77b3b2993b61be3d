#pragma once

#include <QRect>
#include <QString>

class BoardView;
class Game;

// The board as assistive technology (AT-SPI on Linux) sees it: a table of
// rows x columns whose cells name their row, column and state, the cursor's
// cell being the focused one. A cell's actions are the presses the mouse makes.

// Makes Qt build the board's table for every BoardView; once is enough.
void InstallBoardAccessible();

// «Fila 3, columna 5: cubierta»: where square Index lies and what it shows.
QString SquareAccessibleName(const Game& pGame, int pintCols, int Index);

// What the board tells a screen reader: the cursor moved (or the board took
// the focus), the squares in pCells (x columns, y rows, from 0) changed, a new
// board replaced every square.
void AnnounceCursor(BoardView& pView);
void AnnounceSquaresChanged(BoardView& pView, const QRect& pCells);
void AnnounceNewBoard(BoardView& pView);
