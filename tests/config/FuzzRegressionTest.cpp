// Inputs the fuzz target fuzz_ini (fuzz/) found to break a rule, kept as
// plain tests.

#include "config/IniText.h"

#include <gtest/gtest.h>

#include <string>

// A name that is not UTF-8 matches no line: a UTF-8 line holds other bytes,
// and a Windows-1252 line is read as other letters. Writing one used to add a
// fresh line or section on every write.
TEST(FuzzRegression, NamesThatAreNotUtf8AreNeverWritten)
{
    const struct {
        const char* file;
        const char* section;
        const char* key;
    } cases[] = {
        {"[OPTIONS]\r\nBoard=1\r\n", "OPTIONS", "Bo\xD1\xD1"},
        {"[S]\nBo\xD1\xD1=1\n", "S", "Bo\xD1\xD1"},
        {"[S]\nBo\xC3\x91=1\n", "S", "Bo\xC3"},
        {"[A\xF1o]\nK=1\n", "A\xF1o", "K"},
        {"", "\xFF", "K"},
        {"[S]\n", "S", "\xED\xA0\x80"}, // a surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.file)) + " [" + c.section + "] " + c.key);
        EXPECT_EQ(ReplaceIniValue(c.file, c.section, c.key, "2"), c.file);
        EXPECT_EQ(LookupIniValue(c.file, c.section, c.key), "");
    }
    // The same names spelt in UTF-8 still find those lines.
    EXPECT_EQ(LookupIniValue("[S]\nBo\xD1\xD1=1\n", "S", "Bo\xC3\x91\xC3\x91"), "1");
    EXPECT_EQ(LookupIniValue("[A\xF1o]\nK=1\n", "A\xC3\xB1o", "K"), "1");
}

// A value that is not UTF-8, written into a UTF-16 file, once took the line
// end after it into a broken sequence; it is now written as Windows-1252.
TEST(FuzzRegression, AValueThatIsNotUtf8KeepsAUtf16FileWhole)
{
    static constexpr char kFile[] = "\xFF\xFE[\0S\0]\0\n\0K\0=\0x\0\n\0A\0=\0"
                                    "1\0\n\0";
    const std::string file(kFile, sizeof kFile - 1);
    const std::string written = ReplaceIniValue(file, "S", "K", "J\xA9\x88\xA9");
    EXPECT_EQ(LookupIniValue(written, "S", "K"), "J\xC2\xA9\xCB\x86\xC2\xA9");
    EXPECT_EQ(LookupIniValue(written, "S", "A"), "1");
    EXPECT_EQ(ReplaceIniValue(written, "S", "K", "J\xA9\x88\xA9"), written);
}
