#pragma once

#include "core/BoardCell.h"

#include <QPixmap>

// The game's pictures, from the PNG files built into the program; the
// double-size version where the screen has twice the pixels.
const QPixmap& PicturePixmap(Picture pPicture, qreal pdblDevicePixelRatio);

// A picture of the set by file name ("mail", "dialog_clock"...), same rule.
QPixmap LoadPicture(const QString& pstrName, qreal pdblDevicePixelRatio);
