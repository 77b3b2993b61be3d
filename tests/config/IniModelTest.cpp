#include "config/IniText.h"

#include <QUtf8StringView>
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// The reader checked against the rules written out a second way, on random
// files made of the bytes the rules care about.
namespace {

using namespace std::string_literals;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char Fold(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Fold(a[i]) != Fold(b[i]))
            return false;
    }
    return true;
}

struct ModelLine {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

struct ModelScan {
    std::optional<ModelLine> keyLine;
    std::size_t equals = 0;
    bool sectionFound = false;
    std::size_t insertAt = 0;
};

std::size_t ModelStart(std::string_view bytes)
{
    return bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
}

ModelScan ModelFind(std::string_view bytes, std::string_view section, std::string_view key)
{
    std::vector<ModelLine> lines;
    // CR LF, LF and CR each end a line.
    for (std::size_t pos = ModelStart(bytes); pos < bytes.size();) {
        ModelLine line{pos, pos, pos};
        while (line.end < bytes.size() && bytes[line.end] != '\r' && bytes[line.end] != '\n')
            ++line.end;
        line.next = line.end;
        if (line.next < bytes.size() && bytes[line.next] == '\r')
            ++line.next;
        if (line.next < bytes.size() && bytes[line.next] == '\n' && (line.next == line.end || bytes[line.end] == '\r'))
            ++line.next;
        lines.push_back(line);
        pos = line.next;
    }

    ModelScan scan;
    bool inSection = false;
    bool inFirstSection = false;
    for (const ModelLine& line : lines) {
        const std::string_view text = bytes.substr(line.begin, line.end - line.begin);
        const std::string_view trimmed = Trim(text);
        if (trimmed.empty())
            continue;
        if (trimmed.front() == '[') {
            const std::string_view inside = text.substr(text.find('[') + 1);
            inSection = SameName(Trim(inside.substr(0, inside.find(']'))), section);
            inFirstSection = inSection && !scan.sectionFound;
            scan.sectionFound = scan.sectionFound || inSection;
            if (inFirstSection)
                scan.insertAt = line.next;
            continue;
        }
        if (inFirstSection)
            scan.insertAt = line.next;
        if (!inSection || trimmed.front() == ';' || trimmed.front() == '#')
            continue;
        const std::size_t equals = text.find('=');
        if (equals != std::string_view::npos && SameName(Trim(text.substr(0, equals)), key)) {
            scan.keyLine = line;
            scan.equals = line.begin + equals;
            return scan;
        }
    }
    return scan;
}

// The random files use only high bytes that Windows-1252 maps to the same
// code point (0xA0-0xFF), so Latin-1 stands in for it here.
std::string ModelValue(std::string_view bytes, const ModelScan& scan)
{
    const ModelLine& line = *scan.keyLine;
    const std::string_view text = bytes.substr(line.begin, line.end - line.begin);
    std::string_view raw = bytes.substr(scan.equals + 1, line.end - scan.equals - 1);
    raw = Trim(raw.substr(0, raw.find('\0'))); // a NUL ends the value
    const bool utf8 = QUtf8StringView(text.data(), static_cast<qsizetype>(text.size())).isValidUtf8();
    std::string out;
    for (char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0)
            continue;
        if (utf8 || byte < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    // Keep 127 code points: cut before the 128th lead byte.
    std::size_t chars = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if ((static_cast<unsigned char>(out[i]) & 0xC0) != 0x80 && ++chars > 127)
            return out.substr(0, i);
    }
    return out;
}

std::string ModelReplace(std::string_view bytes, std::string_view section, std::string_view key, std::string_view value)
{
    std::string clean;
    for (char c : value) {
        if (c != '\r' && c != '\n' && c != '\0')
            clean += c;
    }
    const ModelScan scan = ModelFind(bytes, section, key);
    if (scan.keyLine) {
        return std::string(bytes.substr(0, scan.equals + 1)) + clean + std::string(bytes.substr(scan.keyLine->end));
    }
    // New lines end as the file's first line does.
    const std::size_t firstEnd = bytes.find_first_of("\r\n", ModelStart(bytes));
    std::string eol = "\n";
    if (firstEnd != std::string_view::npos)
        eol = bytes.substr(firstEnd, 2) == "\r\n" ? "\r\n" : std::string(1, bytes[firstEnd]);
    const std::size_t at = scan.sectionFound ? scan.insertAt : bytes.size();
    std::string added;
    if (at > ModelStart(bytes) && bytes[at - 1] == '\r') {
        if (at == bytes.size() && eol == "\r\n")
            added = "\n";
    } else if (at > ModelStart(bytes) && bytes[at - 1] != '\n') {
        added = eol;
    }
    if (!scan.sectionFound)
        added += "[" + std::string(section) + "]" + eol;
    added += std::string(key) + "=" + clean + eol;
    return std::string(bytes.substr(0, at)) + added + std::string(bytes.substr(at));
}

TEST(IniModel, ScannerAgreesWithLineByLineRules)
{
    const std::vector<std::string> pieces = {
        "[",
        "]",
        "=",
        ";",
        "#",
        "\n",
        "\r\n",
        "\r",
        " ",
        "\t",
        "\0"s,
        "K",
        "k",
        "S",
        "s",
        "x",
        "\xF1",
        "\xC3\xB1",
        "\xEF\xBB\xBF",
        "[S]",
        " [ s ] ",
        "[S",
        "[T]",
        "K=",
        " k =",
        "\tK\t=\t",
        "KK=",
        "K x=",
        "S=",
        "\n[S]\n",
        "\n[T]\n",
        "\nK=1",
        "\n  \n",
        "\r\r\n",
        "[S]x",
        "[ S\r",
    };
    struct Names {
        const char* section;
        const char* key;
    };
    const Names names[] = {{"S", "K"}, {"s", "kk"}, {"T", "K"}, {"S", "K x"}, {"S", "x"}};
    const char* const values[] = {"v", " 2", "", "a\r\nb", "Mu\xC3\xB1oz"};

    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        std::string file;
        const int count = static_cast<int>(random() % 48);
        for (int i = 0; i < count; ++i)
            file += pieces[random() % pieces.size()];
        const Names& n = names[random() % std::size(names)];
        const char* value = values[random() % std::size(values)];
        SCOPED_TRACE(testing::Message() << "round " << round << ", [" << n.section << "] " << n.key << ", file "
                                        << testing::PrintToString(file));

        const ModelScan model = ModelFind(file, n.section, n.key);
        EXPECT_EQ(LookupIniValue(file, n.section, n.key), model.keyLine ? ModelValue(file, model) : "");
        EXPECT_EQ(ReplaceIniValue(file, n.section, n.key, value), ModelReplace(file, n.section, n.key, value));
        if (HasFailure())
            break;
    }
}

} // namespace
