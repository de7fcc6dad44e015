/*
 * Checks how requested language tags, lists of tags, environment variables and stored numbers
 * resolve to a shipped language. A single request may match nothing, while the list and
 * environment lookups fall back to English.
 */
#include "engine/core/Language.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lg {
namespace {

TEST(Language, RequestsMatchTheShippedLanguageThatServesThem) {
    // Case, encoding and an unshipped region do not prevent a match. A language shipped in one
    // regional form serves the others too, so "pt-PT" gives "pt-BR".
    const std::pair<const char*, const char*> cases[] = {
        {"de", "de"},
        {"de-AT", "de"},
        {"de_CH.UTF-8", "de"},
        {"DE", "de"},
        {"pt_BR.UTF-8", "pt-BR"},
        {"pt-PT", "pt-BR"},
        {"pt", "pt-BR"},
        {"zh-CN", "zh-Hans"},
        {"zh_TW", "zh-Hans"},
        {"zh-Hans-SG", "zh-Hans"},
        {"uk_UA.UTF-8", "uk"},
        {"ja_JP", "ja"},
        {"C", "en"},
        {"POSIX", "en"},
        {"en_GB.UTF-8@euro", "en"},
    };
    for (const auto& [requested, shipped] : cases)
        EXPECT_EQ(languages::match(requested).value_or("none"), shipped) << requested;
    EXPECT_FALSE(languages::match("sv_SE"));
    EXPECT_FALSE(languages::match(""));
}

TEST(Language, TheFirstShippedOfAListWinsElseEnglish) {
    // Order in the list decides: "sv-SE" and "nb" are not shipped, so "fr-CA" wins as "fr" before
    // "de" is reached.
    EXPECT_EQ(languages::firstMatch(std::vector<std::string>{"sv-SE", "nb", "fr-CA", "de"}), "fr");
    EXPECT_EQ(languages::firstMatch(std::vector<std::string>{"sv-SE"}), "en");
    EXPECT_EQ(languages::firstMatch(std::vector<std::string>{}), "en");
}

TEST(Language, TheEnvironmentIsReadAsGettextReadsIt) {
    struct Case {
        const char *language, *all, *messages, *lang, *expected;
    };
    // Priority runs from LANGUAGE through LC_ALL and LC_MESSAGES to LANG, and an empty value
    // counts as unset. "sv:nl:de" skips "sv" and gives "nl"; "sv" alone matches nothing, so LANG
    // decides.
    const Case cases[] = {
        {"", "", "", "", "en"},
        {"", "", "", "tr_TR.UTF-8", "tr"},
        {"", "", "pl_PL.UTF-8", "tr_TR.UTF-8", "pl"},
        {"", "ko_KR.UTF-8", "pl_PL.UTF-8", "tr_TR.UTF-8", "ko"},
        {"sv:nl:de", "", "", "tr_TR.UTF-8", "nl"},
        {"sv", "", "", "it_IT.UTF-8", "it"},
    };
    const char* variables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // An optional keeps an unset variable apart from an empty one, so each can be put back as it
    // was.
    std::vector<std::optional<std::string>> before;
    for (const char* variable : variables)
        before.push_back(std::getenv(variable) ? std::optional<std::string>(std::getenv(variable))
                                               : std::nullopt);
    for (const Case& c : cases) {
        ::setenv("LANGUAGE", c.language, 1);
        ::setenv("LC_ALL", c.all, 1);
        ::setenv("LC_MESSAGES", c.messages, 1);
        ::setenv("LANG", c.lang, 1);
        EXPECT_EQ(languages::fromEnvironment(), c.expected)
            << c.language << "|" << c.all << "|" << c.messages << "|" << c.lang;
    }
    // The environment belongs to the whole process, so values left behind would leak into later
    // tests.
    for (std::size_t i = 0; i < std::size(variables); ++i)
        before[i] ? ::setenv(variables[i], before[i]->c_str(), 1) : ::unsetenv(variables[i]);
}

// The store keeps the code: a renumbering would switch a family's game to another language.
TEST(Language, StoredCodesAreFixedAndEachNamesOneLanguage) {
    const std::pair<const char*, int> fixed[] = {
        {"en", 1}, {"es", 2}, {"fr", 3},  {"de", 4},  {"it", 5},  {"pt-BR", 6},    {"nl", 7},
        {"pl", 8}, {"tr", 9}, {"ru", 10}, {"uk", 11}, {"ja", 12}, {"zh-Hans", 13}, {"ko", 14}};
    // A newly shipped language fails here until its code is added to the table.
    EXPECT_EQ(languages::all().size(), std::size(fixed));
    for (const auto& [tag, code] : fixed) {
        EXPECT_EQ(languages::storedCode(tag), code) << tag;
        EXPECT_EQ(languages::fromStoredCode(code).value_or("none"), tag);
    }
    // An unshipped tag is given code 0, so 0 must not lead back to any language.
    EXPECT_FALSE(languages::fromStoredCode(0));
    EXPECT_FALSE(languages::fromStoredCode(99));
    EXPECT_EQ(languages::storedCode("sv"), 0);
}

} // namespace
} // namespace lg
