/*
 * Checks how texts are looked up by key, how a plural form is chosen from a count, how slots in
 * braces are filled and what a malformed table reports. Tables come from JSON literals through one
 * helper that turns a failed parse into a test failure. The error test calls the parser itself,
 * because there a failure is the expected result.
 */
#include "engine/core/StringTable.h"

#include <gtest/gtest.h>
#include <memory>

namespace lg {
namespace {

StringTable parsed(const char* json, const char* language) {
    Result<StringTable> table =
        StringTable::parse(json, "strings/" + std::string(language) + ".json", language);
    EXPECT_TRUE(table) << (table ? "" : table.error().describe());
    // After a failed parse the test goes on with an empty table, so its later expectations fail
    // too instead of crashing on a missing value.
    return table ? std::move(table.value()) : StringTable{};
}

TEST(StringTable, AKeyTheLanguageLacksComesFromEnglishAndAnUnknownOneShowsItself) {
    auto english = std::make_shared<const StringTable>(parsed(R"({"hello": "Hello!", "bye": "Bye!"})", "en"));
    StringTable german = parsed(R"({"hello": "Hallo!"})", "de");
    german.setFallback(english);
    EXPECT_EQ(german.text("hello"), "Hallo!");
    EXPECT_EQ(german.text("bye"), "Bye!");
    // The key is only in the English table, so has() must look through the fallback as text()
    // does.
    EXPECT_TRUE(german.has("bye"));
    EXPECT_EQ(german.text("nowhere"), "nowhere");
    EXPECT_FALSE(german.has("nowhere"));
}

TEST(StringTable, PluralFormsFollowTheLanguageAndFillInTheCount) {
    StringTable russian =
        parsed(R"({"left": {"one": "{n} секунда", "few": "{n} секунды", "many": "{n} секунд",
                                             "other": "{n} секунды"}, "plain": "всё"})",
               "ru");
    EXPECT_EQ(russian.plural("left", 1), "1 секунда");
    EXPECT_EQ(russian.plural("left", 3), "3 секунды");
    EXPECT_EQ(russian.plural("left", 5), "5 секунд");
    // The last digits decide here, not the size: 21 ends in 1 but not in 11, so it takes "one"
    // again.
    EXPECT_EQ(russian.plural("left", 21), "21 секунда");
    EXPECT_EQ(russian.plural("plain", 2), "всё") << "a plain text serves every count";
    // A form the table leaves out falls back to "other".
    StringTable german = parsed(R"({"left": {"other": "{n} Sekunden"}})", "de");
    EXPECT_EQ(german.plural("left", 1), "1 Sekunden");
    // Asked for without a count, a plural entry gives its "other" form with the slot left as
    // written.
    EXPECT_EQ(german.text("left"), "{n} Sekunden");
}

TEST(StringTable, FormatFillsEverySlot) {
    EXPECT_EQ(StringTable::format("{page} / {pages}, {page}", {{"page", "2"}, {"pages", "3"}}), "2 / 3, 2");
    // Filling repeatedly until no slot is left would never end on this value.
    EXPECT_EQ(StringTable::format("{n}", {{"n", "{n}"}}), "{n}") << "a value is not filled in again";
}

TEST(StringTable, ABrokenTableIsAnErrorNamingTheFileAndTheKey) {
    // Each pair is a table and a fragment its error must contain. The last has a trailing comma,
    // so it fails as JSON and the error gives a position instead of a key.
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "one JSON object"},
        {R"({"a": 3})", "/a: a text is a string"},
        {R"({"a": {"one": "x"}})", "/a: plural forms need an \"other\" form"},
        {R"({"a": {"several": "x", "other": "y"}})", "is not a plural category"},
        {R"({"a": {"other": 5}})", "/a/other: a plural form is a string"},
        {R"({"a": "x",})", "strings/xx.json: 1:"},
    };
    for (const auto& [json, said] : cases) {
        Result<StringTable> table = StringTable::parse(json, "strings/xx.json", "xx");
        ASSERT_FALSE(table) << json;
        EXPECT_NE(table.error().describe().find(said), std::string::npos) << table.error().describe();
        EXPECT_EQ(table.error().file, "strings/xx.json");
    }
}

} // namespace
} // namespace lg
