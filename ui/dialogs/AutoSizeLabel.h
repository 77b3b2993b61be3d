#pragma once

#include "ui/common/Twips.h"

#include <QLabel>

// A text label that takes its size from its text, at a designed place.
inline void PlaceAutoSizeLabel(QLabel& pLabel, int pintLeftTwips, int pintTopTwips)
{
    pLabel.adjustSize();
    pLabel.move(Twips(pintLeftTwips), Twips(pintTopTwips));
}
