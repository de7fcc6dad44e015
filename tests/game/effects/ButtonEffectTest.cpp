/*
 * Steps a headless world frame by frame and reads the button's world angle to pin down the swing
 * of ButtonEffect. The first frame already shows the rest angle plus 5; from there the angle runs
 * down to -5 and back at 45 degrees a second, so the rest angle sets the upper end only.
 */
#include "game/effects/ButtonEffect.h"

#include "tests/game/effects/EffectTest.h"

#include <algorithm>

namespace lg::test {
namespace {

class ButtonEffectTest : public EffectTest {};

TEST_F(ButtonEffectTest, WobblesBetweenPlusAndMinusFiveInSwingsOfTwoNinthsOfASecond) {
    Node& button = spriteNode("button");
    button.addComponent<ButtonEffect>();
    // One leg is 10 degrees at 45 a second, 2/9 s. An even number of legs ends at 5 and an odd
    // number at -5: 20/9 s is ten legs, 22/9 s is eleven.
    const struct {
        double at;
        float angle;
    } marks[] = {{0, 5}, {1.0 / 9, 0}, {2.0 / 9, -5}, {4.0 / 9, 5}, {20.0 / 9, 5}, {22.0 / 9, -5}};
    for (const auto& mark : marks) {
        runTo(mark.at);
        // Marks between frames land within one frame's turn (45 degrees a second).
        EXPECT_NEAR(button.rotationZ(), mark.angle, 0.75f + 1e-3f) << "at " << mark.at << " s";
    }
}

TEST_F(ButtonEffectTest, AButtonRestingAtThirtySwingsBetweenThirtyFiveAndMinusFive) {
    Node& button = spriteNode("button");
    button.setLocalRotation({0, 0, 30});
    button.addComponent<ButtonEffect>();
    // 40 degrees at 45 a second.
    runTo(8.0 / 9);
    EXPECT_NEAR(button.rotationZ(), -5, 0.75f + 1e-3f);
    float lowest = 360, highest = -360;
    // From 8/9 s to 4 s there are three and a half more legs of 8/9 s, so both ends of the swing
    // are passed.
    while (effectTime() < 4) {
        lowest = std::min(lowest, button.rotationZ());
        highest = std::max(highest, button.rotationZ());
        step();
    }
    EXPECT_NEAR(highest, 35, 0.75f + 1e-3f);
    EXPECT_NEAR(lowest, -5, 0.75f + 1e-3f);
}

TEST_F(ButtonEffectTest, TheSwingIsOfTheWorldAngleUnderATurnedParent) {
    Node& panel = world().createNode("panel");
    panel.setLocalRotation({0, 0, 20});
    Node& button = panel.createChild("button");
    button.addComponent<ButtonEffect>();
    // Rest 20 in the world, +5 makes 25; the swing goes down to -5 in the world.
    runTo(0);
    EXPECT_NEAR(button.rotationZ(), 25, 1e-3f);
    runTo(30.0 / 45);
    EXPECT_NEAR(button.rotationZ(), -5, 0.75f + 1e-3f);
    // The local angle is the world angle less the parent's 20: -5 - 20 = -25.
    EXPECT_NEAR(button.localRotation().z, -25, 0.75f + 1e-3f);
}

} // namespace
} // namespace lg::test
