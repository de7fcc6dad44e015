/*
 * Checks that the arrow's x scale moves back and forth at a steady 0.1 a second between its
 * starting value and 0.98, while y stays as it was.
 */
#include "game/effects/ArrowEffect.h"

#include "tests/game/effects/EffectTest.h"

namespace lg::test {
namespace {

class ArrowEffectTest : public EffectTest {};

TEST_F(ArrowEffectTest, SqueezesAcrossInLegsOfAFifthOfASecondAndBackForEver) {
    Node& arrow = spriteNode("arrow");
    arrow.setLocalScale({1, 1.4f, 1});
    arrow.addComponent<ArrowEffect>();
    // Times in ascending order. A full cycle takes 0.4 s, so 30.2 s is 75 cycles plus one leg,
    // which is 0.98 again.
    const struct {
        double at;
        float scaleX;
    } marks[] = {{0.1, 0.99f}, {0.2, 0.98f}, {0.3, 0.99f}, {0.4, 1.0f},
                 {2.0, 1.0f},  {2.1, 0.99f}, {30.2, 0.98f}};
    for (const auto& mark : marks) {
        runTo(mark.at);
        EXPECT_NEAR(arrow.localScale().x, mark.scaleX, 1e-4f) << "at " << mark.at << " s";
        EXPECT_FLOAT_EQ(arrow.localScale().y, 1.4f) << "at " << mark.at << " s";
    }
}

TEST_F(ArrowEffectTest, AnArrowAlreadySqueezedTakesLongerLegs) {
    // The legs follow the distance: from 1.18 to 0.98 at 0.1 a second is 2 s.
    Node& arrow = spriteNode("arrow");
    arrow.setLocalScale({1.18f, 1, 1});
    arrow.addComponent<ArrowEffect>();
    runTo(1.0);
    EXPECT_NEAR(arrow.localScale().x, 1.08f, 1e-4f);
    runTo(2.0);
    EXPECT_NEAR(arrow.localScale().x, 0.98f, 1e-4f);
    runTo(4.0);
    // The way back ends at the arrow's own starting scale, not at 1.
    EXPECT_NEAR(arrow.localScale().x, 1.18f, 1e-4f);
}

} // namespace
} // namespace lg::test
