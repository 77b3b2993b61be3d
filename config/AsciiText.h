#pragma once

#include <cstddef>
#include <string_view>

// Plain ASCII text helpers that Config.ini's names are read with; no Qt, no
// file access, so the fuzz targets use them as they are.

// A blank around a name or a value: a space or a tab.
inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// text without its leading and trailing blanks.
inline std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// ASCII capitals to small letters; every other byte as it is.
inline char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}
