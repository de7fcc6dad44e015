/*
 * Checks CommandLine::parse from both sides: argument lists it must accept and turn into
 * AppOptions, and lists it must refuse with a useful message. Apart from the test of the defaults,
 * the cases are rows of two tables, each walked by one loop, so a new option needs only new rows.
 * An accepted row carries a predicate over the parsed options, a refused row a piece of the
 * expected error text. The tables meet at the limits: the last value allowed stands in one and the
 * first one beyond it in the other.
 */
#include "app/CommandLine.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lg {
namespace {

using Args = std::vector<std::string>;

// The baseline for the tables below, whose predicates look only at the options a row is about.
// Seed and quit time must be absent here rather than zero, because 0 is a valid value for both and
// has its own row.
TEST(CommandLine, NoArgumentsGiveTheDefaults) {
    auto result = CommandLine::parse({});
    ASSERT_TRUE(result.ok()) << result.error;
    const AppOptions& o = result.options;
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.scene, "");
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FALSE(o.takesScreenshot());
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_FALSE(o.quitAfter.has_value());
    EXPECT_EQ(o.assetsDir, "");
}

// One argument list that must parse, with the condition its options must then meet.
struct GoodCase {
    Args args;
    // Receives the parsed options; a row may also check here that a related option stayed off, as
    // the "--stubborn" row does with monkey.
    std::function<bool(const AppOptions&)> holds;
    // Names the row in a failure message, since a lambda cannot be printed.
    const char* what;
};

TEST(CommandLine, GoodArgumentListsSetTheirOptions) {
    // An optional equals a plain value only when it holds one, so o.seed == 0u also fails if the
    // seed was dropped. The largest seed is 2^64 - 1, the top of an unsigned 64-bit number.
    // "--at=1" before "--screenshot=a.png" shows that the rule tying the two together cannot be
    // applied until the whole list is read. The times compared with == (2.5, 5, 0) are exact in
    // binary, so no tolerance is needed.
    const std::vector<GoodCase> cases = {
        {{"--help"}, [](const AppOptions& o) { return o.help; }, "help"},
        {{"--headless"}, [](const AppOptions& o) { return o.headless; }, "headless"},
        {{"--scene", "Demo"}, [](const AppOptions& o) { return o.scene == "Demo"; }, "scene"},
        {{"--scene=Demo"}, [](const AppOptions& o) { return o.scene == "Demo"; }, "scene with ="},
        {{"--seed", "18446744073709551615"},
         [](const AppOptions& o) { return o.seed == 18446744073709551615ull; },
         "largest seed"},
        {{"--seed", "0"}, [](const AppOptions& o) { return o.seed == 0u; }, "seed 0"},
        {{"--prefs", "/tmp/p.json"},
         [](const AppOptions& o) { return o.prefsPath == "/tmp/p.json"; },
         "prefs"},
        {{"--screenshot", "out.png"},
         [](const AppOptions& o) { return o.screenshotPath == "out.png" && o.screenshotAt == 0; },
         "shot at 0"},
        {{"--screenshot", "out.png", "--at", "2.5"},
         [](const AppOptions& o) { return o.takesScreenshot() && o.screenshotAt == 2.5; },
         "shot at 2.5"},
        {{"--at=1", "--screenshot=a.png"},
         [](const AppOptions& o) { return o.screenshotAt == 1; },
         "--at first"},
        {{"--size", "800x600"},
         [](const AppOptions& o) { return o.width == 800 && o.height == 600; },
         "size"},
        {{"--lang", "ja"}, [](const AppOptions& o) { return o.language == "ja"; }, "lang"},
        {{"--lang", "pt_BR.UTF-8"},
         [](const AppOptions& o) { return o.language == "pt-BR"; },
         "lang as a locale"},
        {{"--size", "16x8192"},
         [](const AppOptions& o) { return o.width == 16 && o.height == 8192; },
         "size limits"},
        {{"--quit-after", "5"}, [](const AppOptions& o) { return o.quitAfter == 5.0; }, "quit after"},
        {{"--quit-after", "0"}, [](const AppOptions& o) { return o.quitAfter == 0.0; }, "quit at once"},
        {{"--assets", "/a/b"}, [](const AppOptions& o) { return o.assetsDir == "/a/b"; }, "assets"},
        {{"--dish", "0"}, [](const AppOptions& o) { return o.dish == 0; }, "the station's no-dish case"},
        {{"--dish", "6"}, [](const AppOptions& o) { return o.dish == 6; }, "the last dish"},
        {{"--autoplay", "--stubborn"},
         [](const AppOptions& o) { return o.autoplay && o.stubborn && !o.monkey; },
         "stubborn player"},
        {{"--monkey", "--seed", "4"}, [](const AppOptions& o) { return o.monkey && o.seed == 4u; }, "monkey"},
        {{"--switch"}, [](const AppOptions& o) { return o.switchPlay && !o.autoplay; }, "switch play"},
        {{"--autoplay", "--switch"},
         [](const AppOptions& o) { return o.autoplay && o.switchPlay; },
         "switch player"},
        {{"--headless", "--scene", "Demo", "--quit-after", "5", "--seed", "7"},
         [](const AppOptions& o) {
             // Options of different kinds in one list, to show that a value is consumed by its own
             // option and the next flag is still seen.
             return o.headless && o.scene == "Demo" && o.quitAfter == 5.0 && o.seed == 7u;
         },
         "several"},
    };
    for (const GoodCase& c : cases) {
        auto result = CommandLine::parse(c.args);
        // A refused list ends the whole test here, because its options would mean nothing to the
        // predicate; the rows after it are not tried.
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.error;
        // A failed predicate does not stop the loop, so one run can report several wrong rows.
        EXPECT_TRUE(c.holds(result.options)) << c.what;
    }
}

