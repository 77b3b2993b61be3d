#include "config/IniText.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The Windows game read values into a 128-byte buffer.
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
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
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
// writing it would add a fresh copy on every write.
bool IsUsableSection(std::string_view name)
{
    return !name.empty() && name.find_first_of(kLineBreaksAndNul) == std::string_view::npos &&
           name.find(']') == std::string_view::npos;
}

bool IsUsableKey(std::string_view name)
{
    return !name.empty() && name.find_first_of(kLineBreaksAndNul) == std::string_view::npos &&
           name.find('=') == std::string_view::npos && name.front() != ';' && name.front() != '#' &&
           name.front() != '[';
}

// Whether a name read from line is the wanted one. Only a wanted name with
// non-ASCII letters needs the line's encoding: ASCII reads the same in both.
bool NameMatches(std::string_view rawName, std::string_view line, std::string_view wanted, bool wantedIsAscii)
{
    // Decoding never shortens a name, so a longer one cannot match.
    if (rawName.size() > wanted.size())
        return false;
    if (wantedIsAscii || IsValidUtf8(line))
        return EqualsIgnoringAsciiCase(rawName, wanted);
    return EqualsIgnoringAsciiCase(DecodeCp1252(rawName), wanted);
}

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
    Line lastFilledLine; // the last non-blank line of the first wanted section
};

std::size_t ContentStart(std::string_view bytes)
{
    return bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

// One pass over the file that stops at the first matching key. Lines that
// cannot matter are only looked at up to their first non-blank byte.
Scan ScanFor(std::string_view bytes, std::string_view section, std::string_view key)
{
    Scan scan;
    const bool sectionIsAscii = IsAscii(section);
    const bool keyIsAscii = IsAscii(key);
    bool inWanted = false;
    bool inFirstWanted = false;
    std::size_t pos = ContentStart(bytes);
    while (pos < bytes.size()) {
        Line line;
        line.begin = pos;
        const void* newline = std::memchr(bytes.data() + pos, '\n', bytes.size() - pos);
        if (newline != nullptr) {
            line.end = static_cast<std::size_t>(static_cast<const char*>(newline) - bytes.data());
            line.next = line.end + 1;
        } else {
            line.end = bytes.size();
            line.next = bytes.size();
        }
        if (line.end > line.begin && bytes[line.end - 1] == '\r')
            --line.end;
        pos = line.next;

        const std::string_view text = bytes.substr(line.begin, line.end - line.begin);
        std::size_t first = 0;
        while (first < text.size() && IsBlank(text[first]))
            ++first;
        if (first == text.size())
            continue;

        if (text[first] == '[') {
            const std::string_view rest = text.substr(first + 1);
            const std::string_view name = TrimBlanks(rest.substr(0, rest.find(']')));
            inWanted = NameMatches(name, text, section, sectionIsAscii);
            inFirstWanted = inWanted && !scan.sectionFound;
            if (inFirstWanted) {
                scan.sectionFound = true;
                scan.lastFilledLine = line;
            }
            continue;
        }
        if (inFirstWanted)
            scan.lastFilledLine = line;
        if (!inWanted || text[first] == ';' || text[first] == '#')
            continue;
        const std::size_t equals = text.find('=', first);
        if (equals == std::string_view::npos)
            continue;
        if (NameMatches(TrimBlanks(text.substr(first, equals - first)), text, key, keyIsAscii)) {
            scan.keyFound = true;
            scan.keyLine = line;
            scan.equals = line.begin + equals;
            return scan;
        }
    }
    return scan;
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
    const std::size_t at = scan.sectionFound ? scan.lastFilledLine.next : fileBytes.size();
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
