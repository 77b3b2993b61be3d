#pragma once

#include "core/Clock.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Shared text and number routines of the game.

// Reads a number the tolerant way the settings file and the dialogs need:
// every "." is dropped (thousands separator), every "," becomes the decimal
// point, then the leading number is read. No number at the start gives 0.
double ParseNumber(std::string_view pstrText);

// The plain reading of a leading number (the last step of ParseNumber):
// blanks are skipped, "." is the decimal point, an optional sign and exponent
// are taken, and the first character that cannot continue the number ends it.
// An overflowing number gives plus or minus infinity.
double ReadLeadingNumber(std::string_view pstrText);

// A real number brought to a 16-bit integer: the nearest integer, halves to
// the even neighbour. A value outside -32768..32767 (or not a number) gives 0,
// so a wild value in Config.ini never wraps into a plausible one.
std::int16_t ToInteger(double pdblValue);

// Rounds to the nearest integer, halves to the even neighbour.
double RoundHalfEven(double pdblValue);

// The keyboard filter of the numeric fields: digits and Backspace pass, every
// other key code becomes 0 and sounds the beep. Returns the resulting code.
std::int16_t FilterDigits(std::int16_t& pintKeyAscii, const std::function<void()>& Beep);

// Anything with a text and a selection: the dialogs' text boxes adapt to it.
class SelectableText {
  public:
    virtual ~SelectableText() = default;
    virtual int TextLength() const = 0;
    virtual void SetSelStart(int pintStart) = 0;
    virtual void SetSelLength(int pintLength) = 0;
};

// Selects the whole text, so typing into a freshly focused field replaces it.
void SelectAllText(SelectableText& pBox);

// Whole number formatted with at least three digits, a minus sign in front of
// negative values: 10 gives "010", -1 gives "-001", 120 gives "120".
std::string FormatCount(long plngValue);

// Seconds as "MM:SS"; the hours are dropped, as the clock shows them.
std::string FormatMinutesSeconds(long plngSeconds);

// The first / last n characters (code points) of a UTF-8 text.
std::string LeftChars(std::string_view pstrText, std::size_t n);
std::string RightChars(std::string_view pstrText, std::size_t n);

// A whole number between A and B: draws r uniform in [0, 1) in single precision
// and returns B + r * (A - B) rounded half to even. So RandomBetween(1, N) lies
// in 1..N, and 1 and N come up half as often as the values between them.
// The generator is re-seeded from the clock before every draw, mixed with its
// own state, so draws never repeat while the clock stands still.
std::int32_t RandomBetween(const Clock& pClock, std::int32_t A, std::int32_t B);
