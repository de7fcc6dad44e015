/*
 * Loads the EffectsGallery scene through the game fixture, collects the component type names found
 * on its nodes and looks for each effect by its registered name. It then lets the scene run, so
 * that the particle effects can start, and goes through the log for errors.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace lg::test {
namespace {

// The names of the registered component types on the scene's nodes.
std::set<std::string> componentTypesIn(World& world) {
    // A set keeps one entry per name, so a count of 1 means that at least one node carries the
    // effect, not exactly one.
    std::set<std::string> types;
    world.forEachNode([&](Node& node) {
        for (Component* component : node.components())
            if (const ComponentType* type = world.registry().typeOf(*component)) types.insert(type->name);
    });
    return types;
}

TEST(EffectsGalleryTest, ShowsAllElevenEffectsAndStartsTheBackdropSparkles) {
    GameFixture fx;
    // The later lookups need the scene's nodes, so a failed load ends the test here.
    ASSERT_TRUE(fx.startScene("EffectsGallery"));
    const std::set<std::string> types = componentTypesIn(fx.world());
    for (const char* effect :
         {"ArrowEffect", "ButtonEffect", "DownArrowEffect", "LeftArrowEffect", "ScaleBtnEffect", "LoopRotate",
          "Rotation", "BlinkEffect", "bgScrollling", "ScrollScript", "SlideEffect"})
        EXPECT_EQ(types.count(effect), 1u) << effect;
    fx.runFor(1.2);
    EXPECT_TRUE(fx.get("collision").get<ParticleSystem>()->isPlaying());
    EXPECT_TRUE(fx.get("partical1").get<ParticleSystem>()->isPlaying());
    for (const LogLine& line : fx.logLines)
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

} // namespace
} // namespace lg::test
