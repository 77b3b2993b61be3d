#pragma once

#include "core/BoardCell.h"

#include <QColor>
#include <QPalette>

// A colour of the rules as Qt paints it: the palette's text colour, or the fixed one.
inline QColor ToQColor(const Colour& pColour, const QPalette& pPalette)
{
    return pColour.System ? pPalette.color(QPalette::WindowText) : QColor(pColour.R, pColour.G, pColour.B);
}
