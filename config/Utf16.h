#pragma once

#include <string>
#include <string_view>

// Appends codePoint as UTF-8. A lone surrogate gets the three bytes of its
// value, so UTF-16 that is not well formed still survives a round trip.
void AppendUtf8(std::string& out, char32_t codePoint);

// Whether bytes start with a UTF-16 byte-order mark, little or big endian:
// what Windows editors save as "Unicode".
bool IsUtf16(std::string_view bytes);

// A UTF-16 file as UTF-8 text to edit, and back. The byte-order mark becomes
// the UTF-8 one; every code unit, and an odd last byte, comes back unchanged.
class Utf16Text {
  public:
    explicit Utf16Text(std::string_view bytes);

    std::string Text;
    std::string Bytes() const;

  private:
    bool mblnLittleEndian;
    std::string mTail;
};
