#include "tests/support/Fakes.h"
#include "ui/common/PictureSet.h"
#include "ui/main/BoardView.h"
#include "ui/main/NumberShades.h"

#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

double Linear(int pintChannel)
{
    const double c = pintChannel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance, as contrast ratios are reckoned on screens.
double Luminance(QRgb pColour)
{
    return 0.2126 * Linear(qRed(pColour)) + 0.7152 * Linear(qGreen(pColour)) + 0.0722 * Linear(qBlue(pColour));
}

double Contrast(QRgb pA, QRgb pB)
{
    const double a = Luminance(pA) + 0.05;
    const double b = Luminance(pB) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

// A 3 x 3 board whose centre square counts k mines around it.
Table CentreCounting(int k)
{
    const int kNeighbours[] = {1, 2, 3, 4, 6, 7, 8, 9};
    Table table(std::vector<int>(kNeighbours, kNeighbours + k));
    table.Build(3, 3);
    return table;
}

// Every face pixel behind a number's box: inside the uncovered square's
// 1-px border, from the box's top to its bottom, as the artwork holds them.
std::vector<QRgb> FacePixelsBehindNumbers(Picture pFace, qreal pdblRatio)
{
    const QImage image = PicturePixmap(pFace, pdblRatio).toImage().convertToFormat(QImage::Format_ARGB32);
    const int s = static_cast<int>(pdblRatio);
    // The number's box runs 6.5 to 25.5 px down the square; the face lies
    // inside the border at 4 and 27 px.
    std::vector<QRgb> pixels;
    for (int y = 6 * s; y < 26 * s; ++y) {
        for (int x = 5 * s; x < 27 * s; ++x) {
            if (qAlpha(image.pixel(x, y)) == 255) {
                pixels.push_back(image.pixel(x, y));
            }
        }
    }
    return pixels;
}

} // namespace

TEST(NumberShades, EveryNumberStandsOutThreeToOneOnTheUncoveredFaces)
{
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        const Table table = CentreCounting(k);
        const BoardCell& cell = table.game->Cell(5);
        ASSERT_EQ(cell.Count, std::to_string(k));
        const QColor shade = NumberShade(cell.NumberColour);
        for (const Picture face : {Picture::Square, Picture::SquareRed}) {
            for (const qreal ratio : {1.0, 2.0}) {
                const std::vector<QRgb> pixels = FacePixelsBehindNumbers(face, ratio);
                ASSERT_GT(pixels.size(), 300U);
                double dblWorst = 21;
                for (const QRgb p : pixels) {
                    dblWorst = std::min(dblWorst, Contrast(shade.rgb(), p));
                }
                EXPECT_GE(dblWorst, 3.0) << "face " << static_cast<int>(face) << " at " << ratio << "x";
            }
        }
        // The designed hue stays; 6 to 8 take the light window's black text.
        if (cell.NumberColour.System) {
            EXPECT_EQ(shade, QColor(0, 0, 0));
        } else {
            EXPECT_EQ(shade.hue(), QColor(cell.NumberColour.R, cell.NumberColour.G, cell.NumberColour.B).hue());
        }
    }
}

TEST(NumberShades, ADarkPaletteChangesNoNumber)
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
    for (const int k : {2, 3, 6}) {
        SCOPED_TRACE(k);
        Table table = CentreCounting(k);
        table.Left(5);
        ASSERT_FALSE(table.game->Cell(5).Covered);
        BoardView view(*table.game);
        view.setPalette(dark);
        view.SetBoardSize(3, 3);
        const QImage image = view.grab(view.SquareRect(5)).toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb shade = NumberShade(table.game->Cell(5).NumberColour).rgb();
        int intInShade = 0;
        int intInTextColour = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                intInShade += image.pixel(x, y) == shade ? 1 : 0;
                intInTextColour += image.pixel(x, y) == dark.color(QPalette::WindowText).rgb() ? 1 : 0;
            }
        }
        EXPECT_GT(intInShade, 10);
        EXPECT_EQ(intInTextColour, 0);
    }
}