// One argument list that must be refused. It needs no label, because the arguments themselves are
// printed on failure.
struct BadCase {
    Args args;
    const char* errorNames; // a part the message must contain
};

TEST(CommandLine, BadArgumentListsAreRefusedWithAMessageNamingTheProblem) {
    // 18446744073709551616 is one more than the largest seed, so it must be refused and not wrap
    // round to 0. "nan" and "inf" are spellings that standard number parsers accept, hence their
    // own rows. "8x8" and "0x720" are well formed but below the limit of 16, so they expect the
    // range in the message, not the complaint about the form. A repeated option is an error;
    // neither value wins.
    const std::vector<BadCase> cases = {
        {{"--nope"}, "\"--nope\""},
        {{"Demo"}, "\"Demo\""},
        {{"-h"}, "\"-h\""},
        {{"--scene"}, "--scene needs a value"},
        {{"--scene="}, "--scene: the value is empty"},
        {{"--headless=1"}, "--headless takes no value"},
        {{"--seed", "-1"}, "--seed: \"-1\""},
        {{"--seed", "12abc"}, "--seed: \"12abc\""},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--size", "1280"}, "--size: \"1280\" is not WIDTHxHEIGHT"},
        {{"--size", "x720"}, "--size: \"x720\""},
        {{"--size", "1280x"}, "--size: \"1280x\""},
        {{"--size", "1280x720x3"}, "--size"},
        {{"--size", "8x8"}, "16 to 8192"},
        {{"--size", "0x720"}, "16 to 8192"},
        {{"--quit-after", "-1"}, "--quit-after: \"-1\""},
        {{"--quit-after", "soon"}, "--quit-after: \"soon\""},
        {{"--quit-after", "nan"}, "--quit-after: \"nan\""},
        {{"--quit-after", "inf"}, "--quit-after: \"inf\""},
        {{"--screenshot", "a.png", "--at", "x"}, "--at: \"x\""},
        {{"--at", "2"}, "--at only goes with --screenshot"},
        {{"--screenshot", "a.png", "--quit-after", "2"}, "--quit-after does not go with --screenshot"},
        {{"--scene", "A", "--scene", "B"}, "--scene is given twice"},
        {{"--dish", "7"}, "--dish: \"7\" is not a dish (0 to 6)"},
        {{"--dish", "9"}, "--dish: \"9\""},
        {{"--dish", "-1"}, "--dish: \"-1\""},
        {{"--stubborn"}, "--stubborn only goes with --autoplay"},
        {{"--autoplay", "--stubborn", "--switch"}, "--stubborn does not go with --switch"},
        {{"--monkey", "--autoplay"}, "--monkey does not go with --autoplay"},
        {{"--monkey", "--screenshot", "a.png"}, "--monkey does not go with --screenshot"},
        {{"--lang", "sv"}, "--lang: \"sv\" is not a language of the game (en, es,"},
    };
    for (const BadCase& c : cases) {
        auto result = CommandLine::parse(c.args);
        EXPECT_FALSE(result.ok()) << "accepted: " << ::testing::PrintToString(c.args);
        // A substring search, so the wording around the expected piece may change freely, while
        // the option's name or the quoted value must stay in the message.
        EXPECT_NE(result.error.find(c.errorNames), std::string::npos)
            << ::testing::PrintToString(c.args) << " gave: " << result.error;
    }
}

} // namespace
} // namespace lg
