#include "config/IniText.h"
#include "tests/support/Utf16Bytes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace {

using namespace std::string_literals;

struct LookupCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    std::string expected;
};

void PrintTo(const LookupCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string CaseName(const testing::TestParamInfo<LookupCase>& param)
{
    return param.param.name;
}

class IniLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(IniLookup, FindsTheValue)
{
    const LookupCase& c = GetParam();
    EXPECT_EQ(LookupIniValue(c.file, c.section, c.key), c.expected);
}

const LookupCase kLayoutCases[] = {
    {"GameLayout", "[OPTIONS]\nBoard= 2\nBoardCols= 30\nCounterClock=F\n", "OPTIONS", "BoardCols", "30"},
    {"CrlfFile", "[OPTIONS]\r\nBoard= 2\r\nBoardCols= 30\r\n", "OPTIONS", "Board", "2"},
    {"CrlfLastLineWithoutLf", "[OPTIONS]\r\nBoard= 2\r", "OPTIONS", "Board", "2"},
    {"NoFinalNewline", "[OPTIONS]\nBoard= 2", "OPTIONS", "Board", "2"},
    {"ByteOrderMarkBeforeFirstSection", "\xEF\xBB\xBF[OPTIONS]\nBoard=3\n", "OPTIONS", "Board", "3"},
    {"SectionCaseIgnored", "[options]\nBoard=4\n", "OPTIONS", "Board", "4"},
    {"KeyCaseIgnored", "[OPTIONS]\nbOARD=5\n", "Options", "BOARD", "5"},
    {"BlanksAroundEverything", " \t[ \tOPTIONS\t ] \n \t Board \t=\t 6 \t\n", "OPTIONS", "Board", "6"},
    {"InnerBlanksKept", "[BESTTIME]\nName0= Ana  Rosa \n", "BESTTIME", "Name0", "Ana  Rosa"},
    {"QuotesKept", "[BESTTIME]\nName0=\"Ana\"\n", "BESTTIME", "Name0", "\"Ana\""},
    {"ValueHoldsEquals", "[S]\nK=a=b\n", "S", "K", "a=b"},
    {"TextAfterHeaderIgnored", "[OPTIONS] ; the game's own\nBoard=7\n", "OPTIONS", "Board", "7"},
    {"HeaderWithoutBracket", "[OPTIONS\nBoard=8\n", "OPTIONS", "Board", "8"},
    {"CommentsSkipped", "[OPTIONS]\n;Board=1\n  # Board=2\nBoard=9\n", "OPTIONS", "Board", "9"},
    {"LineWithoutEqualsSkipped", "[OPTIONS]\nBoard\nBoard=10\n", "OPTIONS", "Board", "10"},
    {"LinesBeforeAnySectionIgnored", "Board=1\n[OPTIONS]\nBoard=11\n", "OPTIONS", "Board", "11"},
    {"OtherSectionsSkipped", "[Other]\nBoard=1\n[OPTIONS]\nBoard=12\n[More]\nBoard=2\n", "OPTIONS", "Board", "12"},
    {"SimilarKeysNotTaken", "[OPTIONS]\nBoardCols=1\nXBoard=2\nBoard=13\n", "OPTIONS", "Board", "13"},
    {"NulEndsTheValue", "[S]\nK=T\0X\n"s, "S", "K", "T"},
    {"NulElsewhereHarmless", "[S]\n\0\0junk\0\nK=14\n"s, "S", "K", "14"},
    {"EmptyValue", "[S]\nK=   \nK=not this\n", "S", "K", ""},
};
INSTANTIATE_TEST_SUITE_P(Layout, IniLookup, testing::ValuesIn(kLayoutCases), CaseName);

const LookupCase kFirstMatchCases[] = {
    {"DuplicateKeyFirstWins", "[S]\nK=1\nK=2\n", "S", "K", "1"},
    {"DuplicateKeyDifferentCase", "[S]\nk=1\nK=2\n", "S", "K", "1"},
    {"LaterDuplicateSectionSearched", "[S]\nA=1\n[T]\nK=9\n[S]\nK=2\n[S]\nK=3\n", "S", "K", "2"},
    {"FirstSectionHoldingKeyWins", "[S]\nK=1\n[S]\nK=2\n", "S", "K", "1"},
};
INSTANTIATE_TEST_SUITE_P(FirstMatch, IniLookup, testing::ValuesIn(kFirstMatchCases), CaseName);

const LookupCase kMissingCases[] = {
    {"EmptyFile", "", "S", "K", ""},
    {"OnlyByteOrderMark", "\xEF\xBB\xBF", "S", "K", ""},
    {"MissingSection", "[T]\nK=1\n", "S", "K", ""},
    {"MissingKey", "[S]\nA=1\n", "S", "K", ""},
    {"KeyOnlyBeforeSections", "K=1\n[S]\nA=1\n", "S", "K", ""},
    {"KeyOnlyInComment", "[S]\n;K=1\n", "S", "K", ""},
    {"SectionPrefixIsNotSection", "[SS]\nK=1\n", "S", "K", ""},
    {"EmptyKeyNotLooked", "[S]\n=1\n", "S", "", ""},
    {"EmptySectionNotLooked", "[]\nK=1\n", "", "K", ""},
    {"KeyWithLineBreak", "[S]\nA\nK=1\n", "S", "A\nK", ""},
    {"BinaryGarbage", "\x01\xFF[\x00\xFE]=\x9D\r\r\n\xC3"s, "S", "K", ""},
};
INSTANTIATE_TEST_SUITE_P(Missing, IniLookup, testing::ValuesIn(kMissingCases), CaseName);

// Lines are decoded one by one: UTF-8 when valid, else Windows-1252.
const LookupCase kEncodingCases[] = {
    {"Cp1252Name", "[BESTTIME]\r\nName0=Mu\xF1oz\r\n", "BESTTIME", "Name0", "Mu\xC3\xB1oz"},
    {"Utf8NameNotDecodedAgain", "[BESTTIME]\nName0=Mu\xC3\xB1oz\n", "BESTTIME", "Name0", "Mu\xC3\xB1oz"},
    {"Cp1252HighTable", "[S]\nK=\x80\x8A\x93\x94\x9F\n", "S", "K",
     "\xE2\x82\xAC\xC5\xA0\xE2\x80\x9C\xE2\x80\x9D\xC5\xB8"},
    {"Cp1252Undefined", "[S]\nK=\x81\x8D\x8F\x90\x9D\n", "S", "K",
     "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"EachLineOnItsOwn", "[S]\nA=\xE9t\xE9\nK=\xC3\xA9t\xC3\xA9\nB=\xE9\n", "S", "K", "\xC3\xA9t\xC3\xA9"},
    {"NeighbourLineDoesNotDecide", "[S]\nA=\xC3\xA9\nK=\xE9\n", "S", "K", "\xC3\xA9"},
    // One bad byte anywhere makes the whole line Windows-1252.
    {"WholeLineDecides", "[S]\nK=\xC3\xB1 \xF1\n", "S", "K", "\xC3\x83\xC2\xB1 \xC3\xB1"},
    {"OverlongIsNotUtf8", "[S]\nK=\xC0\xAF\n", "S", "K", "\xC3\x80\xC2\xAF"},
    {"SurrogateIsNotUtf8", "[S]\nK=\xED\xA0\x80\n", "S", "K", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
    {"TruncatedSequenceIsNotUtf8", "[S]\nK=ab\xE2\x82\n", "S", "K", "ab\xC3\xA2\xE2\x80\x9A"},
    {"FourByteUtf8Kept", "[S]\nK=\xF0\x9F\x98\x80\n", "S", "K", "\xF0\x9F\x98\x80"},
    {"Cp1252SectionName", "[A\xF1o]\nK=1\n", "A\xC3\xB1o", "K", "1"},
    {"Utf8SectionName", "[A\xC3\xB1o]\nK=2\n", "A\xC3\xB1o", "K", "2"},
    {"Cp1252KeyName", "[S]\nA\xF1o=3\n", "S", "A\xC3\xB1o", "3"},
    {"NonAsciiKeyFirstMatch", "[S]\n;A\xC3\xB1o=0\nA\xF1o=1\nA\xC3\xB1o=2\n", "S", "A\xC3\xB1o", "1"},
    {"NonAsciiKeyLaterSection", "[S]\nx=1\n[T]\nA\xC3\xB1o=9\n[S]\n  a\xC3\xB1O = 2\r\n", "S", "A\xC3\xB1o", "2"},
    {"NonAsciiKeyStopsAtHeader", "[S]\nx=1\n  [T]\nA\xC3\xB1o=9\n", "S", "A\xC3\xB1o", ""},
    {"NonAsciiKeyNotBeforeSections", "A\xC3\xB1o=9\n[S]\n", "S", "A\xC3\xB1o", ""},
};
INSTANTIATE_TEST_SUITE_P(Encoding, IniLookup, testing::ValuesIn(kEncodingCases), CaseName);

// Every line end ends a line, whoever wrote the file.
const LookupCase kLineEndCases[] = {
    {"CrOnly", "[OPTIONS]\rBoard= 2\rCounterClock=T\r", "OPTIONS", "CounterClock", "T"},
    {"CrOnlyFirstKey", "[OPTIONS]\rBoard= 2\rCounterClock=T", "OPTIONS", "Board", "2"},
    {"CrCrLf", "[OPTIONS]\r\nCounterClock=T\r\r\nBoard= 1\r\r\n", "OPTIONS", "CounterClock", "T"},
    {"MixedEnds", "[A]\nX=1\r[OPTIONS]\r\nBoard= 4\r", "OPTIONS", "Board", "4"},
    {"CrEndsTheSection", "[A]\rBoard=1\r[OPTIONS]\rBoard=5\r", "OPTIONS", "Board", "5"},
    {"CrBeforeHeaderNotAKey", "[OPTIONS]\rX=1\r[A]\rBoard=1\r", "OPTIONS", "Board", ""},
};
INSTANTIATE_TEST_SUITE_P(LineEnd, IniLookup, testing::ValuesIn(kLineEndCases), CaseName);

const LookupCase kUtf16Cases[] = {
    {"LittleEndian", Utf16(u"[OPTIONS]\r\nBoard= 2\r\n"), "OPTIONS", "Board", "2"},
    {"BigEndian", Utf16(u"[OPTIONS]\r\nBoard= 2\r\n", false), "OPTIONS", "Board", "2"},
    {"NameBecomesUtf8", Utf16(u"[BESTTIME]\r\nName0=Mu\u00F1oz\r\n"), "BESTTIME", "Name0", "Mu\xC3\xB1oz"},
    {"SurrogatePair", Utf16(u"[BESTTIME]\nName0=a\U0001F600\n"), "BESTTIME", "Name0", "a\xF0\x9F\x98\x80"},
    {"OddLastByte", Utf16(u"[S]\nK=1\n") + "\x41", "S", "K", "1"},
    {"Utf16WithoutMarkIsNotRead", Utf16(u"[S]\nK=1\n").substr(2), "S", "K", ""},
};
INSTANTIATE_TEST_SUITE_P(Utf16, IniLookup, testing::ValuesIn(kUtf16Cases), CaseName);

std::string Repeat(std::string_view piece, std::size_t count)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += piece;
    return out;
}

// Values longer than 127 code points are cut, never inside a UTF-8 sequence.
const LookupCase kLengthCases[] = {
    {"ExactlyMaxKept", "[S]\nK=" + Repeat("a", 127) + "\n", "S", "K", Repeat("a", 127)},
    {"OneOverCut", "[S]\nK=" + Repeat("a", 128) + "\n", "S", "K", Repeat("a", 127)},
    {"VeryLongCut", "[S]\nK=" + Repeat("b", 10000) + "\n", "S", "K", Repeat("b", 127)},
    {"TwoByteCharsCountOnce", "[S]\nK=" + Repeat("\xC3\xB1", 200) + "\n", "S", "K", Repeat("\xC3\xB1", 127)},
    {"ThreeByteAtCut", "[S]\nK=" + Repeat("a", 126) + "\xE2\x82\xAC" + "b\n", "S", "K",
     Repeat("a", 126) + "\xE2\x82\xAC"},
    {"FourByteAtCut", "[S]\nK=" + Repeat("a", 126) + "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\n", "S", "K",
     Repeat("a", 126) + "\xF0\x9F\x98\x80"},
    {"Cp1252CharsCountOnce", "[S]\nK=" + Repeat("\xF1", 200) + "\n", "S", "K", Repeat("\xC3\xB1", 127)},
    {"LeadingBlanksNotCounted", "[S]\nK=      " + Repeat("c", 130) + "\n", "S", "K", Repeat("c", 127)},
    {"BlanksBeforeNulNotCounted", "[S]\nK=  " + Repeat("d", 130) + "\0" + Repeat("e", 10) + "\n", "S", "K",
     Repeat("d", 127)},
};
INSTANTIATE_TEST_SUITE_P(Length, IniLookup, testing::ValuesIn(kLengthCases), CaseName);

TEST(IniLookupHostile, ManySectionsBeforeTheOneWanted)
{
    std::string file;
    for (int i = 0; i < 100000; ++i)
        file += "[Section" + std::to_string(i) + "]\nBoard=" + std::to_string(i) + "\n";
    file += "[OPTIONS]\nBoard= 3\n";
    EXPECT_EQ(LookupIniValue(file, "OPTIONS", "Board"), "3");
    EXPECT_EQ(LookupIniValue(file, "section99999", "board"), "99999");
    EXPECT_EQ(LookupIniValue(file, "OPTIONS", "BoardCols"), "");
}

TEST(IniLookupHostile, HugeSingleLines)
{
    const std::string longHeader = "[" + std::string(5'000'000, 'x') + "\n";
    const std::string longKey = std::string(5'000'000, 'K') + "=1\n";
    const std::string blanks = std::string(5'000'000, ' ') + "\n";
    const std::string file = longHeader + "[S]\n" + longKey + blanks + "K=" + std::string(5'000'000, 'v') + "\n";
    EXPECT_EQ(LookupIniValue(file, "S", "K"), std::string(127, 'v'));
}

} // namespace
