#pragma once

#include <QRect>

// Every window is designed in twips, 15 to a pixel. A length in twips becomes
// the nearest whole pixel; 15 being odd, no whole number of twips falls
// halfway, so the direction of a tie never matters.
inline constexpr int kTwipsPerPixel = 15;

constexpr int Twips(int pintTwips)
{
    // Integer division truncates towards zero: push by half a pixel away from it.
    const int intHalf = kTwipsPerPixel / 2;
    return (pintTwips >= 0 ? pintTwips + intHalf : pintTwips - intHalf) / kTwipsPerPixel;
}

// The same rule for a whole rectangle: left, top, width, height.
constexpr QRect Twips(int pintLeft, int pintTop, int pintWidth, int pintHeight)
{
    return {Twips(pintLeft), Twips(pintTop), Twips(pintWidth), Twips(pintHeight)};
}

// Text is painted at fractions of a pixel, so where it is placed the length
// stays exact instead of being rounded.
constexpr double TwipsF(double pdblTwips)
{
    return pdblTwips / kTwipsPerPixel;
}
