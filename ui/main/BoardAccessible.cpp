#include "ui/main/BoardAccessible.h"

#include "core/Game.h"
#include "ui/main/BoardNotice.h"
#include "ui/main/BoardTableAccessible.h"
#include "ui/main/BoardTexts.h"
#include "ui/main/BoardView.h"

#include <QAccessible>
#include <QStringList>

#include <utility>

namespace {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// Qt 6.8's bridge passes a focused cell's new name on in a form Orca 48
// speaks: the notice leaves the pressed square's new state to it, which
// would otherwise be said twice. So with the board's new description, which
// Orca 48 speaks while the focus is on the board: it holds the ending.
constexpr bool kCellNameSpoken = true;
#else
// Orca 43 speaks neither a focused cell's new name nor the board's new
// description from Qt 6.4: the notice says both.
constexpr bool kCellNameSpoken = false;
#endif

QAccessibleInterface* BoardFactory(const QString& /*classname*/, QObject* pObject)
{
    if (auto* view = dynamic_cast<BoardView*>(pObject)) {
        return new BoardTableAccessible(view);
    }
    return nullptr;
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

void AnnounceSquaresChanged(BoardView& pView, BoardNotice& pNotice, const BoardView::SquaresChange& pChange)
{
    // The cursor's square is read again when it changed. A table model
    // change would name the other squares, but Qt's AT-SPI bridge drops it.
    const int Index = pView.CursorIndex();
    const QRect& cells = pChange.Cells;
    const bool blnCursorChanged = Index != 0 && cells.contains((Index - 1) % pView.Cols(), (Index - 1) / pView.Cols());
    if (blnCursorChanged) {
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

    // So the notice says what the player would see at a glance: what the
    // pressed square shows now, how many squares a press opened, and how the
    // game ended.
    BoardTableAccessible* table = Table(pView);
    if (table == nullptr) {
        return;
    }
    const Game& game = pView.game();
    const QString strEnding = table->Ended() ? QString() : BoardTexts::Ending(game, pChange.Pressed);
    if (!strEnding.isEmpty()) {
        table->SetEnding(strEnding);
    }
    // A loss is said by its ending alone, which says that the square was a
    // mine and that the game is over: the player needs no more, and nothing
    // twice. Orca 48 reads the square's new name first, as for every press.
    const bool blnEndingSpoken = kCellNameSpoken && pView.hasFocus();
    QStringList news;
    if (!strEnding.isEmpty() && game.mblnGameOver()) {
        if (!blnEndingSpoken) {
            news << strEnding;
        }
    } else {
        if (pChange.Pressed && blnCursorChanged && !kCellNameSpoken) {
            news << BoardTexts::SquareState(game.Cell(Index));
        }
        if (pChange.Pressed && pChange.Uncovered > 1) {
            news << BoardTexts::Uncovered(pChange.Uncovered);
        }
        if (!strEnding.isEmpty() && !blnEndingSpoken) {
            news << strEnding;
        }
    }
    QString strNotice;
    for (const QString& strNews : std::as_const(news)) {
        strNotice = strNotice.isEmpty() ? strNews : BoardTexts::TwoSentences(strNotice, strNews);
    }
    if (!strNotice.isEmpty()) {
        pNotice.Say(strNotice);
    }
    // After the notice, whose news come first: the ending closes them.
    if (!strEnding.isEmpty()) {
        TellDescriptionChanged(pView);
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
    pView.setAccessibleName(BoardTexts::BoardName());
    auto* notice = new BoardNotice(pView);
    pView.CursorMoved = [&pView] { AnnounceCursor(pView); };
    pView.SquaresChanged = [&pView, notice](const BoardView::SquaresChange& pChange) {
        AnnounceSquaresChanged(pView, *notice, pChange);
    };
    pView.BoardReplaced = [&pView] { AnnounceNewBoard(pView); };
    pView.KeyHadNoEffect = [notice](BoardView::NoEffect pWhat) {
        notice->Say(pWhat == BoardView::NoEffect::Edge ? BoardTexts::Edge() : BoardTexts::NothingDone());
    };
}

void SayOnBoard(BoardView& pView, const QString& pstrText)
{
    if (auto* notice = pView.findChild<BoardNotice*>(QString(), Qt::FindDirectChildrenOnly)) {
        notice->Say(pstrText);
    }
}
