/*
 * Checks an endless blink that switches a sprite between transparent and opaque white after random
 * waits. The tests predict the waits by copying the random generator before the effect draws from
 * it. The others check how the routine ends: with no sprite, with a sprite removed midway, and
 * with the component itself removed.
 */
#include "game/effects/BlinkEffect.h"

#include "engine/core/Random.h"
#include "tests/game/effects/EffectTest.h"

#include <vector>

namespace lg::test {
namespace {

class BlinkEffectTest : public EffectTest {
  protected:
    // Effect times at which the sprite's alpha changed, over `seconds`.
    std::vector<double> switchTimes(SpriteRenderer& sprite, double seconds) {
        std::vector<double> times;
        float alpha = sprite.color().a;
        while (effectTime() < seconds) {
            step();
            if (sprite.color().a != alpha) times.push_back(effectTime());
            alpha = sprite.color().a;
        }
        return times;
    }
};

TEST_F(BlinkEffectTest, HidesThenShowsForRandomSpellsOfUpToASecondForEver) {
    random.seed(42);
    // A copy, so drawing from it does not disturb the effect. It has to be taken before the effect
    // draws its first value.
    Random draws = random; // the same stream the effect will read
    Node& star = spriteNode("star");
    auto& sprite = *star.get<SpriteRenderer>();
    sprite.setColor({1, 0.2f, 0.2f, 0.8f});
    star.addComponent<BlinkEffect>();
    runTo(0);
    EXPECT_EQ(sprite.color(), Color(1, 1, 1, 0));

    const std::vector<double> switches = switchTimes(sprite, 30);
    // Spells average about half a second, so some 60 switches are likely in 30 s; 20 is a loose
    // lower limit.
    ASSERT_GE(switches.size(), 20u);
    double expected = 0;
    for (std::size_t i = 0; i < switches.size(); ++i) {
        expected += draws.value();
        // A wait resumes in the first frame that reaches it.
        EXPECT_GE(switches[i], expected - 1e-6) << "switch " << i;
        EXPECT_LT(switches[i], expected + kFrameSeconds + 1e-6) << "switch " << i;
        // Counts on from the switch actually seen, so the rounding of each wait to a whole frame
        // does not add up.
        expected = switches[i];
    }
    // Shown spells write opaque white: the tint is gone.
    while (sprite.color().a == 0)
        step();
    EXPECT_EQ(sprite.color(), Color::white());
}

TEST_F(BlinkEffectTest, OnANodeWithoutASpriteItEndsAtOnceAndDrawsNothing) {
    random.seed(7);
    Random untouched = random;
    Node& bare = world().createNode("bare");
    auto& blink = bare.addComponent<BlinkEffect>();
    runTo(3);
    EXPECT_EQ(blink.runningRoutines(), 0u);
    // Equal next values prove that the effect took nothing from the shared generator.
    EXPECT_EQ(random.value(), untouched.value());
}

TEST_F(BlinkEffectTest, LosingItsSpriteEndsTheBlinkingAtTheNextStep) {
    Node& star = spriteNode("star");
    auto& blink = star.addComponent<BlinkEffect>();
    runTo(0.1);
    star.get<SpriteRenderer>()->remove();
    // A spell lasts at most a second, so the next step has certainly come by now.
    runTo(2.2);
    EXPECT_EQ(blink.runningRoutines(), 0u);
}

TEST_F(BlinkEffectTest, StopsWithItsComponent) {
    Node& star = spriteNode("star");
    auto& blink = star.addComponent<BlinkEffect>();
    runTo(1);
    blink.remove();
    step();
    // A copy of the colour, taken after the removal has had a frame to take effect.
    const Color left = star.get<SpriteRenderer>()->color();
    runTo(5);
    EXPECT_EQ(star.get<SpriteRenderer>()->color(), left);
}

} // namespace
} // namespace lg::test
