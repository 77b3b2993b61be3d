#include "tests/ui/main/PlayWindow.h"
#include "ui/main/BoardTexts.h"

#include <QAccessible>
#include <QLabel>

// The board and the indicators as a screen reader reads them through Qt.
class Accessible : public PlayWindow {
  protected:
    QAccessibleInterface* Table() const { return QAccessible::queryAccessibleInterface(form->Board()); }
    QString Name(int pintRow, int pintCol) const
    {
        QAccessibleInterface* cell = Table()->tableInterface()->cellAt(pintRow, pintCol);
        return cell != nullptr ? cell->text(QAccessible::Name) : QStringLiteral("(none)");
    }
    QString Focused() const
    {
        QAccessibleInterface* cell = Table()->focusChild();
        return cell != nullptr ? cell->text(QAccessible::Name) : QStringLiteral("(none)");
    }
};

TEST_F(Accessible, TheBoardFindsItsCellsByRowAndColumn)
{
    OpenLevel(2, {1});
    QAccessibleInterface* table = Table();
    ASSERT_NE(table, nullptr);
    // Neither a table nor table cells, which a screen reader reads a whole
    // row of on every move to another row.
    EXPECT_NE(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), "Tablero");
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), 16);
    EXPECT_EQ(table->tableInterface()->columnCount(), 30);
    EXPECT_EQ(table->childCount(), 480);
    QAccessibleInterface* last = table->tableInterface()->cellAt(15, 29);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->role(), QAccessible::Cell);
    EXPECT_EQ(last->tableCellInterface(), nullptr);
    EXPECT_EQ(last->text(QAccessible::Name), "Fila 16, columna 30: cubierta");
    EXPECT_EQ(table->indexOfChild(last), 479);
    EXPECT_EQ(table->child(479), last);
    EXPECT_EQ(last->parent(), table);
    EXPECT_EQ(last->rect().size(), QSize(32, 32));
    EXPECT_EQ(table->childAt(last->rect().center().x(), last->rect().center().y()), last);
    // Nothing beyond the last row or column, and no square of the next row.
    EXPECT_EQ(table->tableInterface()->cellAt(16, 0), nullptr);
    EXPECT_EQ(table->tableInterface()->cellAt(0, 30), nullptr);
    EXPECT_EQ(table->tableInterface()->cellAt(3, 30), nullptr);
    EXPECT_EQ(table->tableInterface()->cellAt(-1, 0), nullptr);
    EXPECT_EQ(table->tableInterface()->cellAt(0, -1), nullptr);

    // A smaller board: the table follows, and the old cells are gone.
    form->mnuBoard_Click(0);
    table = Table();
    EXPECT_EQ(table->tableInterface()->rowCount(), 9);
    EXPECT_EQ(table->tableInterface()->columnCount(), 9);
    EXPECT_EQ(table->childCount(), 81);
    EXPECT_EQ(table->tableInterface()->cellAt(15, 29), nullptr);
    EXPECT_EQ(Name(8, 8), "Fila 9, columna 9: cubierta");
}

TEST_F(Accessible, ACellNamesItsPlaceAndWhatItShows)
{
    // Mines on 2 and 9 of a 3 x 3 board: 7 is empty, 4, 5 and 8 count.
    Open(3, 3, {2, 9});
    EXPECT_EQ(Name(0, 1), "Fila 1, columna 2: cubierta");
    form->Board()->PressSquare(2, MouseButton::Right);
    EXPECT_EQ(Name(0, 1), "Fila 1, columna 2: bandera");
    form->Board()->PressSquare(2, MouseButton::Right);
    EXPECT_EQ(Name(0, 1), "Fila 1, columna 2: interrogante");
    form->Board()->PressSquare(5, MouseButton::Right); // a flag on a square without a mine
    form->Board()->PressSquare(7, MouseButton::Left);  // opens 4, 5, 7 and 8
    EXPECT_EQ(Name(2, 0), "Fila 3, columna 1: vacía");
    EXPECT_EQ(Name(1, 0), "Fila 2, columna 1: 1");
    EXPECT_EQ(Name(1, 1), "Fila 2, columna 2: 2, bandera errónea");
    form->Board()->PressSquare(9, MouseButton::Left);
    ASSERT_TRUE(form->game().mblnGameOver());
    EXPECT_EQ(Name(2, 2), "Fila 3, columna 3: mina");
    EXPECT_EQ(Name(0, 1), "Fila 1, columna 2: mina");
}

