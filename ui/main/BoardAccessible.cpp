#include "ui/main/BoardAccessible.h"

#include "core/BoardCell.h"
#include "core/Game.h"
#include "ui/main/BoardView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QKeySequence>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <utility>

namespace {

const QString& MarkAction()
{
    // The right button's mark cycle; "toggle" is the nearest standard action.
    return QAccessibleActionInterface::toggleAction();
}

// One square: a cell of the board's table, without a widget of its own.
class SquareAccessible final : public QAccessibleInterface,
                               public QAccessibleTableCellInterface,
                               public QAccessibleActionInterface {
  public:
    SquareAccessible(BoardView* pView, int Index) : mView(pView), mintIndex(Index) {}

    bool isValid() const override
    {
        return mView != nullptr && mintIndex >= 1 && mintIndex <= mView->Rows() * mView->Cols();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return mView != nullptr ? mView->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(mView.data()); }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid()) {
            return {};
        }
        return SquareAccessibleName(mView->game(), mView->Cols(), mintIndex);
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override
    {
        if (!isValid()) {
            return {};
        }
        const QRect square = mView->SquareRect(mintIndex);
        return {mView->mapToGlobal(square.topLeft()), square.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.focused = mView->hasFocus() && mView->CursorIndex() == mintIndex;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        if (t == QAccessible::ActionInterface) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }

    // The cell
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return isValid() ? (mintIndex - 1) % mView->Cols() : -1; }
    int rowIndex() const override { return isValid() ? (mintIndex - 1) / mView->Cols() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // Its actions: the two presses, and putting the cursor there.
    QStringList actionNames() const override
    {
        if (!isValid()) {
            return {};
        }
        if (!mView->game().Cell(mintIndex).Covered) {
            return {setFocusAction()};
        }
        return {pressAction(), MarkAction(), setFocusAction()};
    }
    QString localizedActionName(const QString& pstrName) const override
    {
        if (pstrName == pressAction()) {
            return QStringLiteral("Descubrir");
        }
        if (pstrName == MarkAction()) {
            return QStringLiteral("Marcar");
        }
        if (pstrName == setFocusAction()) {
            return QStringLiteral("Poner el cursor");
        }
        return {};
    }
    void doAction(const QString& pstrName) override
    {
        if (!isValid()) {
            return;
        }
        if (pstrName == pressAction() || pstrName == MarkAction()) {
            // The press runs once the screen reader's call has returned: a
            // winning press opens the record dialog, and the call must not
            // wait for it to close. A board built meanwhile has forgotten
            // this cell, and the press with it.
            const MouseButton button = pstrName == pressAction() ? MouseButton::Left : MouseButton::Right;
            const QAccessible::Id id = QAccessible::uniqueId(this);
            QMetaObject::invokeMethod(
                mView.data(),
                [id, button] {
                    if (auto* square = dynamic_cast<SquareAccessible*>(QAccessible::accessibleInterface(id))) {
                        square->Press(button);
                    }
                },
                Qt::QueuedConnection);
        } else if (pstrName == setFocusAction()) {
            mView->setFocus(Qt::OtherFocusReason);
            mView->MoveCursor(mintIndex);
        }
    }
    QStringList keyBindingsForAction(const QString& pstrName) const override
    {
        if (pstrName == pressAction()) {
            return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText),
                    QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText)};
        }
        if (pstrName == MarkAction()) {
            return {QKeySequence(Qt::Key_M).toString(QKeySequence::NativeText)};
        }
        return {};
    }

  private:
    void Press(MouseButton pButton)
    {
        if (isValid()) {
            mView->PressSquare(mintIndex, pButton);
        }
    }

    QPointer<BoardView> mView;
    int mintIndex;
};

// Where the board says what a press did: a notification, which a screen
// reader speaks as it appears, though the focus stays on the board.
class BoardNotice final : public QWidget {
  public:
    explicit BoardNotice(BoardView& pView) : QWidget(&pView)
    {
        setFixedSize(0, 0);
        hide();
    }
    const QString& Text() const { return mstrText; }
    void Say(const QString& pstrText)
    {
        mstrText = pstrText;
        hide();
        show();
    }

  private:
    QString mstrText;
};

class NoticeAccessible final : public QAccessibleWidget {
  public:
    explicit NoticeAccessible(BoardNotice* pNotice) : QAccessibleWidget(pNotice, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<BoardNotice*>(widget())->Text() : QString();
    }
};

