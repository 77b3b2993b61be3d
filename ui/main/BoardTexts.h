#pragma once

#include <QString>

struct BoardCell;
class Game;

// The words a screen reader says about the board, apart from how it is told:
// each a pure function of what the game holds, translated in the context
// "BoardTexts".
namespace BoardTexts {

// «Tablero»: the board's own name.
QString BoardName();
// «9 filas por 9 columnas», or how the game ended once it has: what a player
// coming back to the board needs then, in one short line.
QString BoardDescription(int pintRows, int pintCols, const QString& pstrEnding);
// «Fila 3» and «Columna 5», from 0.
QString RowName(int pintRow);
QString ColumnName(int pintCol);

// What a square shows: «cubierta», «bandera», «interrogante», «vacía», «2»,
// «mina», and a wrong flag after a loss.
QString SquareState(const BoardCell& pCell);
// «Fila 3, columna 5: cubierta», from 0.
QString SquareName(int pintRow, int pintCol, const QString& pstrState);

// How the game ended, empty while it runs; pblnPressed tells a press on a
// mine from the countdown running out.
QString Ending(const Game& pGame, bool pblnPressed);
// «Se descubrieron 55 casillas».
QString Uncovered(int pintSquares);
// Two sentences of one notice, in order.
QString TwoSentences(const QString& pstrFirst, const QString& pstrSecond);

// A key that changed nothing: the cursor against the edge, a press not taken.
QString Edge();
QString NothingDone();
// «Principiante: 9 por 9, 10 minas»: a new board of the level so named.
QString NewBoard(const QString& pstrLevel, int pintRows, int pintCols, int pintMines);
// The name of a board of the player's own size.
QString CustomLevel();
// The countdown switched on or off, with the clock's starting value.
QString CountdownSwitched(bool pblnOn, const QString& pstrClock);
// The countdown's last ten seconds have begun.
QString TimeRunningOut();
// «Minas: 7. Tiempo: 01:12»: both indicators, from their captions.
QString Indicators(const QString& pstrMines, const QString& pstrTime);
QString MinesName(const QString& pstrMines);
QString TimeName(const QString& pstrTime);

// The names of a square's actions.
QString UncoverAction();
QString MarkAction();
QString PutCursorAction();

} // namespace BoardTexts
