/*
 * Pins down the text format of the preferences: a header line, then one quoted key, one space and
 * one 32-bit integer per line. The first tests compare encode() with exact text and send awkward
 * keys through encode() and parse() and back. The parameterised suite then feeds parse() one
 * broken text per BadStore and checks the line, the column and part of the message, and that no
 * values come back. Lines and columns count from 1.
 */
#include "engine/core/PrefsText.h"

#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>

namespace lg {
namespace {

TEST(PrefsText, WritesAHeaderThenOneLinePerKeyInKeyOrder) {
    // Keys are ordered by byte value, so the capital G comes before the small a and b.
    EXPECT_EQ(PrefsText::encode({{"b", -3}, {"GameSound", 1}, {"a", 0}}),
              "lgprefs 1\n\"GameSound\" 1\n\"a\" 0\n\"b\" -3\n");
    EXPECT_EQ(PrefsText::encode({}), "lgprefs 1\n");
}

TEST(PrefsText, EscapesQuotesBackslashesAndControlBytesOnly) {
    EXPECT_EQ(PrefsText::encode({{"say \"hi\"\\\n\r\t\x01\x7f", 1}}),
              "lgprefs 1\n\"say \\\"hi\\\"\\\\\\n\\r\\t\\x01\\x7f\" 1\n");
    // Bytes above the ASCII range pass through unescaped, so UTF-8 keys stay readable in the
    // store.
    EXPECT_EQ(PrefsText::encode({{"Grüße", 2}}), "lgprefs 1\n\"Grüße\" 2\n");
}

TEST(PrefsText, ReadsBackWhatItWrites) {
    // The keys cover the empty key, each kind of escape and multi-byte text, and the values
    // include both ends of int. The key with a nul byte is given its length, 8, because a plain
    // literal would end at the nul.
    const std::map<std::string, int> values = {
        {"", 7},
        {"GameSound", 1},
        {"with space", INT_MIN},
        {"quote\"back\\slash", INT_MAX},
        {std::string("nul\0byte", 8), -1},
        {"\n\r\t\x1f\x7f", 0},
        {"Grüße 🍢", 42},
    };
    const PrefsText::Parsed parsed = PrefsText::parse(PrefsText::encode(values));
    ASSERT_FALSE(parsed.error) << parsed.error->what;
    EXPECT_EQ(parsed.values, values);
}

// The encoder writes hex digits in lower case, so the round trip alone would not cover this.
TEST(PrefsText, AcceptsUpperCaseHexEscapes) {
    const PrefsText::Parsed parsed = PrefsText::parse("lgprefs 1\n\"a\\x1F\" 5\n");
    ASSERT_FALSE(parsed.error);
    EXPECT_EQ(parsed.values, (std::map<std::string, int>{{"a\x1f", 5}}));
}

struct BadStore {
    const char* name;
    std::string text;
    int line;
    int column;
    const char* what;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of BadStore.
// Failures then show the case name.
void PrintTo(const BadStore& c, std::ostream* os) {
    *os << c.name;
}

class PrefsTextBad : public ::testing::TestWithParam<BadStore> {};

TEST_P(PrefsTextBad, NamesTheLineAndColumnAndKeepsNothing) {
    const BadStore& bad = GetParam();
    const PrefsText::Parsed parsed = PrefsText::parse(bad.text);
    // An ASSERT, because the lines below read through parsed.error.
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(parsed.error->line, bad.line);
    EXPECT_EQ(parsed.error->column, bad.column);
    EXPECT_NE(parsed.error->what.find(bad.what), std::string::npos) << parsed.error->what;
    EXPECT_TRUE(parsed.values.empty());
}

const std::string kHead = "lgprefs 1\n\"ok\" 1\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsTextBad,
    ::testing::Values(BadStore{"Empty", "", 1, 1, "empty"},
                      BadStore{"OtherHeader", "lgprefs 2\n", 1, 1, "header"},
                      BadStore{"JsonInstead", "{\"GameSound\": 1}\n", 1, 1, "header"},
                      BadStore{"CutInTheHeader", "lgpre", 1, 6, "cut short"},
                      BadStore{"CutInAnEntry", kHead + "\"GameSo", 3, 8, "cut short"},
                      BadStore{"CutAfterTheValue", kHead + "\"a\" 12", 3, 7, "cut short"},
                      BadStore{"NoQuote", kHead + "GameSound 1\n", 3, 1, "quoted key"},
                      BadStore{"BlankLine", kHead + "\n", 3, 1, "quoted key"},
                      BadStore{"UnclosedKey", kHead + "\"abc 1\n", 3, 7, "closing quote"},
                      BadStore{"UnknownEscape", kHead + "\"a\\q\" 1\n", 3, 3, "unknown escape"},
                      BadStore{"ShortHexEscape", kHead + "\"a\\x4\" 1\n", 3, 3, "hex digits"},
                      BadStore{"NoSpace", kHead + "\"a\"1\n", 3, 4, "one space"},
                      BadStore{"TwoSpaces", kHead + "\"a\"  1\n", 3, 5, "integer"},
                      BadStore{"NoValue", kHead + "\"a\" \n", 3, 5, "integer"},
                      BadStore{"PlusSign", kHead + "\"a\" +1\n", 3, 5, "integer"},
                      BadStore{"Fraction", kHead + "\"a\" 1.5\n", 3, 6, "after the value"},
                      BadStore{"TrailingSpace", kHead + "\"a\" 1 \n", 3, 6, "after the value"},
                      BadStore{"WindowsLineEnd", kHead + "\"a\" 1\r\n", 3, 6, "after the value"},
                      BadStore{"TooBig", kHead + "\"a\" 2147483648\n", 3, 5, "32 bits"},
                      BadStore{"TooSmall", kHead + "\"a\" -2147483649\n", 3, 5, "32 bits"},
                      BadStore{"SameKeyTwice", kHead + "\"b\" 2\n\"ok\" 3\n", 4, 1, "twice"}),
    [](const ::testing::TestParamInfo<BadStore>& c) { return std::string(c.param.name); });

} // namespace
} // namespace lg
