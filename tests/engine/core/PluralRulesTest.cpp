// The plural category of whole numbers in every shipped language, against CLDR's cardinal
// rules (the examples of its plural chart for integers).

#include "engine/core/PluralRules.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lg {
namespace {

using C = PluralCategory;

// One language with sample counts and the category each must get.
struct PluralCase {
    const char* language;
    std::vector<std::pair<std::int64_t, C>> counts;
};

// The samples sit where a rule changes its answer, so a new language needs its own turning points
// here rather than a run of consecutive numbers.
TEST(PluralRules, EachLanguageFollowsCldr) {
    // Polish and Russian both give 22 Few and 12 Many, but 21 is Many in Polish and One in
    // Russian, so they cannot share a rule. In Spanish 1000000 is Many while 1000001 is Other, and
    // French counts 0 as One where English does not.
    const PluralCase cases[] = {
        {"en", {{0, C::Other}, {1, C::One}, {2, C::Other}, {11, C::Other}, {21, C::Other}, {101, C::Other}}},
        {"de", {{0, C::Other}, {1, C::One}, {2, C::Other}, {1000000, C::Other}}},
        {"nl", {{1, C::One}, {5, C::Other}}},
        {"es",
         {{0, C::Other},
          {1, C::One},
          {2, C::Other},
          {1000000, C::Many},
          {2000000, C::Many},
          {1000001, C::Other}}},
        {"it", {{0, C::Other}, {1, C::One}, {7, C::Other}, {1000000, C::Many}}},
        {"fr", {{0, C::One}, {1, C::One}, {2, C::Other}, {17, C::Other}, {1000000, C::Many}}},
        {"pt-BR", {{0, C::One}, {1, C::One}, {2, C::Other}, {1000000, C::Many}}},
        {"pl",
         {{0, C::Many},
          {1, C::One},
          {2, C::Few},
          {4, C::Few},
          {5, C::Many},
          {11, C::Many},
          {12, C::Many},
          {14, C::Many},
          {21, C::Many},
          {22, C::Few},
          {24, C::Few},
          {25, C::Many},
          {101, C::Many},
          {102, C::Few},
          {112, C::Many}}},
        {"ru",
         {{0, C::Many},
          {1, C::One},
          {2, C::Few},
          {4, C::Few},
          {5, C::Many},
          {11, C::Many},
          {12, C::Many},
          {14, C::Many},
          {21, C::One},
          {22, C::Few},
          {25, C::Many},
          {101, C::One},
          {111, C::Many},
          {1001, C::One}}},
        {"uk", {{1, C::One}, {3, C::Few}, {11, C::Many}, {21, C::One}, {23, C::Few}, {113, C::Many}}},
        {"tr", {{0, C::Other}, {1, C::One}, {2, C::Other}}},
        {"ja", {{0, C::Other}, {1, C::Other}, {2, C::Other}}},
        {"zh-Hans", {{1, C::Other}, {2, C::Other}}},
        {"ko", {{1, C::Other}, {5, C::Other}}},
    };
    // The language and number are printed because all rows share this one expectation.
    for (const PluralCase& c : cases)
        for (const auto& [n, expected] : c.counts)
            EXPECT_EQ(pluralCategory(c.language, n), expected) << c.language << " " << n;
}

TEST(PluralRules, AnUnknownLanguageHasOnlyOther) {
    // Even 1 gets Other here, although many of the languages above would call it One.
    EXPECT_EQ(pluralCategory("xx", 1), C::Other);
    // The names are CLDR's lower-case keywords, so changing their spelling would break whatever
    // looks plural forms up by them.
    EXPECT_EQ(pluralCategoryName(C::Few), "few");
    EXPECT_EQ(pluralCategoryName(C::Other), "other");
}

} // namespace
} // namespace lg
