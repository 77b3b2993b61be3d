#include "config/Utf16.h"

#include <cstdint>

namespace {

std::uint8_t Byte(char c)
{
    return static_cast<std::uint8_t>(c);
}

char16_t UnitAt(std::string_view bytes, std::size_t i, bool littleEndian)
{
    const auto first = Byte(bytes[i]);
    const auto second = Byte(bytes[i + 1]);
    return littleEndian ? static_cast<char16_t>(first | second << 8) : static_cast<char16_t>(first << 8 | second);
}

void AppendUnit(std::string& out, char32_t unit, bool littleEndian)
{
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    out += littleEndian ? low : high;
    out += littleEndian ? high : low;
}

} // namespace

void AppendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool IsUtf16(std::string_view bytes)
{
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

Utf16Text::Utf16Text(std::string_view bytes) : mblnLittleEndian(bytes.starts_with("\xFF\xFE"))
{
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t unit = UnitAt(bytes, i, mblnLittleEndian);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char16_t low = UnitAt(bytes, i + 2, mblnLittleEndian);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(Text, unit);
    }
    mTail = bytes.substr(i);
}

// Text is what the constructor made, plus UTF-8 edits, so every sequence in
// it should be whole; a broken one is read as far as it goes.
std::string Utf16Text::Bytes() const
{
    std::string out;
    for (std::size_t i = 0; i < Text.size();) {
        const std::uint8_t lead = Byte(Text[i]);
        const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t codePoint = length == 1   ? lead
                             : length == 2 ? lead & 0x1Fu
                             : length == 3 ? lead & 0x0Fu
                                           : lead & 0x07u;
        ++i;
        // Never past a byte that does not continue the sequence: a line end
        // after a broken one stays a line end.
        for (std::size_t k = 1; k < length && i < Text.size() && (Byte(Text[i]) & 0xC0) == 0x80; ++k, ++i)
            codePoint = codePoint << 6 | (Byte(Text[i]) & 0x3Fu);
        if (codePoint >= 0x10000) {
            AppendUnit(out, 0xD800 + ((codePoint - 0x10000) >> 10), mblnLittleEndian);
            AppendUnit(out, 0xDC00 + ((codePoint - 0x10000) & 0x3FF), mblnLittleEndian);
        } else {
            AppendUnit(out, codePoint, mblnLittleEndian);
        }
    }
    out.append(mTail);
    return out;
}
