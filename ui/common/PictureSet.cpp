#include "ui/common/PictureSet.h"

#include <QImage>

#include <cmath>
#include <map>
#include <utility>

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

const QPixmap& PicturePixmap(Picture pPicture, qreal pdblDevicePixelRatio, int pintSide)
{
    // Made once per size; the board paints hundreds of squares a frame.
    static std::map<std::pair<Picture, int>, QPixmap> pixmaps;
    const int intDevice = static_cast<int>(std::lround(pintSide * pdblDevicePixelRatio));
    QPixmap& pixmap = pixmaps[{pPicture, intDevice}];
    if (!pixmap.isNull()) {
        return pixmap;
    }
    const QString strName = QString::fromLatin1(FileName(pPicture));
    if (intDevice == 32 || intDevice == 64) {
        // One of the drawn sizes, pixel for pixel.
        pixmap = LoadPicture(strName, intDevice / 32.0);
        pixmap.setDevicePixelRatio(intDevice / static_cast<qreal>(pintSide));
    } else {
        // Any other size comes from the larger artwork, so that it stays sharp.
        const QImage image = LoadPicture(strName, 2.0)
                                 .toImage()
                                 .scaled(intDevice, intDevice, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        pixmap = QPixmap::fromImage(image);
        pixmap.setDevicePixelRatio(intDevice / static_cast<qreal>(pintSide));
    }
    return pixmap;
}
