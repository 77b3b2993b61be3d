#include "tests/support/Fakes.h"
#include "ui/main/BoardTexts.h"

#include <gtest/gtest.h>

// What a screen reader says of the board, from the game's values alone.

TEST(BoardTexts, ASquaresStateIsWhatItShows)
{
    struct Case {
        const char* What;
        BoardCell Cell;
        const char* Said;
    };
    const auto Cell = [](bool Covered, const char* Mark, const char* Kind, const char* Count,
                         Picture Face = Picture::Square) {
        BoardCell cell;
        cell.Covered = Covered;
        cell.Mark = Mark;
        cell.Kind = Kind;
        cell.Count = Count;
        cell.SquarePicture = Face;
        return cell;
    };
    const Case cases[] = {
        {"a cover", Cell(true, "-1", "E", "2"), "cubierta"},
        {"a flag, even on a mine", Cell(true, "0", "M", "-1"), "bandera"},
        {"a question mark", Cell(true, "1", "E", ""), "interrogante"},
        {"an open square with no count", Cell(false, "-1", "E", ""), "vacía"},
        {"an open count", Cell(false, "-1", "E", "2"), "2"},
        {"an open mine", Cell(false, "-1", "M", "-1"), "mina"},
        {"a wrong flag on a count", Cell(false, "0", "E", "3", Picture::SquareRed), "3, bandera errónea"},
        {"a wrong flag on an empty square", Cell(false, "0", "E", "", Picture::SquareRed), "vacía, bandera errónea"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoardTexts::SquareState(c.Cell).toStdString(), c.Said) << c.What;
    }
}

TEST(BoardTexts, NamesCountFromOne)
{
    EXPECT_EQ(BoardTexts::SquareName(2, 4, QStringLiteral("cubierta")), "Fila 3, columna 5: cubierta");
    EXPECT_EQ(BoardTexts::RowName(0), "Fila 1");
    EXPECT_EQ(BoardTexts::ColumnName(29), "Columna 30");
    // Once the game has ended, the ending alone.
    EXPECT_EQ(BoardTexts::BoardDescription(9, 9, QStringLiteral("Has ganado en 00:21")), "Has ganado en 00:21");
}

TEST(BoardTexts, TheBoardsSizeSaysOneRowOrColumnInTheSingular)
{
    const struct {
        int rows, cols;
        const char* said;
    } cases[] = {
        {16, 30, "16 filas por 30 columnas"},
        {1, 24, "1 fila por 24 columnas"},
        {24, 1, "24 filas por 1 columna"},
        {1, 1, "1 fila por 1 columna"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoardTexts::BoardDescription(c.rows, c.cols, {}), c.said) << c.rows << " x " << c.cols;
    }
}

TEST(BoardTexts, TheCountOfOpenedSquaresTakesItsNumber)
{
    EXPECT_EQ(BoardTexts::Uncovered(2), "Se descubrieron 2 casillas");
    EXPECT_EQ(BoardTexts::Uncovered(55), "Se descubrieron 55 casillas");
}

TEST(BoardTexts, AnEndingSaysHowTheGameEnded)
{
    DefaultGlobals();
    // 1 x 3 with a mine on 2: 1 and 3 each count it.
    Table running({2});
    running.Build(1, 3);
    running.Left(1);
    EXPECT_EQ(BoardTexts::Ending(*running.game, true).toStdString(), "");

    Table lost({2});
    lost.Build(1, 3);
    lost.Left(1);
    lost.Left(2);
    ASSERT_TRUE(lost.game->mblnGameOver());
    EXPECT_EQ(BoardTexts::Ending(*lost.game, true).toStdString(), "Has descubierto una mina: has perdido");
    EXPECT_EQ(BoardTexts::Ending(*lost.game, false).toStdString(), "Se acabó el tiempo: has perdido");

    Table won({2});
    won.Build(1, 3);
    won.Left(1);
    won.Tick(21);
    won.Left(3);
    ASSERT_TRUE(won.game->mblnGameWon());
    EXPECT_EQ(BoardTexts::Ending(*won.game, true).toStdString(), "Has ganado en 00:21");
}
