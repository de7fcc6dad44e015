/*
 * Follows LoopRotate through its runs, both by the raw angle at given moments and by the largest
 * turn seen between two frames. A run goes clockwise at 45 degrees a second to a multiple of 360,
 * then starts over from the rest angle. Whether that restart is visible depends on the rest angle
 * alone.
 */
#include "game/effects/LoopRotate.h"

#include "tests/game/effects/EffectTest.h"

#include <algorithm>

namespace lg::test {
namespace {

class LoopRotateTest : public EffectTest {
  protected:
    // The largest turn on the dial between two frames over `seconds` of effect time.
    float largestStep(Node& node, double seconds) {
        // Steps are compared on the dial because a restart from -720 to 0 changes the raw angle by
        // 720 but looks like no turn at all.
        float largest = 0;
        float last = node.rotationZ();
        while (effectTime() < seconds) {
            step();
            largest = std::max(largest, dialGap(node.rotationZ(), last));
            last = node.rotationZ();
        }
        return largest;
    }
    static constexpr float kDegreesPerFrame = 45.0f / 60;
};

TEST_F(LoopRotateTest, SpinsClockwiseAtFortyFiveASecondInRunsOfTwoTurns) {
    Node& wheel = spriteNode("wheel");
    wheel.addComponent<LoopRotate>();
    // A run of 720 degrees takes 16 s, so 18 s is 2 s into the second run (-90) and 40 s is 8 s
    // into the third (-360).
    const struct {
        double at;
        float angle;
    } marks[] = {{2, -90}, {8, -360}, {15.5, -697.5f}, {18, -90}, {40, -360}};
    for (const auto& mark : marks) {
        runTo(mark.at);
        EXPECT_NEAR(wheel.rotationZ(), mark.angle, 1e-2f) << "at " << mark.at << " s";
    }
}

TEST_F(LoopRotateTest, FromRestAtZeroTheRestartShowsNoJump) {
    Node& wheel = spriteNode("wheel");
    wheel.addComponent<LoopRotate>();
    runTo(0);
    // 33 s takes in the restarts at 16 s and 32 s.
    EXPECT_LE(largestStep(wheel, 33), kDegreesPerFrame + 1e-2f);
}

TEST_F(LoopRotateTest, FromAnyOtherRestAngleEachRestartJumpsBackToIt) {
    Node& wheel = spriteNode("wheel");
    wheel.setLocalRotation({0, 0, 30});
    wheel.addComponent<LoopRotate>();
    // From 30 the target -1080 becomes -720: a run of 750 degrees, 16 2/3 s.
    runTo(16.0);
    EXPECT_NEAR(wheel.rotationZ(), 30 - 45 * 16, 1e-2f);
    // The run ends at -720, which is 0 on the dial, and the next begins at 30, so the restart
    // shows as a step of about 30 degrees.
    EXPECT_NEAR(largestStep(wheel, 17.0), 30, kDegreesPerFrame + 1e-2f);
    runTo(50.0 / 3 + 1);
    EXPECT_NEAR(wheel.rotationZ(), 30 - 45, kDegreesPerFrame + 1e-2f);
}

} // namespace
} // namespace lg::test
