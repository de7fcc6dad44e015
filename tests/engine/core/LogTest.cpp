/*
 * Checks how log lines are stamped, formatted and handed to sinks. A line takes its time from the
 * clock set on the log, goes to the sinks registered at that moment, and is printed to stdout only
 * after printing is switched on. The engine fixture's log follows game time; the other tests build
 * a bare Log and set a clock only where they need one.
 */
#include "engine/core/Log.h"

#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lg::test {
namespace {

TEST(Log, ThreeLevelsReachEverySinkWithTheGameTime) {
    EngineFixture fx;
    fx.step(741); // 12.35 s of 1/60 s frames
    std::vector<LogLine> seen;
    // Added after the steps, so the sink collects just the three lines below, all stamped 741 / 60
    // = 12.35 s.
    fx.log.addSink([&](const LogLine& line) { seen.push_back(line); });
    fx.log.info("mixing done");
    fx.log.warning("carousel stuck");
    fx.log.error("ad failed");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].level, LogLevel::Info);
    EXPECT_EQ(seen[1].level, LogLevel::Warning);
    EXPECT_EQ(seen[2].level, LogLevel::Error);
    EXPECT_EQ(seen[0].text, "mixing done");
    EXPECT_NEAR(seen[0].time, 12.35, 1e-9);
    EXPECT_EQ(Log::format(seen[0]), "12.350 info mixing done");
    EXPECT_EQ(Log::format(seen[1]), "12.350 warning carousel stuck");
    EXPECT_EQ(Log::format(seen[2]), "12.350 error ad failed");
}

TEST(Log, TheStampHasThreeDecimals) {
    struct Case {
        double time;
        const char* expected;
    };
    // The third decimal is rounded, not cut: 12.3456 becomes 12.346, while 3600.0004 rounds down
    // to 3600.000.
    const Case cases[] = {{0, "0.000 info x"},
                          {1.5, "1.500 info x"},
                          {12.3456, "12.346 info x"},
                          {3600.0004, "3600.000 info x"}};
    for (const Case& c : cases)
        EXPECT_EQ(Log::format({c.time, LogLevel::Info, "x"}), c.expected);
}

TEST(Log, PrintsFormattedLinesToStdoutWhenAsked) {
    Log log;
    log.setClock([] { return 2.0; });
    testing::internal::CaptureStdout();
    // Logged before printing is switched on, so it must be missing from the captured text.
    log.info("quiet");
    log.setPrintToStdout(true);
    log.warning("loud");
    log.info("line two");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "2.000 warning loud\n2.000 info line two\n");
}

TEST(Log, SinksCanBeRemovedEvenFromInsideALine) {
    Log log;
    std::vector<std::string> first, second;
    int firstId = 0;
    // The sink captures firstId by reference because the id is known only once addSink() has
    // returned; by the time a line arrives it is set. Removing itself in the middle of a line must
    // not make the second sink miss that line.
    firstId = log.addSink([&](const LogLine& line) {
        first.push_back(line.text);
        log.removeSink(firstId);
    });
    int secondId = log.addSink([&](const LogLine& line) { second.push_back(line.text); });
    log.info("one");
    log.info("two");
    log.removeSink(secondId);
    log.info("three");
    EXPECT_EQ(first, std::vector<std::string>{"one"});
    EXPECT_EQ(second, (std::vector<std::string>{"one", "two"}));
}

TEST(Log, WithoutAClockTheTimeIsZero) {
    Log log;
    std::vector<LogLine> seen;
    log.addSink([&](const LogLine& line) { seen.push_back(line); });
    log.error("early");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(Log::format(seen[0]), "0.000 error early");
}

} // namespace
} // namespace lg::test
