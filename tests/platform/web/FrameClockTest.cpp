/*
 * Checks that browser-style timestamps in milliseconds become steps in seconds, with the first,
 * overlong and backward ones bounded.
 */
#include "platform/web/logic/FrameClock.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

using platform::FrameClock;

TEST(FrameClock, StepsAreTheTimeBetweenFramesAndALongGapIsOneShortStep) {
    FrameClock clock;
    EXPECT_DOUBLE_EQ(clock.step(5000), 0) << "the first frame";
    EXPECT_NEAR(clock.step(5016.5), 0.0165, 1e-9);
    EXPECT_NEAR(clock.step(5050), 0.0335, 1e-9);
    // A tab hidden for two minutes comes back.
    EXPECT_DOUBLE_EQ(clock.step(125050), FrameClock::kLongestStep);
    // 125066 - 125050 is 16 ms, so the clock must remember the late timestamp even though its step
    // was cut short.
    EXPECT_NEAR(clock.step(125066), 0.016, 1e-9) << "and goes on from there, not from before the gap";
    EXPECT_DOUBLE_EQ(clock.step(125000), 0) << "a timestamp that goes back is no step";
}

} // namespace
} // namespace lg::test
