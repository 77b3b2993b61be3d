#pragma once

#include <string>
#include <string_view>

// The bytes of a file that Windows editors save as "Unicode": UTF-16 after a
// byte-order mark, little-endian unless asked otherwise.
inline std::string Utf16(std::u16string_view text, bool littleEndian = true)
{
    std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t unit : text) {
        const auto low = static_cast<char>(unit & 0xFF);
        const auto high = static_cast<char>(unit >> 8);
        out += littleEndian ? low : high;
        out += littleEndian ? high : low;
    }
    return out;
}
