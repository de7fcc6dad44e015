// The one JSON reader of the game's files: how deep it lets a text nest, and that brackets
// inside strings do not count.

#include "engine/core/JsonSyntax.h"

#include <gtest/gtest.h>
#include <string>

namespace lg::test {
namespace {

// Wraps the inner text in depth arrays: nested(2, "1") gives [[1]].
std::string nested(std::size_t depth, const std::string& inside = "") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

TEST(JsonSyntax, TakesNestingUpToTheLimitAndRefusesTheNextLevelWhereItOpens) {
    nlohmann::json value;
    EXPECT_EQ(parseJson(nested(kMaxJsonDepth), value), std::nullopt);
    EXPECT_TRUE(value.is_array());

    nlohmann::json untouched = "kept";
    std::optional<JsonSyntaxError> error = parseJson("\n  " + nested(kMaxJsonDepth + 1), untouched);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->place(), "2:" + std::to_string(kMaxJsonDepth + 3));
    EXPECT_EQ(error->problem, "nested deeper than 64 levels");
    EXPECT_EQ(untouched, "kept");
}

TEST(JsonSyntax, BracketsInStringsAndEscapedQuotesDoNotCount) {
    nlohmann::json value;
    const std::string brackets(1000, '[');
    // If the escaped quote ended the string, the 1000 brackets after it would count and the parse
    // would fail.
    EXPECT_EQ(parseJson(nested(kMaxJsonDepth, "\"\\\"" + brackets + "\""), value), std::nullopt);
    // The prefix is 8 characters long and opens one real level. The 64th bracket of the nested
    // part is therefore level 65, at column 8 + 64 = 72.
    std::optional<JsonSyntaxError> error = parseJson("[\"\\\"[\", " + nested(kMaxJsonDepth) + "]", value);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->place(), "1:" + std::to_string(8 + kMaxJsonDepth));
}

TEST(JsonSyntax, AnErrorBeforeTheDeepPartIsTheOneReported) {
    nlohmann::json value;
    // The parser trips on the comma at column 5, long before the depth limit is reached.
    std::optional<JsonSyntaxError> error = parseJson("[tru, " + nested(100000), value);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->place(), "1:5");
    EXPECT_NE(error->problem.find("syntax error"), std::string::npos) << error->problem;
}

TEST(JsonSyntax, LongTextsAreCutOnACharacterBoundary) {
    EXPECT_EQ(shortened("short"), "short");
    // The limit includes the three dots: 7 kept bytes + 3 = 10.
    EXPECT_EQ(shortened(std::string(50, 'x'), 10), "xxxxxxx...");
    // "é" is two bytes: a cut never splits it.
    EXPECT_EQ(shortened("abcdeé" + std::string(20, 'y'), 9), "abcde...");
    // A limit of 10 leaves 7 bytes, just enough for five letters and the two-byte character; a
    // limit of 9 leaves 6, so that character is dropped whole.
    EXPECT_EQ(shortened("abcdeé" + std::string(20, 'y'), 10), "abcdeé...");
}

} // namespace
} // namespace lg::test
