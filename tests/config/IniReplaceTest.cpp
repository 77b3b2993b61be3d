#include "config/IniText.h"
#include "tests/support/Utf16Bytes.h"

#include <QUtf8StringView>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

struct ReplaceCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    std::string value;
    std::string after;
};

void PrintTo(const ReplaceCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string CaseName(const testing::TestParamInfo<ReplaceCase>& param)
{
    return param.param.name;
}

class IniReplace : public testing::TestWithParam<ReplaceCase> {};

TEST_P(IniReplace, ChangesOnlyThatValue)
{
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(ReplaceIniValue(c.before, c.section, c.key, c.value), c.after);
}

const ReplaceCase kExistingKeyCases[] = {
    {"LeadingBlankWrittenAsGiven", "[OPTIONS]\nBoard= 1\nBoardCols= 9\n", "OPTIONS", "Board", " 2",
     "[OPTIONS]\nBoard= 2\nBoardCols= 9\n"},
    {"EverythingElseKept",
     "\xEF\xBB\xBF; Trozanti\r\n[Other]\r\nBoardCols=5\r\n\r\n[OPTIONS]\r\nBoard= 1\r\n  BoardCols \t= 9 ; wide\r\n"
     "# mine\r\nTool=x=y\r\n",
     "OPTIONS", "BoardCols", " 30",
     "\xEF\xBB\xBF; Trozanti\r\n[Other]\r\nBoardCols=5\r\n\r\n[OPTIONS]\r\nBoard= 1\r\n  BoardCols \t= 30\r\n"
     "# mine\r\nTool=x=y\r\n"},
    {"FileSpellingKept", "[options]\nboard=1\n", "OPTIONS", "Board", "2", "[options]\nboard=2\n"},
    {"LastLineWithoutNewline", "[S]\nK=old", "S", "K", "new", "[S]\nK=new"},
    {"WholeOldValueReplaced", "[S]\nK=a=b\n", "S", "K", "c", "[S]\nK=c\n"},
    {"EmptyValue", "[S]\nK=1\n", "S", "K", "", "[S]\nK=\n"},
    {"OnlyFirstDuplicateKey", "[S]\nK=1\nK=2\n", "S", "K", "v", "[S]\nK=v\nK=2\n"},
    {"KeyInLaterDuplicateSection", "[S]\nA=1\n[T]\nK=9\n[S]\nK=2\n", "S", "K", "v", "[S]\nA=1\n[T]\nK=9\n[S]\nK=v\n"},
    {"Cp1252LineBecomesUtf8", "[BESTTIME]\r\nName0=Mu\xF1oz\r\n", "BESTTIME", "Name0", "M\xC3\xBCller",
     "[BESTTIME]\r\nName0=M\xC3\xBCller\r\n"},
    {"SameValueSameBytes", "[S]\r\nK= 2\r\n", "S", "K", " 2", "[S]\r\nK= 2\r\n"},
};
INSTANTIATE_TEST_SUITE_P(ExistingKey, IniReplace, testing::ValuesIn(kExistingKeyCases), CaseName);

const ReplaceCase kNewKeyCases[] = {
    {"CrlfStaysCrlf", "[OPTIONS]\r\nBoard= 1\r\n", "OPTIONS", "BoardRows", " 16",
     "[OPTIONS]\r\nBoard= 1\r\nBoardRows= 16\r\n"},
    {"BeforeBlankLinesAndNextSection", "[OPTIONS]\nBoard= 1\n\n \t\n[BESTTIME]\nTime0=01:23\n", "OPTIONS",
     "CounterClock", "F", "[OPTIONS]\nBoard= 1\nCounterClock=F\n\n \t\n[BESTTIME]\nTime0=01:23\n"},
    {"SectionWithOnlyHeader", "[S]\n\n[T]\n", "S", "K", "v", "[S]\nK=v\n\n[T]\n"},
    {"AfterTrailingComment", "[S]\nA=1\n;K=1\n", "S", "K", "v", "[S]\nA=1\n;K=1\nK=v\n"},
    {"SectionEndsFileWithoutNewline", "[S]\nA=1", "S", "K", "v", "[S]\nA=1\nK=v\n"},
    {"CrlfSectionEndsFileWithoutNewline", "[S]\r\nA=1", "S", "K", "v", "[S]\r\nA=1\r\nK=v\r\n"},
    {"IntoFirstOfDuplicateSections", "[S]\nA=1\n\n[S]\nB=2\n", "S", "K", "v", "[S]\nA=1\nK=v\n\n[S]\nB=2\n"},
    {"CallerSpellingForNewKey", "[options]\n", "OPTIONS", "BoardCols", "30", "[options]\nBoardCols=30\n"},
    {"KeyBeforeSectionsIsNotThatKey", "K=1\n[S]\n", "S", "K", "v", "K=1\n[S]\nK=v\n"},
};
INSTANTIATE_TEST_SUITE_P(NewKey, IniReplace, testing::ValuesIn(kNewKeyCases), CaseName);

const ReplaceCase kNewSectionCases[] = {
    {"EmptyFile", "", "OPTIONS", "Board", " 2", "[OPTIONS]\nBoard= 2\n"},
    {"OnlyByteOrderMark", "\xEF\xBB\xBF", "S", "K", "v", "\xEF\xBB\xBF[S]\nK=v\n"},
    {"AppendedAtEnd", "[A]\nX=1\n", "OPTIONS", "Board", " 2", "[A]\nX=1\n[OPTIONS]\nBoard= 2\n"},
    {"NoFinalNewline", "[A]\nX=1", "OPTIONS", "Board", " 2", "[A]\nX=1\n[OPTIONS]\nBoard= 2\n"},
    {"CrlfNoFinalNewline", "[A]\r\nX=1", "S", "K", "v", "[A]\r\nX=1\r\n[S]\r\nK=v\r\n"},
    {"LoneCrAtEndCompleted", "[A]\r\nX=1\r", "S", "K", "v", "[A]\r\nX=1\r\n[S]\r\nK=v\r\n"},
    {"FirstLineDecidesEnding", "[A]\nX=1\r\n", "S", "K", "v", "[A]\nX=1\r\n[S]\nK=v\n"},
    {"SingleLineNoEnding", "; note", "S", "K", "v", "; note\n[S]\nK=v\n"},
    {"SimilarSectionIsNotIt", "[SS]\nK=1\n", "S", "K", "v", "[SS]\nK=1\n[S]\nK=v\n"},
};
INSTANTIATE_TEST_SUITE_P(NewSection, IniReplace, testing::ValuesIn(kNewSectionCases), CaseName);

// A value can never add a line or a section.
const ReplaceCase kValueCleaningCases[] = {
    {"LineBreaksDropped", "[S]\nK=1\n[T]\nA=1\n", "S", "K", "a\r\n[T]\nA=2", "[S]\nK=a[T]A=2\n[T]\nA=1\n"},
    {"NulDropped", "[S]\nK=1\n", "S", "K", "a\0b\0"s, "[S]\nK=ab\n"},
    {"CleanedInNewSection", "", "S", "K", "\r\nx\n", "[S]\nK=x\n"},
};
INSTANTIATE_TEST_SUITE_P(ValueCleaning, IniReplace, testing::ValuesIn(kValueCleaningCases), CaseName);

// Names no line could hold are refused instead of being appended on every write.
const ReplaceCase kRefusedNameCases[] = {
    {"EmptyKey", "[S]\n", "S", "", "v", "[S]\n"},
    {"BlankKey", "[S]\n", "S", " \t", "v", "[S]\n"},
    {"KeyWithEquals", "[S]\n", "S", "a=b", "v", "[S]\n"},
    {"KeyWithLineBreak", "[S]\n", "S", "a\nb", "v", "[S]\n"},
    {"KeyLikeComment", "[S]\n", "S", ";a", "v", "[S]\n"},
    {"KeyLikeSection", "[S]\n", "S", "[a", "v", "[S]\n"},
    {"EmptySection", "", "", "K", "v", ""},
    {"SectionWithBracket", "", "a]b", "K", "v", ""},
    {"SectionWithLineBreak", "", "a\r\nb", "K", "v", ""},
};
INSTANTIATE_TEST_SUITE_P(RefusedName, IniReplace, testing::ValuesIn(kRefusedNameCases), CaseName);

// Writes keep the line ends the file already has.
const ReplaceCase kLineEndCases[] = {
    {"CrOnlyValue", "[OPTIONS]\rBoard= 1\rCounterClock=F\r", "OPTIONS", "Board", " 2",
     "[OPTIONS]\rBoard= 2\rCounterClock=F\r"},
    {"CrOnlyNewKey", "[OPTIONS]\rBoard= 1\r[BESTTIME]\r", "OPTIONS", "BoardRows", " 9",
     "[OPTIONS]\rBoard= 1\rBoardRows= 9\r[BESTTIME]\r"},
    {"CrOnlyNewSection", "[OPTIONS]\rBoard= 1", "BESTTIME", "Time1", "00:50",
     "[OPTIONS]\rBoard= 1\r[BESTTIME]\rTime1=00:50\r"},
    {"CrCrLfKeepsItsEnds", "[OPTIONS]\r\nCounterClock=T\r\r\n", "OPTIONS", "CounterClock", "F",
     "[OPTIONS]\r\nCounterClock=F\r\r\n"},
    {"CrCrLfNoDuplicate", "[OPTIONS]\r\nCounterClock=F\r\r\n", "OPTIONS", "CounterClock", "F",
     "[OPTIONS]\r\nCounterClock=F\r\r\n"},
    {"NulEndedValueReplacedWhole", "[S]\nK=T\0X\n"s, "S", "K", "F", "[S]\nK=F\n"},
};
INSTANTIATE_TEST_SUITE_P(LineEnd, IniReplace, testing::ValuesIn(kLineEndCases), CaseName);

// A UTF-16 file stays UTF-16, every other code unit as it was.
const ReplaceCase kUtf16Cases[] = {
    {"ValueInPlace", Utf16(u"; mine\r\n[OPTIONS]\r\nBoard= 1\r\n"), "OPTIONS", "Board", " 2",
     Utf16(u"; mine\r\n[OPTIONS]\r\nBoard= 2\r\n")},
    {"BigEndianNewKey", Utf16(u"[OPTIONS]\r\nBoard= 1\r\n", false), "OPTIONS", "BoardRows", " 9",
     Utf16(u"[OPTIONS]\r\nBoard= 1\r\nBoardRows= 9\r\n", false)},
    {"OnlyTheMark", Utf16(u""), "BESTTIME", "Name1", "Mu\xC3\xB1oz", Utf16(u"[BESTTIME]\nName1=Mu\u00F1oz\n")},
    {"EmojiName", Utf16(u"[BESTTIME]\nName1=x\n"), "BESTTIME", "Name1", "a\xF0\x9F\x98\x80",
     Utf16(u"[BESTTIME]\nName1=a\U0001F600\n")},
    {"StraySurrogateKept", Utf16(u"[A]\nX=\xD800!\n[S]\nK=1\n"), "S", "K", "2", Utf16(u"[A]\nX=\xD800!\n[S]\nK=2\n")},
    {"OddLastByteKept", Utf16(u"[S]\nK=1\n") + "\x41", "S", "K", "2", Utf16(u"[S]\nK=2\n") + "\x41"},
};
INSTANTIATE_TEST_SUITE_P(Utf16, IniReplace, testing::ValuesIn(kUtf16Cases), CaseName);

bool IsValidUtf8(const std::string& text)
{
    return QUtf8StringView(text.data(), static_cast<qsizetype>(text.size())).isValidUtf8();
}

// Random files built from the bytes that matter to the parser: whatever the
// layout, a written value reads back, other keys keep their values, and a
// read never yields NUL or broken UTF-8.
TEST(IniReplaceRandom, WrittenValueReadsBackAndNeighboursKeepTheirs)
{
    const std::vector<std::string> pieces = {
        "[",     "]",  "=",  ";",     "#",          "\n",      "\r\n", "\r",   " ",        "\t",           "\0"s,
        "K",     "k",  "S",  "s",     "A",          "x",       "\xF1", "\xC3", "\xC3\xB1", "\xEF\xBB\xBF", "[S]",
        "[s]\n", "K=", "A=", "\nK=1", "\n[S]\nA=2", "\n[T]\n",
    };
    struct Written {
        std::string value;
        std::string readBack;
    };
    const std::vector<Written> values = {
        {"v", "v"}, {" 2", "2"}, {"Mu\xC3\xB1oz", "Mu\xC3\xB1oz"}, {"", ""}, {"a\nb", "ab"}};

    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        std::string file;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i)
            file += pieces[random() % pieces.size()];
        const Written& written = values[random() % values.size()];
        SCOPED_TRACE(testing::Message() << "round " << round << ", file " << testing::PrintToString(file));

        const std::string neighbourBefore = LookupIniValue(file, "S", "A");
        EXPECT_TRUE(IsValidUtf8(neighbourBefore));
        EXPECT_EQ(neighbourBefore.find('\0'), std::string::npos);

        const std::string updated = ReplaceIniValue(file, "S", "K", written.value);
        EXPECT_EQ(LookupIniValue(updated, "S", "K"), written.readBack);
        EXPECT_EQ(LookupIniValue(updated, "S", "A"), neighbourBefore);
        EXPECT_EQ(LookupIniValue(updated, "T", "K"), LookupIniValue(file, "T", "K"));
        // Writing the same value again changes nothing.
        EXPECT_EQ(ReplaceIniValue(updated, "S", "K", written.value), updated);
        if (HasFailure())
            break;
    }
}

} // namespace