// The board: a table of rows x columns, one cell per square.
class BoardTableAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit BoardTableAccessible(BoardView* pView) : QAccessibleWidget(pView, QAccessible::Table) {}
    ~BoardTableAccessible() override { ForgetCells(); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description) {
            const QString strSize = QStringLiteral("%1 filas por %2 columnas").arg(View()->Rows()).arg(View()->Cols());
            return mstrEnding.isEmpty() ? strSize : strSize + QStringLiteral(". ") + mstrEnding;
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return View()->Rows() * View()->Cols(); }
    QAccessibleInterface* child(int Index) const override
    {
        return Index >= 0 && Index < childCount() ? Square(Index + 1) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* pChild) const override
    {
        const auto* cell = const_cast<QAccessibleInterface*>(pChild)->tableCellInterface();
        if (cell == nullptr || pChild->parent() != this) {
            return -1;
        }
        return cell->rowIndex() * View()->Cols() + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const int Index = View()->SquareAt(View()->mapFromGlobal(QPoint(x, y)));
        return Index != 0 ? Square(Index) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        return View()->hasFocus() && View()->CursorIndex() != 0 ? Square(View()->CursorIndex()) : nullptr;
    }

    // The table
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int pintRow, int pintCol) const override
    {
        if (pintRow < 0 || pintCol < 0 || pintRow >= rowCount() || pintCol >= columnCount()) {
            return nullptr;
        }
        return Square(pintRow * View()->Cols() + pintCol + 1);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int pintCol) const override
    {
        return pintCol >= 0 && pintCol < columnCount() ? QStringLiteral("Columna %1").arg(pintCol + 1) : QString();
    }
    QString rowDescription(int pintRow) const override
    {
        return pintRow >= 0 && pintRow < rowCount() ? QStringLiteral("Fila %1").arg(pintRow + 1) : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return View()->Cols(); }
    int rowCount() const override { return View()->Rows(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int /*column*/) const override { return false; }
    bool isRowSelected(int /*row*/) const override { return false; }
    bool selectRow(int /*row*/) override { return false; }
    bool selectColumn(int /*column*/) override { return false; }
    bool unselectRow(int /*row*/) override { return false; }
    bool unselectColumn(int /*column*/) override { return false; }
    // The cells are forgotten by AnnounceNewBoard, before the reset is sent.
    void modelChange(QAccessibleTableModelChangeEvent* /*event*/) override {}

    void ForgetCells()
    {
        for (const QAccessible::Id id : std::as_const(mCells)) {
            QAccessible::deleteAccessibleInterface(id);
        }
        mCells.clear();
    }

    // How the game ended, once it has: the board's description keeps it
    // until the next board. Returns whether it changed.
    bool SetEnding(const QString& pstrEnding) { return std::exchange(mstrEnding, pstrEnding) != pstrEnding; }
    bool Ended() const { return !mstrEnding.isEmpty(); }

  private:
    BoardView* View() const { return static_cast<BoardView*>(widget()); }

    // Cells are made when asked for and kept, so that a screen reader sees the
    // same object for a square until the board is replaced.
    QAccessibleInterface* Square(int Index) const
    {
        const auto it = mCells.constFind(Index);
        if (it != mCells.constEnd()) {
            return QAccessible::accessibleInterface(it.value());
        }
        auto* cell = new SquareAccessible(View(), Index);
        mCells.insert(Index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    mutable QHash<int, QAccessible::Id> mCells;
    QString mstrEnding;
};

QAccessibleInterface* BoardFactory(const QString& /*classname*/, QObject* pObject)
{
    if (auto* view = dynamic_cast<BoardView*>(pObject)) {
        return new BoardTableAccessible(view);
    }
    if (auto* notice = dynamic_cast<BoardNotice*>(pObject)) {
        return new NoticeAccessible(notice);
    }
    return nullptr;
}

QString SquareState(const BoardCell& pCell)
{
    if (pCell.Covered) {
        if (pCell.IsFlagged()) {
            return QStringLiteral("bandera");
        }
        if (pCell.IsQuestionMarked()) {
            return QStringLiteral("interrogante");
        }
        return QStringLiteral("cubierta");
    }
    if (pCell.HasMine()) {
        return QStringLiteral("mina");
    }
    const QString strShown = pCell.ShowsNumber() ? QString::fromStdString(pCell.Count) : QStringLiteral("vacía");
    // The red face: a flag that stood on a square without a mine.
    if (pCell.SquarePicture == Picture::SquareRed) {
        return strShown + QStringLiteral(", bandera errónea");
    }
    return strShown;
}

void AnnounceCursor(BoardView& pView)
{
    if (!pView.hasFocus() || pView.CursorIndex() == 0) {
        return;
    }
    QAccessibleEvent event(&pView, QAccessible::Focus);
    event.setChild(pView.CursorIndex() - 1);
    QAccessible::updateAccessibility(&event);
}

BoardTableAccessible* Table(BoardView& pView)
{
    return dynamic_cast<BoardTableAccessible*>(QAccessible::queryAccessibleInterface(&pView));
}

void TellDescriptionChanged(BoardView& pView)
{
    QAccessibleEvent event(&pView, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

// How the game ended, in the words a screen reader says; empty while it runs.
QString EndingOf(const Game& pGame, bool pblnPressed)
{
    if (pGame.mblnGameWon()) {
        return QStringLiteral("Has ganado en %1").arg(QString::fromStdString(pGame.RecordTimeText()));
    }
    if (pGame.mblnGameOver()) {
        return pblnPressed ? QStringLiteral("Has descubierto una mina: has perdido")
                           : QStringLiteral("Se acabó el tiempo: has perdido");
    }
    return {};
}

void AnnounceSquaresChanged(BoardView& pView, BoardNotice& pNotice, const BoardView::SquaresChange& pChange)
{
    // The cursor's square is read again when it changed. A table model
    // change would name the other squares, but Qt's AT-SPI bridge drops it.
    const int Index = pView.CursorIndex();
    const QRect& cells = pChange.Cells;
    if (Index != 0 && cells.contains((Index - 1) % pView.Cols(), (Index - 1) / pView.Cols())) {
        QAccessibleEvent named(&pView, QAccessible::NameChanged);
        named.setChild(Index - 1);
        QAccessible::updateAccessibility(&named);
    }
    QAccessibleTableModelChangeEvent changed(&pView, QAccessibleTableModelChangeEvent::DataChanged);
    changed.setFirstRow(cells.top());
    changed.setFirstColumn(cells.left());
    changed.setLastRow(cells.bottom());
    changed.setLastColumn(cells.right());
    QAccessible::updateAccessibility(&changed);

    // So the notice says what the player would see at a glance: how many
    // squares a press opened, and how the game ended.
    BoardTableAccessible* table = Table(pView);
    if (table == nullptr) {
        return;
    }
    QStringList news;
    const QString strEnding = table->Ended() ? QString() : EndingOf(pView.game(), pChange.Pressed);
    const bool blnLost = !strEnding.isEmpty() && pView.game().mblnGameOver();
    if (pChange.Uncovered > 1 && !blnLost) {
        news << QStringLiteral("Se descubrieron %1 casillas").arg(pChange.Uncovered);
    }
    if (!strEnding.isEmpty()) {
        news << strEnding;
        table->SetEnding(strEnding);
        TellDescriptionChanged(pView);
    }
    if (!news.isEmpty()) {
        pNotice.Say(news.join(QStringLiteral(". ")));
    }
}

void AnnounceNewBoard(BoardView& pView)
{
    // The old cells go first, whether or not a screen reader listens now.
    if (BoardTableAccessible* table = Table(pView)) {
        table->ForgetCells();
        if (table->SetEnding({})) {
            TellDescriptionChanged(pView);
        }
    }
    QAccessibleTableModelChangeEvent reset(&pView, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}

} // namespace

void MakeBoardAccessible(BoardView& pView)
{
    static const bool blnInstalled = [] {
        QAccessible::installFactory(BoardFactory);
        return true;
    }();
    (void)blnInstalled;
    // Setting a name already asks for the accessible table: the factory comes first.
    pView.setAccessibleName(QStringLiteral("Tablero"));
    auto* notice = new BoardNotice(pView);
    pView.CursorMoved = [&pView] { AnnounceCursor(pView); };
    pView.SquaresChanged = [&pView, notice](const BoardView::SquaresChange& pChange) {
        AnnounceSquaresChanged(pView, *notice, pChange);
    };
    pView.BoardReplaced = [&pView] { AnnounceNewBoard(pView); };
}

QString SquareAccessibleName(const Game& pGame, int pintCols, int Index)
{
    return QStringLiteral("Fila %1, columna %2: %3")
        .arg((Index - 1) / pintCols + 1)
        .arg((Index - 1) % pintCols + 1)
        .arg(SquareState(pGame.Cell(Index)));
}
