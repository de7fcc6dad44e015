/*
 * Steps a world frame by frame and reads the band's position, which runs from 0 towards 1 during a
 * sweep and is negative while nothing shows. The numbers rest on 60 frames a second: a half-second
 * sweep is 30 frames and the rest 60, so a cycle repeats every 90.
 */
#include "engine/render/ShineEffect.h"

#include "engine/core/World.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

class ShineEffectTest : public EngineTest {
  protected:
    ShineEffectTest() {
        shine.speed = 2;    // a sweep takes half a second
        shine.interval = 1; // then a second of rest
    }
    ShineEffect& shine = world().createNode("playButton").addComponent<ShineEffect>();
};

struct BandCase {
    int frame;  // since switching on
    float band; // < 0: resting
};

TEST_F(ShineEffectTest, TheBandSweepsAcrossThenRestsThenSweepsAgain) {
    const BandCase cases[] = {{0, 0},   {15, 0.5f}, {29, 29 / 30.0f}, {30, -1}, {60, -1},
                              {89, -1}, {90, 0},    {105, 0.5f},      {120, -1}};
    int at = 0;
    for (const BandCase& c : cases) {
        // Rows count frames from the start, so only the gap to the last row is stepped. Rows must
        // stay in ascending order.
        step(c.frame - at);
        at = c.frame;
        if (c.band < 0)
            EXPECT_LT(shine.bandPosition(), 0) << "frame " << c.frame;
        else
            EXPECT_NEAR(shine.bandPosition(), c.band, 1e-3) << "frame " << c.frame;
    }
}

TEST_F(ShineEffectTest, SwitchingOffHidesTheBandAndOnStartsANewSweep) {
    step(15);
    shine.setEnabled(false);
    EXPECT_LT(shine.bandPosition(), 0);
    step(50);
    EXPECT_LT(shine.bandPosition(), 0);
    shine.setEnabled(true);
    // Read before any step: switching on must itself restart the sweep. Six frames later the band
    // is at 6 / 30 = 0.2.
    EXPECT_NEAR(shine.bandPosition(), 0, 1e-4);
    step(6);
    EXPECT_NEAR(shine.bandPosition(), 0.2f, 1e-3);
}

TEST_F(ShineEffectTest, AnInactiveNodeShowsNoBand) {
    shine.node().setActive(false);
    step(15);
    EXPECT_LT(shine.bandPosition(), 0);
}

TEST_F(ShineEffectTest, ASpeedOfZeroNeverSweeps) {
    shine.speed = 0;
    step(10);
    EXPECT_LT(shine.bandPosition(), 0);
}

} // namespace
} // namespace lg::test
