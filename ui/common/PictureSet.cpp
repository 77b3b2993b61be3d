#include "ui/common/PictureSet.h"

#include <array>
#include <cstddef>

namespace {

const char* FileName(Picture pPicture)
{
    switch (pPicture) {
    case Picture::Cover:
        return "cover";
    case Picture::CoverFlag:
        return "cover_flag";
    case Picture::CoverQuestion:
        return "cover_question";
    case Picture::Square:
        return "square";
    case Picture::Mine:
        return "mine";
    case Picture::SquareRed:
        return "square_red";
    }
    return "cover";
}

// Picture's values run from 0 to its last one.
constexpr std::size_t kPictureCount = static_cast<std::size_t>(Picture::SquareRed) + 1;

} // namespace

QPixmap LoadPicture(const QString& pstrName, qreal pdblDevicePixelRatio)
{
    const bool blnDouble = pdblDevicePixelRatio > 1.0;
    QPixmap pixmap(QStringLiteral(":/assets/%1%2.png").arg(pstrName, blnDouble ? QStringLiteral("@2x") : QString()));
    if (blnDouble) {
        pixmap.setDevicePixelRatio(2.0);
    }
    return pixmap;
}

const QPixmap& PicturePixmap(Picture pPicture, qreal pdblDevicePixelRatio)
{
    // Loaded once per size; the board paints hundreds of squares a frame.
    static std::array<std::array<QPixmap, kPictureCount>, 2> pixmaps;
    const std::size_t intSize = pdblDevicePixelRatio > 1.0 ? 1 : 0;
    QPixmap& pixmap = pixmaps[intSize][static_cast<std::size_t>(pPicture)];
    if (pixmap.isNull()) {
        pixmap = LoadPicture(QString::fromLatin1(FileName(pPicture)), pdblDevicePixelRatio);
    }
    return pixmap;
}
