#include "core/Rutinas.h"
#include "tests/support/Fakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

TEST(ParseNumber, ReadsTheSpanishWayAndStopsAtTheFirstForeignCharacter)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},       {" 2", 2},     {"1,6", 1.6},   {"2.0", 20},   {"2.5", 25}, {"1.234,5", 1234.5},
        {"05:30", 5},  {"0530", 530}, {"-1", -1},     {"+7", 7},     {"abc", 0},  {"12abc", 12},
        {"-", 0},      {",5", 0.5},   {"1e3", 1000},  {"1E+2", 100}, {"2e", 2},   {"2e-", 2},
        {" 1 2 ", 12}, {"\t-3", -3},  {"1,2,3", 1.2}, {"--1", 0},    {"0x10", 0}, {"1e-400", 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::isinf(ParseNumber("1e400")));
    EXPECT_LT(ParseNumber("-1e400"), 0);
}

TEST(ReadLeadingNumber, KeepsDotsAsDecimalPoints)
{
    EXPECT_DOUBLE_EQ(ReadLeadingNumber("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(ReadLeadingNumber("1,5"), 1);
    EXPECT_DOUBLE_EQ(ReadLeadingNumber("-1"), -1);
    EXPECT_DOUBLE_EQ(ReadLeadingNumber(""), 0);
}

TEST(ToInteger, RoundsHalvesToEvenAndRefusesWhatA16BitNumberCannotHold)
{
    const struct {
        double value;
        std::int16_t expected;
    } cases[] = {
        {2.5, 2},   {3.5, 4},       {-2.5, -2},       {1.6, 2},     {-1.6, -2}, {0.5, 0},
        {1.5, 2},   {32767, 32767}, {-32768, -32768}, {32767.5, 0}, {32768, 0}, {-32769, 0},
        {1e300, 0}, {INFINITY, 0},  {-INFINITY, 0},   {NAN, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToInteger(c.value), c.expected) << c.value;
    }
}

TEST(FilterDigits, LetsDigitsAndBackspaceThroughAndBeepsForAnythingElse)
{
    int intBeeps = 0;
    const auto Beep = [&] { ++intBeeps; };
    for (const char16_t ch : u"0123456789\b") {
        if (ch == 0) {
            break; // the literal's terminator
        }
        auto code = static_cast<std::int16_t>(ch);
        EXPECT_EQ(FilterDigits(code, Beep), static_cast<std::int16_t>(ch));
        EXPECT_EQ(code, static_cast<std::int16_t>(ch));
    }
    EXPECT_EQ(intBeeps, 0);
    for (const char16_t ch :
         {u'a', u'-', u',', u'.', u' ', char16_t{3}, char16_t{22}, char16_t{24}, char16_t{0}, u'ñ'}) {
        auto code = static_cast<std::int16_t>(ch);
        EXPECT_EQ(FilterDigits(code, Beep), 0) << static_cast<int>(ch);
        EXPECT_EQ(code, 0);
    }
    EXPECT_EQ(intBeeps, 10);
}

namespace {

struct Box final : SelectableText {
    int intLength = 0;
    int intStart = -1;
    int intSelected = -1;
    int TextLength() const override { return intLength; }
    void SetSelStart(int v) override { intStart = v; }
    void SetSelLength(int v) override { intSelected = v; }
};

} // namespace

TEST(SelectAllText, SelectsTheWholeTextOrNothingInAnEmptyBox)
{
    Box box;
    box.intLength = 7;
    SelectAllText(box);
    EXPECT_EQ(box.intStart, 0);
    EXPECT_EQ(box.intSelected, 7);
    box.intLength = 0;
    SelectAllText(box);
    EXPECT_EQ(box.intStart, 0);
    EXPECT_EQ(box.intSelected, 0);
}

TEST(FormatCount, ShowsAtLeastThreeDigitsWithTheSignInFront)
{
    EXPECT_EQ(FormatCount(10), "010");
    EXPECT_EQ(FormatCount(0), "000");
    EXPECT_EQ(FormatCount(99), "099");
    EXPECT_EQ(FormatCount(120), "120");
    EXPECT_EQ(FormatCount(-1), "-001");
    EXPECT_EQ(FormatCount(-1234), "-1234");
}

TEST(FormatMinutesSeconds, DropsTheHours)
{
    EXPECT_EQ(FormatMinutesSeconds(0), "00:00");
    EXPECT_EQ(FormatMinutesSeconds(75), "01:15");
    EXPECT_EQ(FormatMinutesSeconds(3600 + 2 * 60 + 3), "02:03");
    EXPECT_EQ(FormatMinutesSeconds(3599), "59:59");
}

TEST(LeftRightChars, CountCharactersNotBytes)
{
    EXPECT_EQ(LeftChars("ñañ", 2), "ña");
    EXPECT_EQ(RightChars("ñañ", 2), "añ");
    EXPECT_EQ(LeftChars("5", 2), "5");
    EXPECT_EQ(RightChars("", 2), "");
}

TEST(RandomBetween, StaysInRangeWithHalfWeightAtTheEnds)
{
    FakeClock clock;
    std::map<int, int> counts;
    constexpr int kDraws = 200000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[RandomBetween(clock, 1, 5)];
    }
    ASSERT_EQ(counts.size(), 5U);
    EXPECT_EQ(counts.begin()->first, 1);
    EXPECT_EQ(counts.rbegin()->first, 5);
    // Four intervals of width 1/4: the inner values get 1/4, the ends 1/8.
    for (int v = 2; v <= 4; ++v) {
        EXPECT_NEAR(counts[v] / double(kDraws), 0.25, 0.01) << v;
    }
    EXPECT_NEAR(counts[1] / double(kDraws), 0.125, 0.01);
    EXPECT_NEAR(counts[5] / double(kDraws), 0.125, 0.01);
}

TEST(RandomBetween, NeverRepeatsItsDrawsWhileTheClockStandsStill)
{
    FakeClock clock; // the seed value never changes
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(RandomBetween(clock, 1, 576));
    }
    EXPECT_GT(seen.size(), 500U);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(RandomBetween(clock, 1, 1), 1);
    }
}
