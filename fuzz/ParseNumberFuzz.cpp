// Any bytes as a number typed into a dialog or read from Config.ini.
//
// ParseNumber, ReadLeadingNumber and ToInteger must never crash or hit
// undefined behaviour, and must agree with each other and with strtod where
// the text is a plain C number.

#include "core/Rutinas.h"

#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "fuzz_parse_number: %s for \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

bool Same(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A text strtod reads the same way: optional sign, digits with at most one
// point, an optional exponent with digits; nothing before or after, no blanks.
bool IsPlainNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            digits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (i == text.size())
            return false;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
    }
    return i == text.size();
}

void CheckToInteger(double value, std::string_view text)
{
    const std::int16_t whole = ToInteger(value);
    const double rounded = std::isfinite(value) ? RoundHalfEven(value) : 0.0;
    const bool fits = std::isfinite(value) && rounded >= std::numeric_limits<std::int16_t>::min() &&
                      rounded <= std::numeric_limits<std::int16_t>::max();
    if (!fits) {
        if (whole != 0)
            Fail("a value outside 16 bits did not give 0", text);
        return;
    }
    if (static_cast<double>(whole) != rounded || std::fabs(value - whole) > 0.5)
        Fail("ToInteger is not the nearest integer", text);
    // A tie goes to the even neighbour.
    if (std::fabs(value - whole) == 0.5 && whole % 2 != 0)
        Fail("a half did not go to the even neighbour", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double parsed = ParseNumber(text);
    const double leading = ReadLeadingNumber(text);
    if (std::isnan(parsed) || std::isnan(leading))
        Fail("a reading gave NaN", text);

    if (text.find_first_of(".,") == std::string_view::npos && !Same(parsed, leading))
        Fail("ParseNumber differs from ReadLeadingNumber on a text without '.' or ','", text);

    // No digit before the first character that cannot start a number: 0.
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    if (leading != 0.0) {
        const bool minus = first < text.size() && text[first] == '-';
        if (std::signbit(leading) != minus)
            Fail("the sign of the reading is not the text's", text);
    }
    if (text.find_first_of("0123456789") == std::string_view::npos && leading != 0.0)
        Fail("a text with no digit gave a number", text);

    if (IsPlainNumber(text)) {
        const std::string copy(text);
        const double expected = std::strtod(copy.c_str(), nullptr);
        if (!Same(leading, expected) && !(std::fpclassify(expected) == FP_SUBNORMAL && leading == 0.0))
            Fail("ReadLeadingNumber differs from strtod on a plain number", text);
    }

    CheckToInteger(parsed, text);
    CheckToInteger(leading, text);
    return 0;
}
