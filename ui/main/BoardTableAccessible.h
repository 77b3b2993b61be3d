#pragma once

#include <QAccessibleWidget>
#include <QHash>

class BoardView;

// The board: rows x columns of cells, one per square, the cursor's cell being
// the focused one. It keeps the table interface, by which a client finds a
// square by its row and column, but not a table's role, nor are its cells
// table cells: a screen reader that meets a table reads the whole new row
// whenever the focus moves to another row (nine names on Principiante,
// thirty on Experto, with Orca's default settings), where a player moving the
// cursor needs the one square. Each cell's name says its
// row and column instead, and the arrows move by row and column as before.
class BoardTableAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit BoardTableAccessible(BoardView* pView);
    ~BoardTableAccessible() override;

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int Index) const override;
    int indexOfChild(const QAccessibleInterface* pChild) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The table
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int pintRow, int pintCol) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int pintCol) const override;
    QString rowDescription(int pintRow) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int /*column*/) const override { return false; }
    bool isRowSelected(int /*row*/) const override { return false; }
    bool selectRow(int /*row*/) override { return false; }
    bool selectColumn(int /*column*/) override { return false; }
    bool unselectRow(int /*row*/) override { return false; }
    bool unselectColumn(int /*column*/) override { return false; }
    // The cells are forgotten by ForgetCells, before a new board's reset is sent.
    void modelChange(QAccessibleTableModelChangeEvent* /*event*/) override {}

    void ForgetCells();

    // How the game ended, once it has: the board's description keeps it
    // until the next board. Returns whether it changed.
    bool SetEnding(const QString& pstrEnding);
    bool Ended() const { return !mstrEnding.isEmpty(); }

  private:
    BoardView* View() const;
    QAccessibleInterface* Square(int Index) const;

    // Cells are made when asked for and kept, so that a screen reader sees the
    // same object for a square until the board is replaced.
    mutable QHash<int, QAccessible::Id> mCells;
    QString mstrEnding;
};
