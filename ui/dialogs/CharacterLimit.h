#pragma once

#include <QLineEdit>

// Limits a text box to pintCharacters whole characters (code points), as a
// maximum length does for characters that fit one UTF-16 unit: typing past
// it is refused, and a paste is cut to fit, never inside a character.
void LimitCharacters(QLineEdit& pBox, int pintCharacters);
