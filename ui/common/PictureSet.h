#pragma once

#include "core/BoardCell.h"

#include <QPixmap>

// The game's pictures, from the PNG files built into the program, pintSide
// logical pixels square: the drawn 32 x 32 or 64 x 64 artwork where the
// screen's pixels match it, otherwise the 64 x 64 one smoothly scaled.
const QPixmap& PicturePixmap(Picture pPicture, qreal pdblDevicePixelRatio, int pintSide = 32);

// A picture of the set by file name ("mail", "dialog_clock"...), same rule.
QPixmap LoadPicture(const QString& pstrName, qreal pdblDevicePixelRatio);
