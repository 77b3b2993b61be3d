#include "ui/main/BoardTexts.h"

#include "core/BoardCell.h"
#include "core/Game.h"

#include <QCoreApplication>

namespace BoardTexts {

QString BoardName()
{
    return QCoreApplication::translate("BoardTexts", "Tablero");
}

namespace {

// A count of rows or columns with its noun: Spanish is the source and has no
// catalogue of its own to give %n its singular, so one is spelled out.
QString Rows(int pintRows)
{
    return pintRows == 1 ? QCoreApplication::translate("BoardTexts", "1 fila")
                         : QCoreApplication::translate("BoardTexts", "%1 filas").arg(pintRows);
}

QString Columns(int pintCols)
{
    return pintCols == 1 ? QCoreApplication::translate("BoardTexts", "1 columna")
                         : QCoreApplication::translate("BoardTexts", "%1 columnas").arg(pintCols);
}

} // namespace

QString BoardDescription(int pintRows, int pintCols, const QString& pstrEnding)
{
    if (!pstrEnding.isEmpty()) {
        return pstrEnding;
    }
    return QCoreApplication::translate("BoardTexts", "%1 por %2").arg(Rows(pintRows), Columns(pintCols));
}

QString RowName(int pintRow)
{
    return QCoreApplication::translate("BoardTexts", "Fila %1").arg(pintRow + 1);
}

QString ColumnName(int pintCol)
{
    return QCoreApplication::translate("BoardTexts", "Columna %1").arg(pintCol + 1);
}

QString SquareState(const BoardCell& pCell)
{
    if (pCell.Covered) {
        if (pCell.IsFlagged()) {
            return QCoreApplication::translate("BoardTexts", "bandera");
        }
        if (pCell.IsQuestionMarked()) {
            return QCoreApplication::translate("BoardTexts", "interrogante");
        }
        return QCoreApplication::translate("BoardTexts", "cubierta");
    }
    if (pCell.HasMine()) {
        return QCoreApplication::translate("BoardTexts", "mina");
    }
    // The red face: a flag that stood on a square without a mine.
    const bool blnWrongFlag = pCell.SquarePicture == Picture::SquareRed;
    if (pCell.ShowsNumber()) {
        const QString strCount = QString::fromStdString(pCell.Count);
        return blnWrongFlag ? QCoreApplication::translate("BoardTexts", "%1, bandera errónea").arg(strCount) : strCount;
    }
    return blnWrongFlag ? QCoreApplication::translate("BoardTexts", "vacía, bandera errónea")
                        : QCoreApplication::translate("BoardTexts", "vacía");
}

QString SquareName(int pintRow, int pintCol, const QString& pstrState)
{
    return QCoreApplication::translate("BoardTexts", "Fila %1, columna %2: %3")
        .arg(pintRow + 1)
        .arg(pintCol + 1)
        .arg(pstrState);
}

QString Ending(const Game& pGame, bool pblnPressed)
{
    if (pGame.mblnGameWon()) {
        return QCoreApplication::translate("BoardTexts", "Has ganado en %1")
            .arg(QString::fromStdString(pGame.RecordTimeText()));
    }
    if (pGame.mblnGameOver()) {
        return pblnPressed ? QCoreApplication::translate("BoardTexts", "Has descubierto una mina: has perdido")
                           : QCoreApplication::translate("BoardTexts", "Se acabó el tiempo: has perdido");
    }
    return {};
}

QString Uncovered(int pintSquares)
{
    return QCoreApplication::translate("BoardTexts", "Se descubrieron %n casillas", nullptr, pintSquares);
}

QString TwoSentences(const QString& pstrFirst, const QString& pstrSecond)
{
    return QCoreApplication::translate("BoardTexts", "%1. %2").arg(pstrFirst, pstrSecond);
}

QString Edge()
{
    return QCoreApplication::translate("BoardTexts", "Borde");
}

QString NothingDone()
{
    return QCoreApplication::translate("BoardTexts", "Sin efecto");
}

QString CustomLevel()
{
    return QCoreApplication::translate("BoardTexts", "Personalizado");
}

QString NewBoard(const QString& pstrLevel, int pintRows, int pintCols, int pintMines)
{
    // Spanish is the source text, which no catalogue gives its singular.
    if (pintMines == 1) {
        return QCoreApplication::translate("BoardTexts", "%1: %2 por %3, una mina")
            .arg(pstrLevel)
            .arg(pintRows)
            .arg(pintCols);
    }
    return QCoreApplication::translate("BoardTexts", "%1: %2 por %3, %n minas", nullptr, pintMines)
        .arg(pstrLevel)
        .arg(pintRows)
        .arg(pintCols);
}

QString CountdownSwitched(bool pblnOn, const QString& pstrClock)
{
    return pblnOn ? QCoreApplication::translate("BoardTexts", "Modo Contrarreloj activado: el reloj empieza en %1")
                        .arg(pstrClock)
                  : QCoreApplication::translate("BoardTexts", "Modo Contrarreloj desactivado: el reloj empieza en %1")
                        .arg(pstrClock);
}

QString TimeRunningOut()
{
    return QCoreApplication::translate("BoardTexts", "Quedan 10 segundos");
}

namespace {

// The counter's caption as a number is read: «7», not «007».
QString MinesValue(const QString& pstrMines)
{
    bool blnNumber = false;
    const int intMines = pstrMines.toInt(&blnNumber);
    return blnNumber ? QString::number(intMines) : pstrMines;
}

} // namespace

QString Indicators(const QString& pstrMines, const QString& pstrTime)
{
    return QCoreApplication::translate("BoardTexts", "Minas: %1. Tiempo: %2").arg(MinesValue(pstrMines), pstrTime);
}

QString MinesName(const QString& pstrMines)
{
    return QCoreApplication::translate("BoardTexts", "Minas: %1").arg(MinesValue(pstrMines));
}

QString TimeName(const QString& pstrTime)
{
    return QCoreApplication::translate("BoardTexts", "Tiempo: %1").arg(pstrTime);
}

QString UncoverAction()
{
    return QCoreApplication::translate("BoardTexts", "Descubrir");
}

QString MarkAction()
{
    return QCoreApplication::translate("BoardTexts", "Marcar");
}

QString PutCursorAction()
{
    return QCoreApplication::translate("BoardTexts", "Poner el cursor");
}

} // namespace BoardTexts
