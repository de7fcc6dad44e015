/*
 * Follows the single long run of Rotation, from its first frame at 5 degrees to its stop, by raw
 * angle and by the number of tweens active on the node. It turns clockwise at 20 degrees a second
 * and does not repeat.
 */
#include "game/effects/Rotation.h"

#include "engine/tween/Tween.h"
#include "tests/game/effects/EffectTest.h"

namespace lg::test {
namespace {

class RotationTest : public EffectTest {};

TEST_F(RotationTest, TurnsFiveUpThenClockwiseAtTwentyASecondForOneLongRun) {
    Node& hand = spriteNode("hand");
    hand.addComponent<Rotation>();
    // The angle is 5 - 20 * t: 5 - 200 = -195 at 10 s and 5 - 7320 = -7315 at 366 s.
    const struct {
        double at;
        float angle;
    } marks[] = {{0, 5}, {0.25, 0}, {10, -195}, {366, -7315}};
    for (const auto& mark : marks) {
        runTo(mark.at);
        EXPECT_NEAR(hand.rotationZ(), mark.angle, 0.05f) << "at " << mark.at << " s";
    }
}

TEST_F(RotationTest, StopsAfterSevenHundredThirtyTwoAndAQuarterSecondsShowingOneHundredTwenty) {
    Node& hand = spriteNode("hand");
    hand.addComponent<Rotation>();
    // From 5 to -14640 is 14645 degrees, 732.25 s at 20 a second, so a quarter second before the
    // end the tween still runs.
    runTo(732.0);
    EXPECT_EQ(tween::countActive(hand), 1);
    EXPECT_NEAR(hand.rotationZ(), -14635, 0.05f);
    runTo(732.25 + 1.0 / 60);
    EXPECT_EQ(tween::countActive(hand), 0);
    EXPECT_NEAR(hand.rotationZ(), -14640, 1e-2f);
    // -14640 is forty whole turns (-14400) and -240 more, which is 120 on the dial.
    EXPECT_NEAR(dial(hand.rotationZ()), 120, 1e-2f);
    runTo(740);
    EXPECT_NEAR(hand.rotationZ(), -14640, 1e-2f);
}

} // namespace
} // namespace lg::test
