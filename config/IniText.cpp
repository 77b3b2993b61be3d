#include "config/IniText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The longest value a read gives back, in code points.
constexpr std::size_t kMaxValueChars = 127;
constexpr std::string_view kLineBreaksAndNul{"\r\n\0", 3};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin]))
        ++begin;
    std::size_t end = text.size();
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

bool IsAscii(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end) {
        // Most lines are plain ASCII: step over it eight bytes at a time.
        if (end - p >= 8) {
            std::uint64_t chunk = 0;
            std::memcpy(&chunk, p, sizeof chunk);
            if ((chunk & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        std::ptrdiff_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead == 0xE0) {
            length = 3;
            low = 0xA0;
        } else if (lead == 0xED) {
            length = 3;
            high = 0x9F;
        } else if (lead >= 0xE1 && lead <= 0xEF) {
            length = 3;
        } else if (lead == 0xF0) {
            length = 4;
            low = 0x90;
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            length = 4;
        } else if (lead == 0xF4) {
            length = 4;
            high = 0x8F;
        } else {
            return false;
        }
        if (end - p < length || p[1] < low || p[1] > high)
            return false;
        for (std::ptrdiff_t k = 2; k < length; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
        }
        p += length;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Bytes 0x80-0x9F of Windows-1252; the five it leaves undefined become U+FFFD.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

char32_t Cp1252ToUnicode(unsigned char byte)
{
    return (byte >= 0x80 && byte <= 0x9F) ? kCp1252High[byte - 0x80] : byte;
}

std::string DecodeCp1252(std::string_view raw)
{
    std::string out;
    out.reserve(raw.size());
    for (char c : raw)
        AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

// The value as the caller gets it: UTF-8, NUL dropped, then at most
// kMaxValueChars code points.
std::string DecodeValue(std::string_view raw, bool lineIsUtf8)
{
    std::string out;
    std::size_t chars = 0;
    std::size_t i = 0;
    while (i < raw.size() && chars < kMaxValueChars) {
        const auto lead = static_cast<unsigned char>(raw[i]);
        if (!lineIsUtf8) {
            if (lead != 0) {
                AppendUtf8(out, Cp1252ToUnicode(lead));
                ++chars;
            }
            ++i;
            continue;
        }
        // The line was validated, so the lead byte tells the length.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (lead != 0) {
            out.append(raw.substr(i, length));
            ++chars;
        }
        i += length;
    }
    return out;
}

// A wanted name that no line could ever carry: it would never be found, and
// writing it would add a fresh copy on every write. Names read from a line
// are UTF-8 either way, so a wanted name that is not UTF-8 is one of these.
bool IsUsableSection(std::string_view name)
{
    return !name.empty() && IsValidUtf8(name) && name.find_first_of(kLineBreaksAndNul) == std::string_view::npos &&
           name.find(']') == std::string_view::npos;
}

bool IsUsableKey(std::string_view name)
{
    return !name.empty() && IsValidUtf8(name) && name.find_first_of(kLineBreaksAndNul) == std::string_view::npos &&
           name.find('=') == std::string_view::npos && name.front() != ';' && name.front() != '#' &&
           name.front() != '[';
}

// Whether a name read from line is the wanted one, decoded as its line is.
// (ASCII names skip this: they read the same in both encodings.)
bool NameMatches(std::string_view rawName, std::string_view line, std::string_view wanted)
{
    // Decoding never shortens a name, so a longer one cannot match.
    if (rawName.size() > wanted.size())
        return false;
    if (IsValidUtf8(line))
        return EqualsIgnoringAsciiCase(rawName, wanted);
    return EqualsIgnoringAsciiCase(DecodeCp1252(rawName), wanted);
}

constexpr std::size_t kNone = std::string_view::npos;

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;  // where the text stops, before CR and LF
    std::size_t next = 0; // where the next line starts
};

struct Scan {
    bool keyFound = false;
    Line keyLine;
    std::size_t equals = 0; // offset of the key line's first "="
    bool sectionFound = false;
    std::size_t insertAt = 0; // just past the last non-blank line of the first wanted section
};

std::size_t ContentStart(std::string_view bytes)
{
    return bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

// Offset of the first c at or after from, or kNone. The first few bytes are
// checked here: on a file of short lines the hit is usually among them, and a
// library call per line would cost more than the search.
inline std::size_t FindByte(std::string_view bytes, std::size_t from, char c)
{
    const std::size_t nearEnd = std::min(bytes.size(), from + 16);
    for (std::size_t i = from; i < nearEnd; ++i) {
        if (bytes[i] == c)
            return i;
    }
    if (nearEnd >= bytes.size())
        return kNone;
    const void* hit = std::memchr(bytes.data() + nearEnd, c, bytes.size() - nearEnd);
    return hit != nullptr ? static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data()) : kNone;
}

std::size_t SkipBlanks(std::string_view bytes, std::size_t p)
{
    while (p < bytes.size() && IsBlank(bytes[p]))
        ++p;
    return p;
}

// Where the line holding p starts, when only blanks stand before p on it.
std::size_t LineBegin(std::string_view bytes, std::size_t contentStart, std::size_t p)
{
    while (p > contentStart && IsBlank(bytes[p - 1]))
        --p;
    return p;
}

bool AtLineStart(std::string_view bytes, std::size_t contentStart, std::size_t p)
{
    const std::size_t begin = LineBegin(bytes, contentStart, p);
    return begin == contentStart || bytes[begin - 1] == '\n';
}

// The line whose first non-blank byte is at p.
Line LineAt(std::string_view bytes, std::size_t contentStart, std::size_t p)
{
    Line line;
    line.begin = LineBegin(bytes, contentStart, p);
    const std::size_t newline = FindByte(bytes, p, '\n');
    line.end = newline == kNone ? bytes.size() : newline;
    line.next = newline == kNone ? bytes.size() : newline + 1;
    if (line.end > line.begin && bytes[line.end - 1] == '\r')
        --line.end;
    return line;
}

// Whether a line's text ends at p: at its LF, at the CR before it, or at the
// end of the file.
bool TextEndsAt(std::string_view bytes, std::size_t p)
{
    if (p == bytes.size() || bytes[p] == '\n')
        return true;
    return bytes[p] == '\r' && (p + 1 == bytes.size() || bytes[p + 1] == '\n');
}

bool SpellsAt(std::string_view bytes, std::size_t p, std::string_view name)
{
    // Most names differ at once; test that before anything else.
    if (bytes.size() - p < name.size() || FoldAscii(bytes[p]) != FoldAscii(name.front()))
        return false;
    return EqualsIgnoringAsciiCase(bytes.substr(p, name.size()), name);
}

// The next line at or after a point whose first non-blank byte is c. The
// answer is kept, and reused while the scan has not passed it.
struct LineStarts {
    char c = 0;
    bool searched = false;
    std::size_t at = kNone;

    std::size_t Next(std::string_view bytes, std::size_t contentStart, std::size_t from)
    {
        if (searched && (at == kNone || at >= from))
            return at;
        searched = true;
        at = from;
        while ((at = FindByte(bytes, at, c)) != kNone && !AtLineStart(bytes, contentStart, at))
            ++at;
        return at;
    }
};

bool HeaderIsWanted(std::string_view bytes, std::size_t contentStart, std::size_t open, std::string_view section,
                    bool sectionIsAscii)
{
    if (sectionIsAscii) {
        const std::size_t nameStart = SkipBlanks(bytes, open + 1);
        if (!SpellsAt(bytes, nameStart, section))
            return false;
        const std::size_t after = SkipBlanks(bytes, nameStart + section.size());
        return (after < bytes.size() && bytes[after] == ']') || TextEndsAt(bytes, after);
    }
    const Line line = LineAt(bytes, contentStart, open);
    const std::string_view rest = bytes.substr(open + 1, line.end - open - 1);
    return NameMatches(TrimBlanks(rest.substr(0, rest.find(']'))), bytes.substr(line.begin, line.end - line.begin),
                       section);
}

// A line starting at p holds key (ASCII) when the key is followed by blanks
// and "=".
bool AsciiKeyAt(std::string_view bytes, std::size_t p, std::string_view key, std::size_t& equals)
{
    if (!SpellsAt(bytes, p, key))
        return false;
    const std::size_t after = SkipBlanks(bytes, p + key.size());
    if (after == bytes.size() || bytes[after] != '=')
        return false;
    equals = after;
    return true;
}

// A key with non-ASCII letters depends on each line's encoding, so its
// section is read line by line, from the line after pos up to the next header.
bool FindKeyLineByLine(std::string_view bytes, std::size_t pos, std::string_view key, Scan& scan)
{
    const std::size_t headerEnd = FindByte(bytes, pos, '\n');
    if (headerEnd == kNone)
        return false;
    Line line;
    line.next = headerEnd + 1;
    while (line.next < bytes.size()) {
        line.begin = line.next;
        const std::size_t newline = FindByte(bytes, line.begin, '\n');
        line.end = newline == kNone ? bytes.size() : newline;
        line.next = newline == kNone ? bytes.size() : newline + 1;
        if (line.end > line.begin && bytes[line.end - 1] == '\r')
            --line.end;
        const std::string_view text = bytes.substr(line.begin, line.end - line.begin);
        const std::size_t first = SkipBlanks(text, 0);
        if (first == text.size() || text[first] == ';' || text[first] == '#')
            continue;
        if (text[first] == '[')
            return false;
        const std::size_t equals = text.find('=', first);
        if (equals != kNone && NameMatches(TrimBlanks(text.substr(first, equals - first)), text, key)) {
            scan.keyFound = true;
            scan.keyLine = line;
            scan.equals = line.begin + equals;
            return true;
        }
    }
    return false;
}

// Just past the last non-blank line before sectionEnd (a line start or the
// end of the file), walking back over blank lines. The section's header line
// is never blank, so the walk stops there at the latest.
std::size_t AfterLastFilledLine(std::string_view bytes, std::size_t sectionEnd)
{
    std::size_t lineNext = sectionEnd;
    while (true) {
        std::size_t p = lineNext;
        if (p > 0 && bytes[p - 1] == '\n')
            --p;
        if (p > 0 && bytes[p - 1] == '\r')
            --p;
        while (p > 0 && IsBlank(bytes[p - 1]))
            --p;
        if (p > 0 && bytes[p - 1] != '\n')
            return lineNext;
        lineNext = p;
    }
}

// One pass that stops at the first matching key. Only lines that can matter
// are looked at: outside the wanted section a "[" starting a line, inside it
// a line starting with the key's first letter; everything in between is
// jumped over.
Scan ScanFor(std::string_view bytes, std::string_view section, std::string_view key)
{
    Scan scan;
    const std::size_t contentStart = ContentStart(bytes);
    const bool sectionIsAscii = IsAscii(section);
    const bool keyIsAscii = IsAscii(key);
    LineStarts headers{'['};
    LineStarts keyLower{FoldAscii(key.front())};
    LineStarts keyUpper{UpperAscii(key.front())};
    const bool keyHasCase = keyLower.c != keyUpper.c;
    bool inWanted = false;
    bool inFirstWanted = false;
    std::size_t pos = contentStart;
    while (true) {
        const std::size_t header = headers.Next(bytes, contentStart, pos);
        if (inWanted && keyIsAscii) {
            std::size_t candidate = keyLower.Next(bytes, contentStart, pos);
            if (keyHasCase)
                candidate = std::min(candidate, keyUpper.Next(bytes, contentStart, pos));
            if (candidate < header) {
                if (AsciiKeyAt(bytes, candidate, key, scan.equals)) {
                    scan.keyFound = true;
                    scan.keyLine = LineAt(bytes, contentStart, candidate);
                    return scan;
                }
                pos = candidate + 1;
                continue;
            }
        } else if (inWanted && FindKeyLineByLine(bytes, pos, key, scan)) {
            return scan;
        }

        if (inFirstWanted) {
            const std::size_t sectionEnd = header == kNone ? bytes.size() : LineBegin(bytes, contentStart, header);
            scan.insertAt = AfterLastFilledLine(bytes, sectionEnd);
        }
        if (header == kNone)
            return scan;
        inWanted = HeaderIsWanted(bytes, contentStart, header, section, sectionIsAscii);
        inFirstWanted = inWanted && !scan.sectionFound;
        scan.sectionFound = scan.sectionFound || inWanted;
        pos = header + 1;
    }
}

// New lines follow the file's first line; a file with no line ending yet gets LF.
std::string_view LineEnding(std::string_view bytes)
{
    const std::size_t newline = bytes.find('\n');
    if (newline != std::string_view::npos && newline > 0 && bytes[newline - 1] == '\r')
        return "\r\n";
    return "\n";
}

// What must come before a new line placed at offset at, so that it starts a
// line of its own.
std::string_view BreakBefore(std::string_view bytes, std::size_t at, std::string_view lineEnding)
{
    if (at <= ContentStart(bytes) || bytes[at - 1] == '\n')
        return {};
    // A lone CR at the very end only lacks its LF.
    if (bytes[at - 1] == '\r')
        return "\n";
    return lineEnding;
}

} // namespace

std::string LookupIniValue(std::string_view fileBytes, std::string_view section, std::string_view key)
{
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (!IsUsableSection(section) || !IsUsableKey(key))
        return {};
    const Scan scan = ScanFor(fileBytes, section, key);
    if (!scan.keyFound)
        return {};
    const std::string_view line = fileBytes.substr(scan.keyLine.begin, scan.keyLine.end - scan.keyLine.begin);
    const std::string_view raw = TrimBlanks(fileBytes.substr(scan.equals + 1, scan.keyLine.end - scan.equals - 1));
    return DecodeValue(raw, IsValidUtf8(line));
}

std::string ReplaceIniValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                            std::string_view value)
{
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (!IsUsableSection(section) || !IsUsableKey(key))
        return std::string(fileBytes);

    std::string cleanValue;
    cleanValue.reserve(value.size());
    for (char c : value) {
        if (c != '\r' && c != '\n' && c != '\0')
            cleanValue += c;
    }

    const Scan scan = ScanFor(fileBytes, section, key);
    std::string out;
    if (scan.keyFound) {
        out.reserve(fileBytes.size() + cleanValue.size());
        out.append(fileBytes.substr(0, scan.equals + 1));
        out.append(cleanValue);
        out.append(fileBytes.substr(scan.keyLine.end));
        return out;
    }

    const std::string_view lineEnding = LineEnding(fileBytes);
    const std::size_t at = scan.sectionFound ? scan.insertAt : fileBytes.size();
    std::string added(BreakBefore(fileBytes, at, lineEnding));
    if (!scan.sectionFound) {
        added.append("[").append(section).append("]").append(lineEnding);
    }
    added.append(key).append("=").append(cleanValue).append(lineEnding);

    out.reserve(fileBytes.size() + added.size());
    out.append(fileBytes.substr(0, at));
    out.append(added);
    out.append(fileBytes.substr(at));
    return out;
}
