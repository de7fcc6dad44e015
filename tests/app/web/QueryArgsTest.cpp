/*
 * Checks how a page's query string turns into command-line arguments, and where each kind of bad
 * input is caught. Two table-driven tests cover QueryArgs::parse alone: one compares the argument
 * lists it gives, the other its error texts. The last test passes its args on to
 * CommandLine::parse, since names and values that QueryArgs lets through are judged there.
 */
#include "app/web/QueryArgs.h"

#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lg::test {
namespace {

using Args = std::vector<std::string>;

TEST(QueryArgs, TheQueryStringBecomesTheCommandLine) {
    struct Case {
        const char* query;
        Args args;
    };
    // autoplay is a switch: on, it becomes a lone flag, and off, it leaves nothing behind. Other
    // options become a name and a value, decoded on the way: %50 is the hex code of P, so
    // Ad%50review gives AdPreview, and a plus gives a space. Empty pairs between or after
    // ampersands are skipped, and the unknown colour still passes.
    const std::vector<Case> cases = {
        {"", {}},
        {"?", {}},
        {"?scene=Making&dish=4&autoplay=1&rounds=2&seed=7",
         {"--scene", "Making", "--dish", "4", "--autoplay", "--rounds", "2", "--seed", "7"}},
        {"?autoplay", {"--autoplay"}},
        {"?autoplay=true&&seed=3&", {"--autoplay", "--seed", "3"}},
        {"?autoplay=0", {}},
        {"?autoplay=false&scene=Demo", {"--scene", "Demo"}},
        {"?scene=Ad%50review", {"--scene", "AdPreview"}},
        {"?scene=two+words", {"--scene", "two words"}},
        {"?quit-after=12.5", {"--quit-after", "12.5"}},
        {"?dish=", {"--dish", ""}},
        {"?colour=blue", {"--colour", "blue"}},
    };
    for (const Case& c : cases) {
        const QueryArgs parsed = QueryArgs::parse(c.query);
        EXPECT_TRUE(parsed.ok()) << c.query << ": " << parsed.error;
        EXPECT_EQ(parsed.args, c.args) << c.query;
    }
}

TEST(QueryArgs, OptionsWithNoMeaningInAPageAndBrokenEscapesAreRefused) {
    struct Case {
        const char* query;
        const char* error;
    };
    // An escape needs two hex digits after the percent sign: %2 stops short and %zz has none. The
    // message quotes the whole pair as it was written, undecoded.
    const std::vector<Case> cases = {
        {"?headless=1", "\"headless\" has no meaning in the page"},
        {"?screenshot=a.png", "\"screenshot\" has no meaning in the page"},
        {"?prefs=/tmp/p", "\"prefs\" has no meaning in the page"},
        {"?scene=Demo&assets=/x", "\"assets\" has no meaning in the page"},
        {"?autoplay=yes", "\"autoplay\" is on or off: 1 or 0, not \"yes\""},
        {"?scene=Ma%2", "the address has a broken %-escape in \"scene=Ma%2\""},
        {"?scene=%zz", "the address has a broken %-escape in \"scene=%zz\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QueryArgs::parse(c.query).error, c.error) << c.query;
}

// The command line then checks the values, with its own messages.
TEST(QueryArgs, TheCommandLineJudgesTheValues) {
    EXPECT_EQ(CommandLine::parse(QueryArgs::parse("?dish=x").args).error,
              "--dish: \"x\" is not a dish (0 to 6)");
    EXPECT_EQ(CommandLine::parse(QueryArgs::parse("?colour=blue").args).error,
              "unknown argument \"--colour\"");
    const CommandLine::Result good =
        CommandLine::parse(QueryArgs::parse("?scene=Making&dish=4&autoplay=1").args);
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.options.scene, "Making");
    EXPECT_EQ(good.options.dish, 4);
    EXPECT_TRUE(good.options.autoplay);
}

} // namespace
} // namespace lg::test
