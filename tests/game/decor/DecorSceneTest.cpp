// The layout facts of the decoration scene's file that its script and its players rely on:
// what the script looks up, the variants it cycles through, and buttons that stay in reach
// and clear of the table on every screen from 4:3 to 21:9.
#include "engine/audio/SoundSource.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/decor/Decor.h"
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace lg {
namespace {

using test::GameFixture;

// Loads the decoration scene in SetUp and checks it as laid out, before anything is played: names,
// wiring, sprites, sounds and the starting state. The screen tests reuse that fixture with a
// screen size as parameter; showOn resizes the camera and steps a frame, and after that colliders
// and sprites are measured as world rectangles. These are compared by overlap, whose strict tests
// let boxes that merely touch pass as separate, and by inside.
bool overlap(const Rect& a, const Rect& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}
// Edges count as inside, so a box flush with the screen border still passes.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.minX >= outer.minX && inner.maxX <= outer.maxX && inner.minY >= outer.minY &&
           inner.maxY <= outer.maxY;
}
// The world box of a node's collider.
Rect colliderBounds(const Node& node) {
    const BoxCollider* collider = node.get<BoxCollider>();
    // Reports the node by name and returns an empty rectangle, so the test goes on to the
    // remaining nodes instead of crashing on a null collider.
    if (!collider) {
        ADD_FAILURE() << node.name() << " has no collider";
        return {};
    }
    const BoxCollider& box = *collider;
    Affine m = node.worldMatrix();
    // Starts inside out, with minimum above maximum, so the first corner replaces all four values.
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 corner : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{-0.5f, 0.5f}, Vec2{0.5f, 0.5f}}) {
        // The corners are those of a unit square, scaled by the size and shifted by the centre
        // before the world matrix applies. With centre (0, 0) and size (2, 1), corner (0.5, -0.5)
        // becomes (1, -0.5). Taking all four keeps the box right for a turned or mirrored node.
        Vec2 p = m.apply(box.center + Vec2{corner.x * box.size.x, corner.y * box.size.y});
        r = {std::min(r.minX, p.x), std::min(r.minY, p.y), std::max(r.maxX, p.x), std::max(r.maxY, p.y)};
    }
    return r;
}

class DecorSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // scene nodes without checking that loading worked.
        ASSERT_TRUE(fx.startScene("Decor")) << "the scene \"Decor\" does not load";
        fx.step();
    }
    Node* anyNode(const std::string& name) const { return fx.anyNode(name); }
    Node& node(const std::string& name) const { return fx.node(name); }
    int countNamed(const std::string& name) const {
        int count = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        fx.world().forEachNode([&](Node& n) { count += n.name() == name; });
        return count;
    }
    const Decor& decor() const { return *node("Decor").get<Decor>(); }
    Rect spriteBounds(const std::string& name) const {
        return node(name).get<SpriteRenderer>()->worldBounds();
    }
    // Call this before measuring anything: anchored nodes move on the step, so boxes taken earlier
    // belong to the previous screen size.
    void showOn(int width, int height) {
        fx.world().camera().setScreenSize(width, height);
        fx.step(); // the anchors follow
    }

    // Mutable so that the const helpers above can use the fixture as a non-const object.
    mutable GameFixture fx;
};

const char* const kButtons[] = {"drink button", "napkin button", "salad button", "sauce button",
                                "done button"};
// The order matters: it is the order of the script's slots, and the slot test compares the two
// index by index.
const char* const kDecorations[] = {"napkin", "drink", "sauce", "salad"};

