// The layout facts of the cooking station's scene file that its scripts rely on: a layout
// edit that breaks one of them would stop the station at some stage.
#include "engine/audio/SoundSource.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/cooking/Making_Drag.h"
#include "tests/game/GameFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace lg {
namespace {

using test::GameFixture;

// Each test gets its own instance, so the scene is loaded anew for dish 1 and nothing one test
// does reaches the next. No test here steps the game itself: the values read are those startScene
// leaves behind.
class MakingSceneTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the tests never look up nodes in
    // a scene that did not load.
    void SetUp() override { ASSERT_TRUE(fx.startScene("Making", 1)) << "the scene \"Making\" does not load"; }

    // Gives a pointer that can be compared with nullptr, where node() gives a reference for nodes
    // a test goes on to use.
    Node* anyNode(const std::string& name) const { return fx.anyNode(name); }
    Node& node(const std::string& name) const { return fx.node(name); }
    // The node must carry a SpriteRenderer, as the result of get is dereferenced at once.
    float alphaOf(const std::string& name) const { return node(name).get<SpriteRenderer>()->color().a; }

    // Mutable so that the const helpers above can use it as a non-const object.
    mutable GameFixture fx;
};

// The counts are exact, so even a purely decorative child added to one of these containers fails
// here. The piece markers are told apart by suffix: a in the bowl, b on each grill, c on the onion
// plate.
TEST_F(MakingSceneTest, ContainersHoldTheChildCountsTheWatcherCounts) {
    EXPECT_EQ(node("bowl").childCount(), 6u);
    EXPECT_EQ(node("grill1").childCount(), 7u);
    EXPECT_EQ(node("grill2").childCount(), 8u);
    EXPECT_EQ(node("grill3").childCount(), 7u);
    Node& plate = node("onionPlate");
    // Eleven onions and the two piece markers, all looked up below, make up the 13: there is no
    // room for another child.
    EXPECT_EQ(plate.childCount(), 13u);
    for (int k = 1; k <= 11; ++k) {
        std::string onion = "onion" + std::to_string(k);
        ASSERT_NE(plate.findChild(onion), nullptr) << onion;
    }
    ASSERT_NE(plate.findChild("piece1c"), nullptr);
    ASSERT_NE(plate.findChild("piece2c"), nullptr);
    for (const char* marker : {"piece1a", "piece2a"})
        EXPECT_NE(node("bowl").findChild(marker), nullptr) << marker;
    for (const char* grill : {"grill1", "grill2", "grill3"})
        for (const char* child : {"piece1b", "piece2b", "net", "fire layer", "fired"})
            EXPECT_NE(node(grill).findChild(child), nullptr) << grill << "/" << child;
}

TEST_F(MakingSceneTest, StationFieldsPointAtTheNamedUtensils) {
    const Making& making = fx.making();
    // Fatal, because the slots below are indexed without a bounds check.
    ASSERT_EQ(making.objects.size(), 13u);
    // These slots must hold exactly these nodes; the list further down only asks that its slots
    // are filled. Slot 10 is in neither list, so this test passes whatever it holds.
    const std::pair<int, const char*> named[] = {{0, "bowl"}, {2, "sauce bottle"}, {3, "blackpepper"},
                                                 {4, "salt"}, {8, "stick"},        {9, "onionPlate"}};
    for (auto [slot, name] : named) {
        ASSERT_TRUE(making.objects[static_cast<std::size_t>(slot)]) << "slot " << slot;
        EXPECT_EQ(making.objects[static_cast<std::size_t>(slot)]->name(), name) << "slot " << slot;
    }
    for (int slot : {1, 5, 6, 7, 11, 12})
        EXPECT_TRUE(making.objects[static_cast<std::size_t>(slot)]) << "slot " << slot;
    ASSERT_EQ(making.drumSticks.size(), 2u);
    // The order counts: index 0 is piece1 and index 1 is piece2.
    EXPECT_EQ(making.drumSticks[0]->name(), "piece1");
    EXPECT_EQ(making.drumSticks[1]->name(), "piece2");
    ASSERT_EQ(making.grills.size(), 3u);
    ASSERT_EQ(making.BBQSprites.size(), 18u);
    for (const Sprite* sprite : making.BBQSprites)
        EXPECT_NE(sprite, nullptr);
    ASSERT_EQ(making.SaltnPepper.size(), 2u);
    for (const Sprite* sprite : making.SaltnPepper)
        EXPECT_NE(sprite, nullptr);
}

TEST_F(MakingSceneTest, PiecesHaveTheirLayersTagsAndOneColliderPerLanding) {
    for (const char* name : {"piece1", "piece2"}) {
        Node& piece = node(name);
        EXPECT_EQ(piece.tag(), "BBQPieces");
        int colliders = 0;
        // Walks every component because get hands back just one; each collider adds 1 to the sum
        // and anything else adds 0.
        for (Component* c : piece.components())
            colliders += dynamic_cast<BoxCollider*>(c) != nullptr;
        // Dropped in the bowl, rubbed, put on the grill, put on the plate.
        EXPECT_EQ(colliders, 4) << name;
        // The layers are found by position, not by name: the coating is the piece's child 0 and
        // the roasting layer is the coating's child 0. Putting another child first in either place
        // breaks this.
        Node* coating = piece.child(0);
        ASSERT_NE(coating, nullptr);
        ASSERT_NE(coating->get<SpriteRenderer>(), nullptr);
        EXPECT_EQ(coating->get<SpriteRenderer>()->color().a, 0.0f) << "rubbing needs ten steps";
        ASSERT_GT(coating->childCount(), 0u);
        ASSERT_NE(coating->child(0)->get<SpriteRenderer>(), nullptr);
        EXPECT_EQ(coating->child(0)->get<SpriteRenderer>()->color().a, 0.0f) << "roasting needs twenty steps";
    }
}

