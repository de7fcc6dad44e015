/*
 * Drives DownArrowEffect on a fixed frame clock and compares the arrow's world position with the
 * expected bob. A leg takes 0.5 s: y drops 0.2 below the place where the effect started while z
 * goes to 0, then both return. The start place is read when the effect starts, not when it is
 * added, which the late-shown arrow depends on.
 */
#include "game/effects/DownArrowEffect.h"

#include "tests/game/effects/EffectTest.h"

#include <cmath>
#include <numbers>

namespace lg::test {
namespace {

class DownArrowEffectTest : public EffectTest {};

TEST_F(DownArrowEffectTest, BobsDownAFifthOfAUnitWithAnOutSineAndBackForEver) {
    Node& arrow = spriteNode("arrow", {1, 2, 0});
    arrow.addComponent<DownArrowEffect>();
    const float quarter = 0.2f * std::sin(std::numbers::pi_v<float> / 4); // out-sine halfway
    // Whole seconds find the arrow back at rest and half seconds at the bottom. The mark at 0.25 s
    // tells the ease apart: out-sine gives 2 - 0.141 = 1.859, a straight run would give 1.9.
    const struct {
        double at;
        float y;
    } marks[] = {{0.25, 2 - quarter}, {0.5, 1.8f}, {1.0, 2}, {1.5, 1.8f}, {10.0, 2}, {10.5, 1.8f}};
    for (const auto& mark : marks) {
        runTo(mark.at);
        EXPECT_NEAR(arrow.position().y, mark.y, 1e-4f) << "at " << mark.at << " s";
        EXPECT_FLOAT_EQ(arrow.position().x, 1) << "at " << mark.at << " s";
    }
}

TEST_F(DownArrowEffectTest, AnArrowAtZTwoGoesToZZeroAndBackOnEveryLeg) {
    Node& arrow = spriteNode("arrow", {0, 0, 2});
    arrow.addComponent<DownArrowEffect>();
    runTo(0.5);
    EXPECT_NEAR(arrow.position().z, 0, 1e-4f);
    runTo(1.0);
    EXPECT_NEAR(arrow.position().z, 2, 1e-4f);
    runTo(1.5);
    EXPECT_NEAR(arrow.position().z, 0, 1e-4f);
}

TEST_F(DownArrowEffectTest, TheBobIsInWorldUnitsUnderAScaledParent) {
    Node& panel = world().createNode("panel");
    panel.setLocalPosition({3, 0, 0});
    panel.setLocalScale({2, 2, 1});
    Node& arrow = panel.createChild("arrow");
    arrow.setLocalPosition({0, 1, 0});
    arrow.addComponent<DownArrowEffect>();
    runTo(0.5);
    // The arrow rests at world y 1 * 2 = 2, so the bottom is 1.8, which is 0.9 in the parent's
    // doubled units.
    EXPECT_NEAR(arrow.position().y, 1.8f, 1e-4f);
    EXPECT_NEAR(arrow.localPosition().y, 0.9f, 1e-4f);
    EXPECT_NEAR(arrow.position().x, 3, 1e-4f);
}

TEST_F(DownArrowEffectTest, AnArrowShownLaterBobsFromWhereItIsWhenShown) {
    Node& arrow = spriteNode("arrow", {0, 0, 0});
    arrow.addComponent<DownArrowEffect>();
    // Hidden before the first frame, so the effect has not started and has no start place yet.
    arrow.setActive(false);
    runTo(1);
    EXPECT_EQ(arrow.position(), Vec3(0, 0, 0));
    arrow.setLocalPosition({-2, 3, 0});
    arrow.setActive(true);
    // effectTime() counts from the world's first frame, not from this arrow's start, so the wait
    // is measured from the moment of showing.
    const double shown = world().time();
    // It starts in the next frame and bobs for 0.5 s from there.
    while (world().time() - shown < 0.5 + kFrameSeconds - 1e-9)
        step();
    EXPECT_NEAR(arrow.position().y, 2.8f, 1e-4f);
    EXPECT_NEAR(arrow.position().x, -2, 1e-4f);
}

} // namespace
} // namespace lg::test