TEST_F(DecorSceneTest, EveryKindHasFiveVariantsOfOneFrameSize) {
    const std::pair<const char*, const std::vector<const Sprite*>*> lists[] = {
        {"drink", &decor().drinkSprites},
        {"napkin", &decor().napkinSprites},
        {"salad", &decor().saladSprites},
        {"sauce", &decor().sauceSprites},
    };
    for (auto [kind, sprites] : lists) {
        // Has to be fatal, because the loop below reads element 0 as the reference size.
        ASSERT_EQ(sprites->size(), static_cast<std::size_t>(Decor::kVariants)) << kind;
        for (std::size_t i = 0; i < sprites->size(); ++i) {
            const Sprite* sprite = (*sprites)[i];
            ASSERT_NE(sprite, nullptr) << kind << " " << i;
            // Sprite names count from 1 while the list counts from 0, so index 0 of the drinks
            // must be "decor/drink_1". This also catches variants listed in the wrong order.
            EXPECT_EQ(sprite->name, "decor/" + std::string(kind) + "_" + std::to_string(i + 1));
            // A swap never moves the decoration.
            EXPECT_EQ(sprite->size, (*sprites)[0]->size) << sprite->name;
        }
    }
}

TEST_F(DecorSceneTest, TheDecorationSlotsHoldNapkinDrinkSauceAndSaladUnseen) {
    const std::vector<NodeHandle>& slots = decor().decoratoinIngredients;
    ASSERT_EQ(slots.size(), static_cast<std::size_t>(Decor::kSlotCount));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Checked before the handle is dereferenced on the next lines.
        ASSERT_TRUE(slots[i]) << "slot " << i;
        EXPECT_EQ(slots[i]->name(), kDecorations[i]);
        const SpriteRenderer* sprite = slots[i]->get<SpriteRenderer>();
        ASSERT_NE(sprite, nullptr) << kDecorations[i];
        EXPECT_EQ(sprite->color().a, 0.0f) << kDecorations[i] << " shows only once chosen";
        EXPECT_EQ(slots[i]->parent(), &node("Decor"))
            << kDecorations[i] << " stands on the table with the plate";
    }
    EXPECT_EQ(node("salad").get<SpriteRenderer>()->sortingLayer(), "decorLayer");
}

TEST_F(DecorSceneTest, WhatTheScriptLooksUpIsThere) {
    EXPECT_EQ(countNamed("Decor"), 1) << "the plate goes below the one object of that name";
    EXPECT_EQ(countNamed("onionPlate"), 0) << "a plate of the scene's own would hide the one carried over";
    EXPECT_EQ(countNamed("replay"), 1);
    EXPECT_EQ(countNamed("stars"), 1);
    EXPECT_NE(node("stars").get<ParticleSystem>(), nullptr);
    EXPECT_NE(node("stars").get<SoundSource>(), nullptr);
    EXPECT_NE(anyNode("AdsManager"), nullptr);

    // Compares addresses, so the script's fields must point at the very nodes that the names find,
    // not at lookalikes.
    EXPECT_EQ(decor().gridButtons.get(), &node("gridButtons"));
    EXPECT_EQ(decor().doneButton.get(), &node("done button"));
    EXPECT_EQ(decor().iconad.get(), &node("iconad"));
    for (const char* button : {"drink button", "napkin button", "salad button", "sauce button"})
        EXPECT_EQ(node(button).parent(), &node("gridButtons")) << button << " goes when done hides the panel";
    // Any depth below replay will do here, since scaling an ancestor scales the whole branch; the
    // panel's buttons above must be direct children.
    for (const char* button : {"replay button", "home button", "iconad"})
        EXPECT_TRUE(node("replay").isAncestorOf(node(button))) << button << " grows in with replay";
}

TEST_F(DecorSceneTest, DoneRewardAndReplayStartOutOfSight) {
    EXPECT_TRUE(node("gridButtons").activeSelf());
    EXPECT_FALSE(node("done button").activeSelf());
    EXPECT_FALSE(node("iconad").activeSelf());
    // Replay is hidden by a zero scale, not by being inactive, so both axes it grows along have to
    // start at zero.
    EXPECT_EQ(node("replay").localScale().x, 0.0f);
    EXPECT_EQ(node("replay").localScale().y, 0.0f);
}

