#include "ui/main/NumberShades.h"

#include <array>
#include <utility>

namespace {

// Each designed colour and the shade it is drawn in. A shade keeps its hue
// and is dark enough for 3:1 contrast against the darkest face pixel behind
// a number (about #b2b2b2 at the bottom of the uncovered square, similar on
// its red version).
const std::array<std::pair<Colour, QColor>, 6> kShades = {{
    {Colour::Rgb(0, 0, 255), QColor(0, 0, 255)}, // 1 blue: 4.0:1 as designed
    {Colour::Rgb(0, 255, 0), QColor(0, 100, 0)}, // 2 green: 1.5:1 designed
    {Colour::Rgb(255, 0, 0), QColor(180, 0, 0)}, // 3 red: 1.9:1 designed
    {Colour::Rgb(0, 0, 128), QColor(0, 0, 128)}, // 4 dark blue: 7.5:1 as designed
    {Colour::Rgb(128, 0, 0), QColor(128, 0, 0)}, // 5 dark red: 5.2:1 as designed
    // 6, 7 and 8 keep a number label's first colour, the normal text colour
    // of the window as designed: black, whatever a dark desktop theme says.
    {Colour::WindowText(), QColor(0, 0, 0)},
}};

} // namespace

QColor NumberShade(const Colour& pDesigned)
{
    for (const auto& [designed, shade] : kShades) {
        if (designed == pDesigned) {
            return shade;
        }
    }
    return {pDesigned.R, pDesigned.G, pDesigned.B};
}
