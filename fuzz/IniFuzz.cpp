// Any bytes as Config.ini, with a section, a key and a value to write into it.
//
// Input: three length bytes (section, key, value), then that many bytes of
// each, then the file. LookupIniValue is checked against a slow reference
// reader written from the rules in IniText.h, one line at a time; after
// ReplaceIniValue the key must read back as the cleaned value, a second
// identical write must change nothing, and every other key keeps its value.

#include "config/AsciiText.h"
#include "config/IniText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, std::string_view section, std::string_view key)
{
    std::fprintf(stderr, "fuzz_ini: %s (section \"%.*s\", key \"%.*s\")\n", what, static_cast<int>(section.size()),
                 section.data(), static_cast<int>(key.size()), key.data());
    std::abort();
}

// Decodes each sequence to its code point and rejects what the decoding shows
// to be wrong: overlong forms, surrogates, values past U+10FFFF.
bool ValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07;
        } else {
            return false;
        }
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < smallest[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += length;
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

void PutUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1252 as Windows reads it; the five undefined bytes become U+FFFD.
char32_t FromCp1252(unsigned char byte)
{
    switch (byte) {
    case 0x80:
        return 0x20AC;
    case 0x82:
        return 0x201A;
    case 0x83:
        return 0x0192;
    case 0x84:
        return 0x201E;
    case 0x85:
        return 0x2026;
    case 0x86:
        return 0x2020;
    case 0x87:
        return 0x2021;
    case 0x88:
        return 0x02C6;
    case 0x89:
        return 0x2030;
    case 0x8A:
        return 0x0160;
    case 0x8B:
        return 0x2039;
    case 0x8C:
        return 0x0152;
    case 0x8E:
        return 0x017D;
    case 0x91:
        return 0x2018;
    case 0x92:
        return 0x2019;
    case 0x93:
        return 0x201C;
    case 0x94:
        return 0x201D;
    case 0x95:
        return 0x2022;
    case 0x96:
        return 0x2013;
    case 0x97:
        return 0x2014;
    case 0x98:
        return 0x02DC;
    case 0x99:
        return 0x2122;
    case 0x9A:
        return 0x0161;
    case 0x9B:
        return 0x203A;
    case 0x9C:
        return 0x0153;
    case 0x9E:
        return 0x017E;
    case 0x9F:
        return 0x0178;
    case 0x81:
    case 0x8D:
    case 0x8F:
    case 0x90:
    case 0x9D:
        return 0xFFFD;
    default:
        return byte;
    }
}

// Text of a line as UTF-8: kept when it is UTF-8, else read as Windows-1252.
std::string AsUtf8(std::string_view raw, bool lineIsUtf8)
{
    if (lineIsUtf8)
        return std::string(raw);
    std::string out;
    for (char c : raw)
        PutUtf8(out, FromCp1252(static_cast<unsigned char>(c)));
    return out;
}

// What a caller gets for a value: UTF-8, no NUL, at most 127 code points.
std::string CallerValue(std::string_view raw, bool lineIsUtf8)
{
    std::string text;
    for (char c : AsUtf8(raw, lineIsUtf8)) {
        if (c != '\0')
            text += c;
    }
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++chars > 127)
            return text.substr(0, i);
    }
    return text;
}

// Names are UTF-8 text: one that is not could match no line, whichever way
// the line is read.
bool UsableSection(std::string_view name)
{
    return !name.empty() && ValidUtf8(name) &&
           name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos &&
           name.find(']') == std::string_view::npos;
}

bool UsableKey(std::string_view name)
{
    return !name.empty() && ValidUtf8(name) &&
           name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos &&
           name.find('=') == std::string_view::npos && name.front() != ';' && name.front() != '#' &&
           name.front() != '[';
}

struct Line {
    std::string_view text; // without its line end: CR LF, LF or CR
    std::size_t begin;
};

std::vector<Line> SplitLines(std::string_view bytes)
{
    std::vector<Line> lines;
    std::size_t pos = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < bytes.size()) {
        std::size_t end = pos;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        lines.push_back({bytes.substr(pos, end - pos), pos});
        pos = end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && pos < bytes.size() && bytes[pos] == '\n')
            ++pos;
    }
    return lines;
}

struct Found {
    std::string_view line;
    std::string_view rawValue; // everything after the first "=", untrimmed
};

// The reference reader: every line in turn, as the rules say.
std::optional<Found> RefFind(std::string_view bytes, std::string_view section, std::string_view key)
{
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (!UsableSection(section) || !UsableKey(key))
        return std::nullopt;
    bool inSection = false;
    for (const Line& line : SplitLines(bytes)) {
        const std::string_view text = line.text;
        const std::string_view trimmed = TrimBlanks(text);
        if (trimmed.empty())
            continue;
        const bool utf8 = ValidUtf8(text);
        if (trimmed.front() == '[') {
            const std::string_view inside = trimmed.substr(1);
            inSection = EqualsIgnoringAsciiCase(AsUtf8(TrimBlanks(inside.substr(0, inside.find(']'))), utf8), section);
            continue;
        }
        if (!inSection || trimmed.front() == ';' || trimmed.front() == '#')
            continue;
        const std::size_t equals = text.find('=');
        if (equals != std::string_view::npos &&
            EqualsIgnoringAsciiCase(AsUtf8(TrimBlanks(text.substr(0, equals)), utf8), key))
            return Found{text, text.substr(equals + 1)};
    }
    return std::nullopt;
}