TEST_F(Accessible, TheCursorsCellIsTheFocusedOne)
{
    Open(3, 3, {2, 5, 8});
    EXPECT_EQ(Focused(), "Fila 1, columna 1: cubierta");
    Keys({Qt::Key_Down});
    EXPECT_EQ(Focused(), "Fila 2, columna 1: cubierta");
    QAccessibleInterface* cell = Table()->focusChild();
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->state().focused);
    EXPECT_FALSE(Table()->tableInterface()->cellAt(0, 0)->state().focused);

    // A press changes the focused cell's name.
    Keys({Qt::Key_Space});
    EXPECT_EQ(Focused(), "Fila 2, columna 1: 3");
    Keys({Qt::Key_End, Qt::Key_M});
    EXPECT_EQ(Focused(), "Fila 2, columna 3: bandera");
}

TEST_F(Accessible, ACellsActionsAreTheMousePresses)
{
    Open(3, 3, {2, 5, 8});
    QAccessibleInterface* cell = Table()->tableInterface()->cellAt(2, 2);
    QAccessibleActionInterface* actions = cell->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->localizedActionName(actions->actionNames().value(0)), "Descubrir");
    EXPECT_EQ(actions->localizedActionName(actions->actionNames().value(1)), "Marcar");
    // The presses run once the call has returned.
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QApplication::processEvents();
    EXPECT_EQ(Cell(9).Mark, "0");
    EXPECT_EQ(form->lblMines()->text(), "002");
    EXPECT_EQ(Cursor(), 9);
    actions->doAction(QAccessibleActionInterface::toggleAction());
    actions->doAction(QAccessibleActionInterface::toggleAction());
    actions->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    EXPECT_FALSE(Cell(9).Covered);
    EXPECT_TRUE(form->tmrTimer().isActive());
    // Uncovered, the square keeps only the cursor's action.
    EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::setFocusAction()});
    Table()->tableInterface()->cellAt(0, 0)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(Cursor(), 1);
    EXPECT_TRUE(Cell(1).Covered);
}

TEST_F(Accessible, TheClockAndTheCounterSayTheirNameAndValue)
{
    Open(3, 3, {2, 5, 8});
    QAccessibleInterface* time = QAccessible::queryAccessibleInterface(form->lblTime());
    QAccessibleInterface* counter = QAccessible::queryAccessibleInterface(form->lblMines());
    EXPECT_EQ(time->text(QAccessible::Name), "Tiempo: 00:00");
    EXPECT_EQ(time->text(QAccessible::Description), "00:00");
    EXPECT_EQ(counter->text(QAccessible::Name), "Minas: 3");
    EXPECT_EQ(counter->text(QAccessible::Description), "003");
    Keys({Qt::Key_Right, Qt::Key_M});
    EXPECT_EQ(counter->text(QAccessible::Name), "Minas: 2");
    EXPECT_EQ(counter->text(QAccessible::Description), "002");
    Keys({Qt::Key_Left, Qt::Key_Space});
    clock.intSeconds += 7;
    form->tmrTimer().setInterval(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->lblTime()->text() != "00:00"; }, 2000));
    form->tmrTimer().stop();
    EXPECT_EQ(time->text(QAccessible::Description), "00:07");
    EXPECT_EQ(time->text(QAccessible::Name), "Tiempo: 00:07");
}

// The board and its cells read the game for as long as they live: closing the
// window takes them down while the game is still there. (A game destroyed
// first is read after its end, which the sanitizer build reports.)
TEST_F(Accessible, TheBoardIsTakenDownBeforeTheGame)
{
    Open(3, 3, {2});
    const Game& game = form->game();
    QString strLastName;
    QObject::connect(form->Board(), &QObject::destroyed, [&] { strLastName = BoardTexts::SquareState(game.Cell(2)); });
    form.reset();
    EXPECT_EQ(strLastName, "cubierta");
}
