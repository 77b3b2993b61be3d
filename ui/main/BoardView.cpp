#include "ui/main/BoardView.h"

#include "core/BoardCell.h"
#include "core/Game.h"
#include "ui/common/Colour.h"
#include "ui/common/Fonts.h"
#include "ui/common/PictureSet.h"
#include "ui/common/Twips.h"
#include "ui/main/BoardGeometry.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

using namespace BoardGeometry;

namespace {

constexpr int kPitch = Twips(kSquareWidth + kGap); // 34 px
constexpr int kSide = Twips(kSquareWidth);         // 32 px

} // namespace

BoardView::BoardView(const Game& pGame, QWidget* pParent) : QWidget(pParent), mGame(pGame)
{
    // The number labels' template: "Arial" 12 pt bold, centred.
    mNumberFont = DesignFont(12, true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void BoardView::SetBoardSize(int pintRows, int pintCols)
{
    mintRows = pintRows;
    mintCols = pintCols;
    const int intWidth = pintCols > 0 ? pintCols * kPitch - (kPitch - kSide) : 0;
    const int intHeight = pintRows > 0 ? pintRows * kPitch - (kPitch - kSide) : 0;
    setFixedSize(intWidth, intHeight);
    update();
}

int BoardView::SquareAt(QPoint pPoint) const
{
    if (pPoint.x() < 0 || pPoint.y() < 0) {
        return 0;
    }
    const int intCol = pPoint.x() / kPitch;
    const int intRow = pPoint.y() / kPitch;
    // The 2-px gaps between squares belong to no element.
    if (intCol >= mintCols || intRow >= mintRows || pPoint.x() % kPitch >= kSide || pPoint.y() % kPitch >= kSide) {
        return 0;
    }
    return intRow * mintCols + intCol + 1;
}

QRect BoardView::SquareRect(int Index) const
{
    const int intRow = (Index - 1) / mintCols;
    const int intCol = (Index - 1) % mintCols;
    return {intCol * kPitch, intRow * kPitch, kSide, kSide};
}

QRectF BoardView::NumberRect(int Index) const
{
    const QRect square = SquareRect(Index);
    return {static_cast<double>(square.left()), square.top() + TwipsF(kNumberOffset), static_cast<double>(kSide),
            TwipsF(kNumberHeight)};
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
    const int intFirstRow = std::max(0, exposed.top() / kPitch);
    const int intLastRow = std::min(mintRows - 1, exposed.bottom() / kPitch);
    const int intFirstCol = std::max(0, exposed.left() / kPitch);
    const int intLastCol = std::min(mintCols - 1, exposed.right() / kPitch);
    for (int r = intFirstRow; r <= intLastRow; ++r) {
        for (int c = intFirstCol; c <= intLastCol; ++c) {
            const int i = r * mintCols + c + 1;
            const BoardCell& cell = mGame.Cell(i);
            const QRect square = SquareRect(i);
            // Face, number, cover: the cover hides the other two while it is there.
            if (cell.Covered) {
                painter.drawPixmap(square.topLeft(), PicturePixmap(cell.CoverPicture, dblRatio));
                continue;
            }
            painter.drawPixmap(square.topLeft(), PicturePixmap(cell.SquarePicture, dblRatio));
            if (mGame.NumberShown(i)) {
                painter.setPen(ToQColor(cell.NumberColour, palette()));
                painter.drawText(NumberRect(i), Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(cell.Count));
            }
        }
    }
}

void BoardView::mousePressEvent(QMouseEvent* pEvent)
{
    const int intIndex = SquareAt(pEvent->position().toPoint());
    // Only a covered square has a cover to take the press.
    if (intIndex == 0 || !mGame.Cell(intIndex).Covered || !CoverPressed) {
        return;
    }
    int intButton = 0;
    switch (pEvent->button()) {
    case Qt::LeftButton:
        intButton = 1;
        break;
    case Qt::RightButton:
        intButton = 2;
        break;
    case Qt::MiddleButton:
        intButton = 4;
        break;
    default:
        return;
    }
    CoverPressed(intIndex, intButton);
}