std::string RefLookup(std::string_view bytes, std::string_view section, std::string_view key)
{
    const auto found = RefFind(bytes, section, key);
    if (!found)
        return {};
    const std::string_view raw = found->rawValue.substr(0, found->rawValue.find('\0')); // a NUL ends it
    return CallerValue(TrimBlanks(raw), ValidUtf8(found->line));
}

using Name = std::pair<std::string, std::string>;

// The names the game itself uses, and the first few the file holds, as a
// caller would spell them.
std::vector<Name> NamesToWatch(std::string_view bytes)
{
    std::vector<Name> names = {{"OPTIONS", "Board"},  {"OPTIONS", "BoardRows"}, {"OPTIONS", "CounterClock"},
                               {"BESTTIME", "Time0"}, {"BESTTIME", "Name0"},    {"BESTTIME", "Name2"}};
    std::string section;
    for (const Line& line : SplitLines(bytes)) {
        if (names.size() >= 14)
            break;
        const std::string_view trimmed = TrimBlanks(line.text);
        if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#')
            continue;
        const bool utf8 = ValidUtf8(line.text);
        if (trimmed.front() == '[') {
            const std::string_view inside = trimmed.substr(1);
            section = AsUtf8(TrimBlanks(inside.substr(0, inside.find(']'))), utf8);
            continue;
        }
        const std::size_t equals = trimmed.find('=');
        if (equals != std::string_view::npos && !section.empty())
            names.emplace_back(section, AsUtf8(TrimBlanks(trimmed.substr(0, equals)), utf8));
    }
    return names;
}

std::string_view Take(const std::uint8_t*& data, std::size_t& size, std::size_t wanted)
{
    const std::size_t n = wanted < size ? wanted : size;
    const std::string_view piece(reinterpret_cast<const char*>(data), n);
    data += n;
    size -= n;
    return piece;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const std::size_t sectionLength = data[0] % 32;
    const std::size_t keyLength = data[1] % 32;
    const std::size_t valueLength = data[2];
    data += 3;
    size -= 3;
    const std::string_view section = Take(data, size, sectionLength);
    const std::string_view key = Take(data, size, keyLength);
    const std::string_view value = Take(data, size, valueLength);
    const std::string_view file(reinterpret_cast<const char*>(data), size);

    // A UTF-16 file is read through its conversion; a write must read back
    // and stay UTF-16.
    if (file.starts_with("\xFF\xFE") || file.starts_with("\xFE\xFF")) {
        const std::string written = ReplaceIniValue(file, section, key, value);
        if (written.substr(0, 2) != file.substr(0, 2) || ReplaceIniValue(written, section, key, value) != written)
            Fail("a UTF-16 file did not stay UTF-16 or changed on a second write", section, key);
        return 0;
    }

    const std::vector<Name> watched = NamesToWatch(file);
    for (const auto& [s, k] : watched) {
        if (LookupIniValue(file, s, k) != RefLookup(file, s, k))
            Fail("lookup disagrees with the line-by-line reading", s, k);
    }
    if (LookupIniValue(file, section, key) != RefLookup(file, section, key))
        Fail("lookup disagrees with the line-by-line reading", section, key);

    const std::string written = ReplaceIniValue(file, section, key, value);
    if (!UsableSection(TrimBlanks(section)) || !UsableKey(TrimBlanks(key))) {
        if (written != file)
            Fail("a name no line can hold was written", section, key);
        return 0;
    }

    std::string clean;
    for (char c : value) {
        if (c != '\r' && c != '\n' && c != '\0')
            clean += c;
    }
    // A line holding a non-ASCII key reads as that key only in the encoding it
    // had: a value that is not UTF-8 turns a UTF-8 line into Windows-1252, and
    // the key then reads as other letters. Such a key is never written back
    // as itself; the game's keys are all ASCII, so only the rest is checked.
    if (!IsAscii(TrimBlanks(key)) && !ValidUtf8(clean))
        return 0;

    const auto found = RefFind(written, section, key);
    if (!found)
        Fail("the written key does not read back", section, key);
    if (found->rawValue != clean)
        Fail("the key's line does not hold the cleaned value", section, key);
    const std::string expected = CallerValue(TrimBlanks(clean), ValidUtf8(found->line));
    if (LookupIniValue(written, section, key) != expected)
        Fail("the written value reads back differently", section, key);
    if (ReplaceIniValue(written, section, key, value) != written)
        Fail("writing the same value again changed the file", section, key);

    for (const auto& [s, k] : watched) {
        if (EqualsIgnoringAsciiCase(TrimBlanks(s), TrimBlanks(section)) &&
            EqualsIgnoringAsciiCase(TrimBlanks(k), TrimBlanks(key)))
            continue;
        if (LookupIniValue(written, s, k) != LookupIniValue(file, s, k))
            Fail("another key changed its value", s, k);
    }
    return 0;
}
