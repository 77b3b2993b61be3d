#include "ui/main/BoardTableAccessible.h"

#include "ui/main/BoardTexts.h"
#include "ui/main/BoardView.h"
#include "ui/main/SquareAccessible.h"

#include <utility>

// A filler, which only lays out its children, not a panel: Orca 43 names a
// panel that the focus comes into from elsewhere («Tablero panel» before the
// cursor's square each time a menu or a dialog closes), and Orca 48 reads a
// focused panel's description twice («9 filas por 9 columnas» twice).
BoardTableAccessible::BoardTableAccessible(BoardView* pView) : QAccessibleWidget(pView, QAccessible::Client) {}

BoardTableAccessible::~BoardTableAccessible()
{
    ForgetCells();
}

void* BoardTableAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

QString BoardTableAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Description) {
        return BoardTexts::BoardDescription(View()->Rows(), View()->Cols(), mstrEnding);
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State BoardTableAccessible::state() const
{
    // The keys are the board's, but the focus a screen reader looks for is
    // the cursor's square: a window that comes back finds that one.
    QAccessible::State s = QAccessibleWidget::state();
    if (focusChild() != nullptr) {
        s.focused = false;
    }
    return s;
}

int BoardTableAccessible::childCount() const
{
    return View()->Rows() * View()->Cols();
}

QAccessibleInterface* BoardTableAccessible::child(int Index) const
{
    return Index >= 0 && Index < childCount() ? Square(Index + 1) : nullptr;
}

int BoardTableAccessible::indexOfChild(const QAccessibleInterface* pChild) const
{
    const auto* cell = dynamic_cast<const SquareAccessible*>(pChild);
    if (cell == nullptr || pChild->parent() != this) {
        return -1;
    }
    return cell->Row() * View()->Cols() + cell->Column();
}

QAccessibleInterface* BoardTableAccessible::childAt(int x, int y) const
{
    const int Index = View()->SquareAt(View()->mapFromGlobal(QPoint(x, y)));
    return Index != 0 ? Square(Index) : nullptr;
}

QAccessibleInterface* BoardTableAccessible::focusChild() const
{
    return View()->hasFocus() && View()->CursorIndex() != 0 ? Square(View()->CursorIndex()) : nullptr;
}

QAccessibleInterface* BoardTableAccessible::cellAt(int pintRow, int pintCol) const
{
    if (pintRow < 0 || pintCol < 0 || pintRow >= rowCount() || pintCol >= columnCount()) {
        return nullptr;
    }
    return Square(pintRow * View()->Cols() + pintCol + 1);
}

QString BoardTableAccessible::columnDescription(int pintCol) const
{
    return pintCol >= 0 && pintCol < columnCount() ? BoardTexts::ColumnName(pintCol) : QString();
}

QString BoardTableAccessible::rowDescription(int pintRow) const
{
    return pintRow >= 0 && pintRow < rowCount() ? BoardTexts::RowName(pintRow) : QString();
}

int BoardTableAccessible::columnCount() const
{
    return View()->Cols();
}

int BoardTableAccessible::rowCount() const
{
    return View()->Rows();
}

void BoardTableAccessible::ForgetCells()
{
    for (const QAccessible::Id id : std::as_const(mCells)) {
        QAccessible::deleteAccessibleInterface(id);
    }
    mCells.clear();
}

bool BoardTableAccessible::SetEnding(const QString& pstrEnding)
{
    return std::exchange(mstrEnding, pstrEnding) != pstrEnding;
}

BoardView* BoardTableAccessible::View() const
{
    return static_cast<BoardView*>(widget());
}

QAccessibleInterface* BoardTableAccessible::Square(int Index) const
{
    const auto it = mCells.constFind(Index);
    if (it != mCells.constEnd()) {
        return QAccessible::accessibleInterface(it.value());
    }
    auto* cell = new SquareAccessible(View(), Index);
    mCells.insert(Index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}
