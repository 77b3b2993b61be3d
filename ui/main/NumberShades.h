#pragma once

#include "core/BoardCell.h"

#include <QColor>

// The colour a square's number is drawn in, for the colour the rules gave it.
// The faces are fixed artwork, so the shade never follows the desktop palette.
QColor NumberShade(const Colour& pDesigned);
