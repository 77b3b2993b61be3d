#include "ui/main/BoardView.h"

#include "core/BoardCell.h"
#include "core/Game.h"
#include "ui/common/Fonts.h"
#include "ui/common/PictureSet.h"
#include "ui/common/Twips.h"
#include "ui/main/BoardGeometry.h"
#include "ui/main/NumberShades.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScrollArea>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace BoardGeometry;

namespace {

constexpr int kDesignedSide = Twips(kSquareWidth); // 32 px
constexpr double kNumberPointSize = 12;

} // namespace

BoardView::BoardView(const Game& pGame, QWidget* pParent) : QWidget(pParent), mGame(pGame)
{
    // The squares' numbers, bold, at the size of a designed square.
    mNumberFont = DesignFont(kNumberPointSize, true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The board is the window's only element for the keyboard: it takes the
    // focus at start, on a click and on Tab.
    setFocusPolicy(Qt::StrongFocus);
}

void BoardView::PutInScrollArea(QScrollArea& pArea)
{
    pArea.setWidget(this);
    mScrollArea = &pArea;
}

void BoardView::SetBoardSize(int pintRows, int pintCols, int pintSide)
{
    // A new board of the same size repaints, with Refresh, only the squares
    // that look different; squares of another size repaint the whole board.
    const bool blnSameSize = pintRows == mintRows && pintCols == mintCols && pintSide == mintSide;
    mintRows = pintRows;
    mintCols = pintCols;
    mintSide = pintSide;
    // The numbers shrink with their squares.
    mNumberFont.setPointSizeF(kNumberPointSize * mintSide / kDesignedSide);
    const int intWidth = pintCols > 0 ? pintCols * Pitch() - 2 : 0;
    const int intHeight = pintRows > 0 ? pintRows * Pitch() - 2 : 0;
    setFixedSize(intWidth, intHeight);
    if (!blnSameSize) {
        mLooks.assign(static_cast<std::size_t>(std::max(0, pintRows * pintCols)) + 1, Look{});
        for (int i = 1; i <= pintRows * pintCols && i <= mGame.SquareCount(); ++i) {
            mLooks[static_cast<std::size_t>(i)] = LookOf(i);
        }
        update();
    }
    // The cursor stays where it was, pulled in to a smaller board's edge.
    mintCursorRow = std::clamp(mintCursorRow, 0, std::max(0, pintRows - 1));
    mintCursorCol = std::clamp(mintCursorCol, 0, std::max(0, pintCols - 1));
    if (BoardReplaced) {
        BoardReplaced();
    }
    TellCursorMoved();
}

BoardView::Look BoardView::LookOf(int Index) const
{
    const BoardCell& cell = mGame.Cell(Index);
    Look look;
    look.Covered = cell.Covered;
    look.CoverPicture = cell.CoverPicture;
    // A cover hides the face and the number beneath it.
    if (cell.Covered) {
        return look;
    }
    look.SquarePicture = cell.SquarePicture;
    if (cell.ShowsNumber()) {
        look.Number = cell.Count;
        look.NumberColour = cell.NumberColour;
    }
    return look;
}

void BoardView::Refresh()
{
    if (mGame.SquareCount() != mintRows * mintCols) {
        return;
    }
    // The rules change a few squares at a time; comparing what each square
    // showed finds them without the rules having to say which. Each takes
    // the gaps right of and below it, so that a flood's squares join into a
    // few rectangles, which paint faster than hundreds of small ones.
    QRegion changed;
    SquaresChange news; // the same, for a screen reader
    news.Pressed = mblnPressing;
    for (int i = 1; i <= mintRows * mintCols; ++i) {
        Look look = LookOf(i);
        Look& drawn = mLooks[static_cast<std::size_t>(i)];
        if (!(look == drawn)) {
            news.Uncovered += drawn.Covered && !look.Covered ? 1 : 0;
            drawn = std::move(look);
            changed += QRect(SquareRect(i).topLeft(), QSize(Pitch(), Pitch()));
            news.Cells |= QRect((i - 1) % mintCols, (i - 1) / mintCols, 1, 1);
        }
    }
    if (!changed.isEmpty()) {
        mblnChanged = true;
        update(changed & rect());
        if (SquaresChanged) {
            SquaresChanged(news);
        }
    }
}

int BoardView::CursorIndex() const
{
    if (mintRows <= 0 || mintCols <= 0) {
        return 0;
    }
    return mintCursorRow * mintCols + mintCursorCol + 1;
}

void BoardView::MoveCursor(int Index)
{
    if (Index < 1 || Index > mintRows * mintCols) {
        return;
    }
    MoveCursorTo((Index - 1) / mintCols, (Index - 1) % mintCols);
}

bool BoardView::MoveCursorTo(int pintRow, int pintCol)
{
    if (mintRows <= 0 || mintCols <= 0) {
        return false;
    }
    const int intRow = std::clamp(pintRow, 0, mintRows - 1);
    const int intCol = std::clamp(pintCol, 0, mintCols - 1);
    if (intRow == mintCursorRow && intCol == mintCursorCol) {
        return false;
    }
    // Only the square the cursor leaves and the one it reaches change.
    update(SquareRect(CursorIndex()));
    mintCursorRow = intRow;
    mintCursorCol = intCol;
    const QRect square = SquareRect(CursorIndex());
    update(square);
    // On a board that scrolls, the keys bring the cursor's square into view.
    if (mScrollArea != nullptr) {
        mScrollArea->ensureVisible(square.center().x(), square.center().y(), square.width() / 2 + 2,
                                   square.height() / 2 + 2);
    }
    TellCursorMoved();
    return true;
}

void BoardView::ShowCursorRing(bool pblnShown)
{
    if (std::exchange(mblnRingShown, pblnShown) != pblnShown && CursorIndex() != 0) {
        update(SquareRect(CursorIndex()));
    }
}

void BoardView::TellCursorMoved() const
{
    if (CursorMoved) {
        CursorMoved();
    }
}

int BoardView::SquareAt(QPoint pPoint) const
{
    if (pPoint.x() < 0 || pPoint.y() < 0) {
        return 0;
    }
    const int intCol = pPoint.x() / Pitch();
    const int intRow = pPoint.y() / Pitch();
    // The 2-px gaps between squares belong to no element.
    if (intCol >= mintCols || intRow >= mintRows || pPoint.x() % Pitch() >= mintSide ||
        pPoint.y() % Pitch() >= mintSide) {
        return 0;
    }
    return intRow * mintCols + intCol + 1;
}

QRect BoardView::SquareRect(int Index) const
{
    const int intRow = (Index - 1) / mintCols;
    const int intCol = (Index - 1) % mintCols;
    return {intCol * Pitch(), intRow * Pitch(), mintSide, mintSide};
}

QRectF BoardView::NumberRect(int Index) const
{
    const QRect square = SquareRect(Index);
    const double dblScale = static_cast<double>(mintSide) / kDesignedSide;
    return {static_cast<double>(square.left()), square.top() + TwipsF(kNumberOffset) * dblScale,
            static_cast<double>(mintSide), TwipsF(kNumberHeight) * dblScale};
}

bool BoardView::CursorShown() const
{
    // Shown while keys reach the board, or would once its window is active.
    return mblnRingShown && CursorIndex() != 0 && window()->focusWidget() == this;
}

void BoardView::DrawCursor(QPainter& pPainter) const
{
    // Two rings on the square's face, dark outside and light inside, so the
    // cursor shows on a grey face as on a mine. They keep clear of the
    // square's outer band, where a cover's raised rim or an open square's
    // margin tells the player whether it is still covered. Sizes are the
    // designed square's, scaled with it to whole pixels.
    const double dblScale = static_cast<double>(mintSide) / kDesignedSide;
    const int intInset = static_cast<int>(std::lround(4 * dblScale));
    const int intWidth = std::max(1, static_cast<int>(std::lround(2 * dblScale)));
    const QRect outer = SquareRect(CursorIndex()).adjusted(intInset, intInset, -intInset, -intInset);
    const QRect inner = outer.adjusted(intWidth, intWidth, -intWidth, -intWidth);
    const auto Ring = [&pPainter, intWidth](const QRect& pOuter, const QColor& pColour) {
        QPainterPath ring;
        ring.addRect(pOuter);
        ring.addRect(pOuter.adjusted(intWidth, intWidth, -intWidth, -intWidth));
        pPainter.fillPath(ring, pColour);
    };
    Ring(outer, QColor(0, 0, 0));
    Ring(inner, QColor(255, 255, 255));
}

void BoardView::paintEvent(QPaintEvent* pEvent)
{
    if (mintCols <= 0 || mGame.SquareCount() != mintRows * mintCols) {
        return;
    }
    QPainter painter(this);
    painter.setFont(mNumberFont);
    const qreal dblRatio = devicePixelRatioF();
    const QRect exposed = pEvent->rect();
    const int intFirstRow = std::max(0, exposed.top() / Pitch());
    const int intLastRow = std::min(mintRows - 1, exposed.bottom() / Pitch());
    const int intFirstCol = std::max(0, exposed.left() / Pitch());
    const int intLastCol = std::min(mintCols - 1, exposed.right() / Pitch());
    for (int r = intFirstRow; r <= intLastRow; ++r) {
        for (int c = intFirstCol; c <= intLastCol; ++c) {
            const int i = r * mintCols + c + 1;
            const BoardCell& cell = mGame.Cell(i);
            const QRect square = SquareRect(i);
            // Face, number, cover: the cover hides the other two while it is there.
            if (cell.Covered) {
                painter.drawPixmap(square.topLeft(), PicturePixmap(cell.CoverPicture, dblRatio, mintSide));
                continue;
            }
            painter.drawPixmap(square.topLeft(), PicturePixmap(cell.SquarePicture, dblRatio, mintSide));
            if (cell.ShowsNumber()) {
                painter.setPen(NumberShade(cell.NumberColour));
                painter.drawText(NumberRect(i), Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(cell.Count));
            }
        }
    }
    if (CursorShown() && exposed.intersects(SquareRect(CursorIndex()))) {
        DrawCursor(painter);
    }
}

void BoardView::mousePressEvent(QMouseEvent* pEvent)
{
    const int intIndex = SquareAt(pEvent->position().toPoint());
    if (intIndex == 0) {
        return;
    }
    MouseButton button = MouseButton::Left;
    switch (pEvent->button()) {
    case Qt::LeftButton:
        button = MouseButton::Left;
        break;
    case Qt::RightButton:
        button = MouseButton::Right;
        break;
    case Qt::MiddleButton:
        button = MouseButton::Middle;
        break;
    default:
        return;
    }
    ShowCursorRing(false);
    PressSquare(intIndex, button);
}

void BoardView::PressSquare(int Index, MouseButton Button)
{
    if (Index < 1 || Index > mintRows * mintCols) {
        return;
    }
    MoveCursor(Index);
    // Only a covered square has a cover to take the press.
    if (!mGame.Cell(Index).Covered || !CoverPressed) {
        return;
    }
    const bool blnOuter = std::exchange(mblnPressing, true);
    CoverPressed(Index, Button);
    mblnPressing = blnOuter;
}

void BoardView::keyPressEvent(QKeyEvent* pEvent)
{
    const Qt::KeyboardModifiers modifiers = pEvent->modifiers() & ~Qt::KeypadModifier;
    const bool blnCtrl = modifiers == Qt::ControlModifier;
    const int intKey = pEvent->key();
    const int intIndex = CursorIndex();
    // Ctrl goes only with Home and End; other combinations are the menus' shortcuts.
    const bool blnOurs = modifiers == Qt::NoModifier || (blnCtrl && (intKey == Qt::Key_Home || intKey == Qt::Key_End));
    if (intIndex == 0 || !blnOurs) {
        QWidget::keyPressEvent(pEvent);
        return;
    }
    bool blnMoved = true;
    switch (intKey) {
    case Qt::Key_Left:
        blnMoved = MoveCursorTo(mintCursorRow, mintCursorCol - 1);
        break;
    case Qt::Key_Right:
        blnMoved = MoveCursorTo(mintCursorRow, mintCursorCol + 1);
        break;
    case Qt::Key_Up:
        blnMoved = MoveCursorTo(mintCursorRow - 1, mintCursorCol);
        break;
    case Qt::Key_Down:
        blnMoved = MoveCursorTo(mintCursorRow + 1, mintCursorCol);
        break;
    case Qt::Key_Home:
        blnMoved = MoveCursorTo(blnCtrl ? 0 : mintCursorRow, 0);
        break;
    case Qt::Key_End:
        blnMoved = MoveCursorTo(blnCtrl ? mintRows - 1 : mintCursorRow, mintCols - 1);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_M:
        mblnChanged = false;
        PressSquare(intIndex, intKey == Qt::Key_M ? MouseButton::Right : MouseButton::Left);
        if (!mblnChanged && KeyHadNoEffect) {
            KeyHadNoEffect(NoEffect::Press);
        }
        break;
    default:
        QWidget::keyPressEvent(pEvent);
        return;
    }
    if (!blnMoved && KeyHadNoEffect) {
        KeyHadNoEffect(NoEffect::Edge);
    }
    ShowCursorRing(true);
    pEvent->accept();
}

// Not QWidget's own focus handlers: they repaint the whole board, where
// only the cursor's square shows or hides the cursor.
void BoardView::focusInEvent(QFocusEvent* /*pEvent*/)
{
    if (CursorIndex() != 0) {
        update(SquareRect(CursorIndex()));
    }
    // Qt tells a screen reader that the board took the focus after this
    // handler: the cursor's square, told once that is done, keeps it.
    const auto tell = [this] {
        if (!mblnWindowComing) {
            TellCursorMoved();
        }
    };
    QMetaObject::invokeMethod(this, tell, Qt::QueuedConnection);
}

void BoardView::focusOutEvent(QFocusEvent* /*pEvent*/)
{
    if (CursorIndex() != 0) {
        update(SquareRect(CursorIndex()));
    }
}
