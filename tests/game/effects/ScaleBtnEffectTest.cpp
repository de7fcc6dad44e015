#include "game/effects/ScaleBtnEffect.h"

#include "tests/game/effects/EffectTest.h"

#include <algorithm>

namespace lg::test {
namespace {

class ScaleBtnEffectTest : public EffectTest {};

TEST_F(ScaleBtnEffectTest, SwellsToATenthMoreInHalfASecondAndBackForEver) {
    Node& button = spriteNode("button");
    button.setLocalScale({1, 1, 3});
    button.addComponent<ScaleBtnEffect>();
    const struct {
        double at;
        float scale;
    } marks[] = {{0.5, 1.1f}, {1.0, 1.0f}, {1.5, 1.1f}, {20.0, 1.0f}};
    for (const auto& mark : marks) {
        runTo(mark.at);
        EXPECT_NEAR(button.localScale().x, mark.scale, 1e-4f) << "at " << mark.at << " s";
        EXPECT_NEAR(button.localScale().y, mark.scale, 1e-4f) << "at " << mark.at << " s";
        EXPECT_FLOAT_EQ(button.localScale().z, 3) << "at " << mark.at << " s";
    }
}

TEST_F(ScaleBtnEffectTest, TheSwellSpringsPastItsSizeOnTheWayOutAndAgainBeforeShrinkingBack) {
    Node& button = spriteNode("button");
    button.addComponent<ScaleBtnEffect>();
    // The way back plays the out-elastic in reverse: the springing is at the big end of both
    // legs, and the button never shrinks below its own size.
    float largestOut = 0, largestBack = 0, smallest = 2;
    runTo(0);
    while (effectTime() < 1.0) {
        step();
        const float x = button.localScale().x;
        float& largest = effectTime() < 0.5 ? largestOut : largestBack;
        largest = std::max(largest, x);
        smallest = std::min(smallest, x);
    }
    // Out-elastic peaks at 1.354 of the way, 0.075 s into the out leg (and before the end of
    // the back leg).
    EXPECT_NEAR(largestOut, 1.1354f, 2e-3f);
    EXPECT_NEAR(largestBack, 1.1354f, 2e-3f);
    EXPECT_GE(smallest, 1.0f - 1e-5f);
}

} // namespace
} // namespace lg::test
