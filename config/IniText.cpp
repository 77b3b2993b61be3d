#include "config/IniText.h"

#include "config/AsciiText.h"
#include "config/Utf16.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The longest value a read gives back, in code points.
constexpr std::size_t kMaxValueChars = 127;
constexpr std::string_view kLineBreaksAndNul{"\r\n\0", 3};
constexpr std::size_t kNone = std::string_view::npos;

std::uint8_t Byte(char c)
{
    return static_cast<std::uint8_t>(c);
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const std::uint8_t lead = Byte(text[i]);
        std::size_t length = 1;
        std::uint8_t low = 0x80;
        std::uint8_t high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (text.size() - i < length || Byte(text[i + 1]) < low || Byte(text[i + 1]) > high)
            return false;
        for (std::size_t k = 2; k < length; ++k) {
            if ((Byte(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

// Bytes 0x80-0x9F of Windows-1252; the five it leaves undefined become U+FFFD.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

char32_t Cp1252ToUnicode(std::uint8_t byte)
{
    return (byte >= 0x80 && byte <= 0x9F) ? kCp1252High[byte - 0x80] : byte;
}

// A line's text as UTF-8: itself when it is UTF-8, else read as Windows-1252.
std::string DecodeLine(std::string_view raw, bool lineIsUtf8)
{
    if (lineIsUtf8)
        return std::string(raw);
    std::string out;
    for (char c : raw)
        AppendUtf8(out, Cp1252ToUnicode(Byte(c)));
    return out;
}

// At most kMaxValueChars code points of UTF-8 text.
std::string CutToMaxChars(std::string text)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((Byte(text[i]) & 0xC0) != 0x80 && ++chars > kMaxValueChars) {
            text.resize(i);
            break;
        }
    }
    return text;
}

// A wanted name that no line could ever carry: it would never be found, and
// writing it would add a fresh copy on every write. Names read from a line
// are UTF-8 either way, so a wanted name that is not UTF-8 is one of these.
bool IsUsableSection(std::string_view name)
{
    return !name.empty() && IsValidUtf8(name) && name.find_first_of(kLineBreaksAndNul) == kNone &&
           name.find(']') == kNone;
}

bool IsUsableKey(std::string_view name)
{
    return !name.empty() && IsValidUtf8(name) && name.find_first_of(kLineBreaksAndNul) == kNone &&
           name.find('=') == kNone && name.front() != ';' && name.front() != '#' && name.front() != '[';
}

// One line: its text is [begin, end), its line end (CR LF, LF or CR, or
// nothing at the end of the file) is [end, next).
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
};

Line LineAt(std::string_view bytes, std::size_t begin)
{
    Line line{begin, bytes.find_first_of("\r\n", begin), 0};
    if (line.end == kNone) {
        line.end = line.next = bytes.size();
    } else {
        line.next = line.end + 1;
        if (bytes[line.end] == '\r' && line.next < bytes.size() && bytes[line.next] == '\n')
            ++line.next;
    }
    return line;
}

std::size_t ContentStart(std::string_view bytes)
{
    return bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

struct Scan {
    bool keyFound = false;
    Line keyLine;
    std::string_view keyText; // the key line's text
    std::size_t equals = 0;   // offset of its first "=" in that text
    bool sectionFound = false;
    std::size_t insertAt = 0; // just past the last non-blank line of the first wanted section
};

// Reads the file line by line up to the key: headers open sections,
// comments and lines without "=" are passed over.
Scan ScanFor(std::string_view bytes, std::string_view section, std::string_view key)
{
    Scan scan;
    bool inWanted = false;
    bool inFirstWanted = false;
    for (std::size_t pos = ContentStart(bytes); pos < bytes.size();) {
        const Line line = LineAt(bytes, pos);
        pos = line.next;
        const std::string_view text = bytes.substr(line.begin, line.end - line.begin);
        const std::string_view trimmed = TrimBlanks(text);
        if (trimmed.empty())
            continue;
        const bool lineIsUtf8 = IsValidUtf8(text);
        if (trimmed.front() == '[') {
            const std::string_view inside = trimmed.substr(1);
            const std::string name = DecodeLine(TrimBlanks(inside.substr(0, inside.find(']'))), lineIsUtf8);
            inWanted = EqualsIgnoringAsciiCase(name, section);
            inFirstWanted = inWanted && !scan.sectionFound;
            scan.sectionFound = scan.sectionFound || inWanted;
        }
        if (inFirstWanted)
            scan.insertAt = line.next;
        if (!inWanted || trimmed.front() == '[' || trimmed.front() == ';' || trimmed.front() == '#')
            continue;
        const std::size_t equals = text.find('=');
        if (equals != kNone &&
            EqualsIgnoringAsciiCase(DecodeLine(TrimBlanks(text.substr(0, equals)), lineIsUtf8), key)) {
            scan.keyFound = true;
            scan.keyLine = line;
            scan.keyText = text;
            scan.equals = equals;
            return scan;
        }
    }
    return scan;
}

// New lines take the file's first line end; a file with none yet gets LF.
std::string_view LineEnding(std::string_view bytes)
{
    const Line first = LineAt(bytes, ContentStart(bytes));
    const std::string_view ending = bytes.substr(first.end, first.next - first.end);
    return ending.empty() ? "\n" : ending;
}

// What must come before a new line placed at offset at, so that it starts a
// line of its own.
std::string_view BreakBefore(std::string_view bytes, std::size_t at, std::string_view lineEnding)
{
    if (at <= ContentStart(bytes) || bytes[at - 1] == '\n')
        return {};
    if (bytes[at - 1] == '\r')
        // A lone CR that ends a CR LF file only lacks its LF.
        return at == bytes.size() && lineEnding == "\r\n" ? "\n" : "";
    return lineEnding;
}

std::string LookupInText(std::string_view bytes, std::string_view section, std::string_view key)
{
    const Scan scan = ScanFor(bytes, section, key);
    if (!scan.keyFound)
        return {};
    std::string_view raw = scan.keyText.substr(scan.equals + 1);
    // A NUL ends the value, as it ends a C string.
    raw = TrimBlanks(raw.substr(0, raw.find('\0')));
    return CutToMaxChars(DecodeLine(raw, IsValidUtf8(scan.keyText)));
}

std::string ReplaceInText(std::string_view bytes, std::string_view section, std::string_view key,
                          std::string_view value)
{
    std::string cleanValue;
    for (char c : value) {
        if (c != '\r' && c != '\n' && c != '\0')
            cleanValue += c;
    }

    const Scan scan = ScanFor(bytes, section, key);
    if (scan.keyFound) {
        const std::size_t valueAt = scan.keyLine.begin + scan.equals + 1;
        return std::string(bytes.substr(0, valueAt)) + cleanValue + std::string(bytes.substr(scan.keyLine.end));
    }

    const std::string_view lineEnding = LineEnding(bytes);
    const std::size_t at = scan.sectionFound ? scan.insertAt : bytes.size();
    std::string added(BreakBefore(bytes, at, lineEnding));
    if (!scan.sectionFound)
        added.append("[").append(section).append("]").append(lineEnding);
    added.append(key).append("=").append(cleanValue).append(lineEnding);
    return std::string(bytes.substr(0, at)) + added + std::string(bytes.substr(at));
}

} // namespace

std::string LookupIniValue(std::string_view fileBytes, std::string_view section, std::string_view key)
{
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (!IsUsableSection(section) || !IsUsableKey(key))
        return {};
    if (!IsUtf16(fileBytes))
        return LookupInText(fileBytes, section, key);
    return LookupInText(Utf16Text(fileBytes).Text, section, key);
}

std::string ReplaceIniValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                            std::string_view value)
{
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (!IsUsableSection(section) || !IsUsableKey(key))
        return std::string(fileBytes);
    if (!IsUtf16(fileBytes))
        return ReplaceInText(fileBytes, section, key, value);
    // UTF-16 holds whole characters only: a value that is not UTF-8 is taken
    // as Windows-1252, as a line of such bytes reads.
    Utf16Text text(fileBytes);
    text.Text = ReplaceInText(text.Text, section, key, DecodeLine(value, IsValidUtf8(value)));
    return text.Bytes();
}
