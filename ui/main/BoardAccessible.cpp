#include "ui/main/BoardAccessible.h"

#include "core/Game.h"
#include "ui/main/BoardNotice.h"
#include "ui/main/BoardTableAccessible.h"
#include "ui/main/BoardTexts.h"
#include "ui/main/BoardView.h"

#include <QAccessible>

#include <memory>

namespace {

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
    const QString strEnding = table->Ended() ? QString() : BoardTexts::Ending(pView.game(), pChange.Pressed);
    const bool blnLost = !strEnding.isEmpty() && pView.game().mblnGameOver();
    const QString strOpened = pChange.Uncovered > 1 && !blnLost ? BoardTexts::Uncovered(pChange.Uncovered) : QString();
    if (!strEnding.isEmpty()) {
        table->SetEnding(strEnding);
        TellDescriptionChanged(pView);
    }
    if (strOpened.isEmpty() != strEnding.isEmpty()) {
        pNotice.Say(strOpened.isEmpty() ? strEnding : strOpened);
    } else if (!strOpened.isEmpty()) {
        pNotice.Say(BoardTexts::TwoSentences(strOpened, strEnding));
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
    auto notice = std::make_shared<BoardNotice>(pView);
    pView.CursorMoved = [&pView] { AnnounceCursor(pView); };
    pView.SquaresChanged = [&pView, notice](const BoardView::SquaresChange& pChange) {
        AnnounceSquaresChanged(pView, *notice, pChange);
    };
    pView.BoardReplaced = [&pView] { AnnounceNewBoard(pView); };
}
