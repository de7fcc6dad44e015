// The calm screen: on where the system asks for less motion unless a grown-up chose, and then
// fewer particles, no blinking and no camera flash.
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/BlinkEffect.h"
#include "game/options/AccessOptions.h"
#include "platform/headless/NullRenderer.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace lg {
namespace {

using test::GameFixture;

// Call it before startScene, so the choice is in place when the scene loads. False stores a 0,
// which is still a choice and overrides the system, unlike a missing key.
void chooseCalm(GameFixture& fx, bool calm) {
    fx.prefs.setInt(std::string(AccessOptions::kCalmScreenKey), calm ? 1 : 0);
}

// The station's stars, played as the plate is ready: how many fly.
std::size_t starsFlying(GameFixture& fx) {
    // Counted right after play, with no frame in between, so no particle has had time to expire.
    ParticleSystem& stars = *fx.get("stars").get<ParticleSystem>();
    stars.play();
    return stars.particleCount();
}

TEST(CalmScreenTest, OnWhereTheSystemAsksForLessMotionUnlessAGrownUpChose) {
    struct Case {
        bool systemAsks;
        int stored; // -1: nothing stored
        bool calm;
    };
    for (Case c :
         {Case{false, -1, false}, Case{true, -1, true}, Case{true, 0, false}, Case{false, 1, true}}) {
        GameFixture fx;
        fx.device.reducedMotion = c.systemAsks;
        // With -1 the key stays unwritten, which leaves the decision to the system. The third case
        // stores 0 and stays lively although the system asks for calm.
        if (c.stored >= 0) chooseCalm(fx, c.stored == 1);
        ASSERT_TRUE(fx.startScene("Making", 1));
        fx.step();
        EXPECT_EQ(AccessOptions::current(fx.world()).calmScreen, c.calm) << c.systemAsks << " " << c.stored;
        EXPECT_FLOAT_EQ(fx.world().particleShare(), c.calm ? AccessOptions::kCalmParticleShare : 1.0f);
    }
}

std::size_t starsFlyingAtTheStation(bool calm) {
    GameFixture fx;
    chooseCalm(fx, calm);
    // ASSERT macros need a void function; returning 0 instead makes the caller's check for more
    // than ten fail.
    if (!fx.startScene("Making", 1)) return 0;
    fx.step();
    return starsFlying(fx);
}

TEST(CalmScreenTest, EffectsEmitAThirdOfTheirParticles) {
    const std::size_t full = starsFlyingAtTheStation(false);
    ASSERT_GT(full, 10u);
    // The cast cuts off the fraction, so the small addition keeps a product such as 9.9999 from
    // ending as 9.
    EXPECT_EQ(starsFlyingAtTheStation(true),
              static_cast<std::size_t>(static_cast<float>(full) * AccessOptions::kCalmParticleShare + 1e-3f));
}

TEST(CalmScreenTest, NothingBlinksOrFlashes) {
    GameFixture fx;
    chooseCalm(fx, true);
    ASSERT_TRUE(fx.startScene("Making", 1));
    Node& dot = fx.world().createNode("dot");
    auto& sprite = dot.addComponent<SpriteRenderer>();
    // Starts half transparent, so full white in every frame shows that the effect settles the
    // sprite instead of leaving it as it was.
    sprite.setColor({1, 1, 1, 0.5f});
    dot.addComponent<BlinkEffect>();
    for (int frame = 0; frame < 180; ++frame) {
        fx.step();
        ASSERT_EQ(sprite.color(), Color::white()) << "frame " << frame;
    }

    platform::NullRenderer renderer;
    // The flash is tried in a second fixture, which is given a renderer.
    GameFixture decor({}, {&renderer, nullptr});
    chooseCalm(decor, true);
    decor.world().registerScene("LoadingScene", [](World&) {});
    ASSERT_TRUE(decor.startScene("Decor"));
    decor.step();
    for (const char* button : {"drink button", "napkin button", "salad button", "sauce button"})
        decor.tap(button);
    decor.step();
    decor.tap("done button");
    EXPECT_EQ(decor.node("flash").get<SpriteRenderer>()->color().a, 0.0f) << "no white flash";
}

} // namespace
} // namespace lg