TEST_F(MakingSceneTest, UtensilsRestInsideTheTargetAreas) {
    // Where the chains put them: the bowl, the grill's net places and the match box.
    EXPECT_TRUE(station::inWorkArea({-3.21f, -2.72f}));
    for (const char* grill : {"grill1", "grill2", "grill3"}) {
        Vec2 at = node(grill).position().xy();
        // The marker's place is the grill's position plus the marker's local offset, a sum that
        // holds only while the grill is neither scaled nor rotated.
        for (const char* marker : {"piece1b", "piece2b"})
            EXPECT_TRUE(station::inWorkArea(at + node(grill).findChild(marker)->localPosition().xy()))
                << grill << "/" << marker;
    }
    EXPECT_TRUE(station::inMatchBoxArea({1.17f, 0}));
    // And where they start: out of both, so nothing arrives before it is dragged.
    for (const char* tool : {"sauce bottle", "blackpepper", "salt", "stick", "onionPlate"}) {
        Vec2 at = node(tool).position().xy();
        EXPECT_FALSE(station::inWorkArea(at)) << tool;
        EXPECT_FALSE(station::inMatchBoxArea(at)) << tool;
    }
}

TEST_F(MakingSceneTest, StartingLooksLetTheStepsGrowAndFadeThemIn) {
    EXPECT_EQ(node("cheese").localScale().x, 0.0f);
    EXPECT_EQ(node("sauce layer").localScale().x, 0.0f);
    EXPECT_EQ(alphaOf("fired"), 0.0f);
    for (const char* grill : {"grill1", "grill2", "grill3"}) {
        EXPECT_FALSE(node(grill).activeSelf()) << "only the dish's grill is switched on";
        EXPECT_LT(node(grill).findChild("net")->localScale().x, 1.0f);
        Node& fire = *node(grill).findChild("fire layer");
        // Without this check a fire layer with no children would pass, since the loop below would
        // have nothing to test.
        EXPECT_GT(fire.childCount(), 0u) << "flames";
        for (std::size_t i = 0; i < fire.childCount(); ++i)
            EXPECT_LT(fire.child(i)->localScale().x, 1.0f);
    }
    EXPECT_EQ(node("stick").child(0)->localScale().x, 0.0f) << "the unlit match has no flame";
    EXPECT_FALSE(node("stick").child(0)->get<Animator>()->enabled());
    EXPECT_FALSE(node("next button").activeSelf());
    // Here the Button component is switched off, whereas the next button above has its whole node
    // inactive.
    EXPECT_FALSE(node("saucecover").get<Button>()->enabled());
}

TEST_F(MakingSceneTest, HintPointersStartHiddenAndTap) {
    for (const char* name : {"pointer", "pointer2", "pointer3", "pointer4", "pointer5", "pointer6"}) {
        EXPECT_EQ(alphaOf(name), 0.0f) << name;
        EXPECT_NE(node(name).get<Animator>(), nullptr) << name;
        // An inactive node would stay unseen whatever its alpha became.
        EXPECT_TRUE(node(name).activeSelf()) << name << " is shown by colour, never by activation";
    }
}

TEST_F(MakingSceneTest, EffectsAndSoundsAreThere) {
    for (const char* name :
         {"task1", "task2", "hit1", "hit2", "hit3", "hit4", "saucepar", "cheesepar", "stars"})
        EXPECT_NE(node(name).get<ParticleSystem>(), nullptr) << name;
    EXPECT_NE(node("blackpepper").child(0)->get<ParticleSystem>(), nullptr);
    EXPECT_NE(node("salt").child(0)->get<ParticleSystem>(), nullptr);
    // Grows to 16 names: these three, v1 to v4 and random1 to random9. The node "stars" is also in
    // the particle list above, so it needs both components.
    std::vector<std::string> sounds = {"saltsound", "clock_ticking", "stars"};
    for (int k = 1; k <= 4; ++k)
        sounds.push_back("v" + std::to_string(k));
    for (int k = 1; k <= 9; ++k)
        sounds.push_back("random" + std::to_string(k));
    for (const std::string& name : sounds) {
        const SoundSource* source = node(name).get<SoundSource>();
        ASSERT_NE(source, nullptr) << name;
        // The clip is a bare name; the folder and the .ogg ending are added here.
        std::string file = fx.assets.path("sounds/" + source->clip() + ".ogg");
        EXPECT_TRUE(std::filesystem::exists(file)) << name << " plays a clip that is not built: " << file;
    }
}

// Checks that the Button components are present, not what a press calls.
TEST_F(MakingSceneTest, ButtonsCallTheStation) {
    EXPECT_NE(node("next button").get<Button>(), nullptr);
    EXPECT_NE(node("home button").get<Button>(), nullptr);
    EXPECT_NE(node("saucecover").get<Button>(), nullptr);
    EXPECT_NE(anyNode("AdsManager"), nullptr);
}

} // namespace
} // namespace lg
