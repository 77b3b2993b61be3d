#pragma once

#include <QPushButton>

#include <initializer_list>

// Gives each button of a row, left to right as designed, at least the width
// and height its text needs in the style and font in use. Buttons large
// enough keep their designed size and place; otherwise the row keeps its
// right margin and its gaps and grows to the left, and a row that would then
// pass the window's left margin (as wide as the right one) widens its window.
// A row too low for its font grows downwards, all its buttons alike, and the
// window grows with it, keeping its bottom margin.
void FitButtonRow(std::initializer_list<QPushButton*> pRow);
