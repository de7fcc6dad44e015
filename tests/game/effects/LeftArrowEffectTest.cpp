/*
 * Checks LeftArrowEffect by stepping the world to chosen moments and reading the arrow's position.
 * Despite the name the arrow moves to the right: x gains 0.2 in 0.5 s while z goes to 0, and the
 * next 0.5 s takes both back.
 */
#include "game/effects/LeftArrowEffect.h"

#include "tests/game/effects/EffectTest.h"

#include <cmath>
#include <numbers>

namespace lg::test {
namespace {

class LeftArrowEffectTest : public EffectTest {};

TEST_F(LeftArrowEffectTest, BobsRightAFifthOfAUnitWithAnOutSineAndBackForEver) {
    Node& arrow = spriteNode("arrow", {-3, 1, 0});
    arrow.addComponent<LeftArrowEffect>();
    const float quarter = 0.2f * std::sin(std::numbers::pi_v<float> / 4);
    // At 0.25 s out-sine has covered 0.141 of the 0.2, so x is -2.859. Ten seconds are twenty
    // legs, back at rest; 10.5 s adds one leg out.
    const struct {
        double at;
        float x;
    } marks[] = {{0.25, -3 + quarter}, {0.5, -2.8f}, {1.0, -3}, {1.5, -2.8f}, {10.0, -3}, {10.5, -2.8f}};
    for (const auto& mark : marks) {
        runTo(mark.at);
        EXPECT_NEAR(arrow.position().x, mark.x, 1e-4f) << "at " << mark.at << " s";
        EXPECT_FLOAT_EQ(arrow.position().y, 1) << "at " << mark.at << " s";
    }
}

TEST_F(LeftArrowEffectTest, AnArrowAtZTwoGoesToZZeroAndBack) {
    Node& arrow = spriteNode("arrow", {0, 0, 2});
    arrow.addComponent<LeftArrowEffect>();
    runTo(0.5);
    EXPECT_NEAR(arrow.position().z, 0, 1e-4f);
    runTo(1.0);
    EXPECT_NEAR(arrow.position().z, 2, 1e-4f);
}

TEST_F(LeftArrowEffectTest, TheBobIsTakenFromWhereTheArrowIsWhenItStarts) {
    Node& arrow = spriteNode("arrow", {0, 0, 0});
    auto& effect = arrow.addComponent<LeftArrowEffect>();
    // Disabled before the first frame, the effect must not take (0, 0, 0) as its start; it is
    // moved first and then enabled, so the bob goes from 5 to 5.2.
    effect.setEnabled(false);
    step();
    arrow.setLocalPosition({5, -1, 0});
    effect.setEnabled(true);
    const double started = world().time();
    // The extra frame is there because the effect starts in the frame after it is enabled.
    while (world().time() - started < 0.5 + kFrameSeconds - 1e-9)
        step();
    EXPECT_NEAR(arrow.position().x, 5.2f, 1e-4f);
    EXPECT_NEAR(arrow.position().y, -1, 1e-4f);
}

} // namespace
} // namespace lg::test