TEST_F(DecorSceneTest, EverySoundIsBuilt) {
    int sources = 0;
    fx.world().forEachNode([&](Node& n) {
        // Goes through the component list because a node may carry several sounds, and get would
        // not show them all.
        for (Component* c : n.components()) {
            auto* source = dynamic_cast<SoundSource*>(c);
            if (!source) continue;
            ++sources;
            // The clip name becomes a file name: "stars" is looked for as sounds/stars.ogg among
            // the assets.
            std::string file = fx.assets.path("sounds/" + source->clip() + ".ogg");
            EXPECT_TRUE(std::filesystem::exists(file))
                << n.name() << " plays a clip that is not built: " << file;
        }
    });
    // Without this, a scene with no sounds at all would pass, as the loop would have nothing to
    // check.
    EXPECT_GT(sources, 0);
    EXPECT_EQ(node("stars").get<SoundSource>()->clip(), "stars");
}

struct ScreenCase {
    const char* name;
    int width, height;
};
// The test framework finds this by its name and signature and uses it to show the parameter in
// messages, instead of printing the raw bytes of the struct.
void PrintTo(const ScreenCase& screen, std::ostream* os) {
    *os << screen.name;
}
// Adds the parameter to the existing fixture, so SetUp and the measuring helpers serve the screen
// tests too.
class DecorScreenTest : public DecorSceneTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(DecorScreenTest, ButtonsStayInReachAndClearOfTheTable) {
    showOn(GetParam().width, GetParam().height);
    // The done button starts inactive, so it is switched on by hand, and the step lets its anchor
    // place it for this screen before it is measured.
    node("done button").setActive(true);
    fx.step();
    // Read after showOn, because the visible world area depends on the screen's shape.
    Rect visible = fx.world().camera().visibleRect();
    for (const char* button : kButtons) {
        Rect box = colliderBounds(node(button));
        EXPECT_TRUE(inside(box, visible)) << button;
        for (const char* decoration : kDecorations)
            EXPECT_FALSE(overlap(box, spriteBounds(decoration))) << button << " covers the " << decoration;
        EXPECT_FALSE(overlap(box, spriteBounds("mat"))) << button << " covers the plate's place";
    }
    Rect panel = spriteBounds("gridButtons");
    EXPECT_TRUE(inside(panel, visible));
    for (const char* decoration : kDecorations) {
        EXPECT_TRUE(inside(spriteBounds(decoration), visible)) << decoration;
        EXPECT_FALSE(overlap(panel, spriteBounds(decoration))) << decoration;
    }
    // Done is measured while the panel is still showing, so the two must be apart even when both
    // are on screen.
    EXPECT_FALSE(overlap(colliderBounds(node("done button")), panel));
    // The corner of the settings gear.
    Rect gear = spriteBounds("settingsGear");
    EXPECT_FALSE(overlap(gear, panel));
    for (const char* button : kButtons)
        EXPECT_FALSE(overlap(gear, colliderBounds(node(button)))) << button;
}

TEST_P(DecorScreenTest, TheGrownRewardFitsTheScreen) {
    showOn(GetParam().width, GetParam().height);
    // Sets the grown size directly, without playing the animation. At its starting scale of zero
    // the board and buttons would shrink to points and the size check below could not pass.
    node("replay").setLocalScale({0.5f, 0.5f, 0});
    Rect visible = fx.world().camera().visibleRect();
    EXPECT_TRUE(inside(spriteBounds("board"), visible));
    for (const char* button : {"replay button", "home button"}) {
        Rect box = colliderBounds(node(button));
        // Measured against the board rather than the screen; the board itself was checked against
        // the screen above.
        EXPECT_TRUE(inside(box, spriteBounds("board"))) << button;
        // Big enough for a small finger.
        EXPECT_GE(box.width(), 1.4f) << button;
    }
    EXPECT_FALSE(overlap(colliderBounds(node("replay button")), colliderBounds(node("home button"))));
    EXPECT_FALSE(overlap(spriteBounds("board"), spriteBounds("settingsGear")));
}

// The shapes run from 1.33 through 1.78 to 2.33 wide for 1 high, covering both ends and the
// middle. The lambda turns the names into test names such as Screen4x3, so a new name may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, DecorScreenTest,
                         ::testing::Values(ScreenCase{"4x3", 1024, 768}, ScreenCase{"16x9", 1280, 720},
                                           ScreenCase{"21x9", 2520, 1080}),
                         [](const auto& screen) { return std::string("Screen") + screen.param.name; });

} // namespace
} // namespace lg
