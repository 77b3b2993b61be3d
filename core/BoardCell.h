#pragma once

#include <cstdint>
#include <string>

// The pictures an element can show. The board never draws: an element only
// takes the picture another element holds.
enum class Picture : std::uint8_t {
    Cover,         // covered square, no mark
    CoverFlag,     // covered square with a flag
    CoverQuestion, // covered square with a question mark
    Square,        // uncovered square
    Mine,          // a mine
    SquareRed,     // uncovered square under a wrong flag
};

// The holders the rules copy pictures from.
constexpr Picture imgPics[4] = {Picture::CoverFlag, Picture::CoverQuestion, Picture::Square, Picture::SquareRed};
constexpr Picture imgCoverTemplate = Picture::Cover;  // picture of imgCover(0)
constexpr Picture imgSquaresTemplate = Picture::Mine; // picture of imgSquares(0)

// A text colour: the desktop's normal text colour, or a fixed one.
struct Colour {
    bool System = true;
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;

    static constexpr Colour WindowText() { return {}; }
    static constexpr Colour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {false, r, g, b}; }
    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

constexpr Colour kRed = Colour::Rgb(255, 0, 0);

// The mouse buttons a press reports, numbered as the rules compare them.
enum class MouseButton : std::uint8_t { Left = 1, Right = 2, Middle = 4 };

// One square of the board with the values its three elements carry: the face
// imgSquares(i), the number label lblNumbers(i) and the cover imgCover(i).
// The rules keep the codes as the short texts they compare exactly.
struct BoardCell {
    std::string Kind = "E";  // tag of imgSquares(i): "E" no mine, "M" mine
    std::string Count;       // caption of lblNumbers(i): "", "1".."8" or "-1"
    std::string Position;    // tag of lblNumbers(i): edge letter and row, «[01»
    std::string Mark = "-1"; // tag of imgCover(i): "-1" none, "0" flag, "1" question
    bool Covered = true;     // visibility of imgCover(i)
    Picture SquarePicture = imgPics[2];
    Picture CoverPicture = imgCoverTemplate;
    Colour NumberColour = Colour::WindowText();

    // How the square looks, for readers that should not know the codes.
    bool IsFlagged() const { return Mark == "0"; }
    bool IsQuestionMarked() const { return Mark == "1"; }
    bool HasMine() const { return Kind == "M"; }
    // Whether its number label shows a count: never an empty square's "",
    // nor a mine's "-1".
    bool ShowsNumber() const { return !Count.empty() && Count != "-1"; }
};
