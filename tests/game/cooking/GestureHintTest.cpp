// The glove for the two moves without a way to follow: it rubs over the piece that still
// needs rubbing, for the second piece too, and swells then presses the next button; always
// after a wait without a press, and never under the child's finger.
#include "game/cooking/GestureHint.h"

#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/autoplay/Autoplayer.h"
#include "game/cooking/BBQDrag.h"
#include "game/cooking/Making.h"
#include "game/options/AccessOptions.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace lg {
namespace {

using test::GameFixture;

class GestureHintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fx.startScene("Making", 1));
        fx.runFor(1.5);
    }
    GestureHint& hint() { return *fx.get("gesture hint").get<GestureHint>(); }
    Node& glove() { return fx.get("gesture glove"); }
    float gloveAlpha() { return glove().get<SpriteRenderer>()->color().a; }
    // The built-in player cooks up to the rubbing and leaves the child to it.
    void atTheRubbing() {
        Node& playerNode = fx.world().createNode("Autoplayer");
        playerNode.addComponent<Autoplayer>();
        ASSERT_TRUE(fx.runUntil(
            [&] { return fx.get("piece1").get<BBQDrag>() && fx.get("piece2").get<BBQDrag>(); }, 120));
        playerNode.destroy();
        fx.world().input().setScriptedPointer(std::nullopt);
        fx.step();
    }
    // Rubs the piece to the end, as a child would, and lets go.
    void rub(const char* name) {
        const Vec2 at = fx.get(name).position().xy();
        fx.pointer(true, at);
        fx.step();
        for (int frame = 1; frame < 60 && fx.get(name).get<BBQDrag>(); ++frame) {
            fx.pointer(true, at + Vec2{frame % 2 ? 0.2f : -0.2f, 0});
            fx.step();
        }
        fx.release();
    }
    // The glove's furthest reaches either side while one rubbing show plays.
    struct Swing {
        float least = 1e9f, most = -1e9f;
        float width() const { return most - least; }
        float middle() const { return (most + least) / 2; }
    };
    Swing rubSwing() {
        Swing swing;
        while (hint().shown() == GestureHint::Show::Rub) {
            swing.least = std::min(swing.least, glove().position().x);
            swing.most = std::max(swing.most, glove().position().x);
            fx.step();
        }
        return swing;
    }

    GameFixture fx;
};

TEST_F(GestureHintTest, TheGloveRubsOverEachPieceInTurnAfterAStillWait) {
    atTheRubbing();
    fx.runFor(GestureHint::kIdleSeconds - 0.2);
    EXPECT_EQ(hint().shown(), GestureHint::Show::None);
    ASSERT_TRUE(fx.runUntil([&] { return hint().shown() == GestureHint::Show::Rub; }, 0.5));
    fx.runFor(0.6);
    EXPECT_GT(gloveAlpha(), 0.9f);
    EXPECT_NEAR(glove().position().y, fx.get("piece1").position().y + 0.3f, 0.05f) << "over the first piece";
    const Swing first = rubSwing();
    EXPECT_GT(first.width(), GestureHint::kRubReach) << "to and fro";
    EXPECT_NEAR(first.middle(), fx.get("piece1").position().x + 0.1f, 0.05f);
    EXPECT_EQ(gloveAlpha(), 0.0f);

    // A finger down sends it away; the first piece done (the one drawn on top where the child
    // pressed), it comes back for the other.
    ASSERT_TRUE(fx.runUntil([&] { return hint().shown() == GestureHint::Show::Rub; }, 5));
    rub("piece1");
    EXPECT_EQ(fx.round().piecesCount, 1);
    EXPECT_EQ(hint().shown(), GestureHint::Show::None);
    ASSERT_TRUE(fx.runUntil([&] { return hint().shown() == GestureHint::Show::Rub; },
                            GestureHint::kIdleSeconds + 0.5))
        << "it must not go for good after the first piece";
    const char* left = fx.get("piece1").get<BBQDrag>() ? "piece1" : "piece2";
    EXPECT_NEAR(rubSwing().middle(), fx.get(left).position().x + 0.1f, 0.05f) << "over the piece left to rub";
}

TEST_F(GestureHintTest, TheNextButtonSwellsThenTheGlovePressesItAndPutsItBack) {
    Node& next = *fx.anyNode("next button");
    next.setActive(true);
    fx.step();
    const Vec3 rest = next.localScale();
    ASSERT_TRUE(fx.runUntil([&] { return hint().shown() == GestureHint::Show::Press; },
                            GestureHint::kIdleSeconds + 0.5));
    float biggest = 0;
    while (gloveAlpha() == 0.0f && hint().shown() == GestureHint::Show::Press) {
        biggest = std::max(biggest, next.localScale().x / rest.x);
        fx.step();
    }
    EXPECT_GT(biggest, 1.1f) << "it swells before the glove comes";
    fx.runFor(0.9);
    EXPECT_GT(gloveAlpha(), 0.5f);
    EXPECT_LT((glove().get<SpriteRenderer>()->worldBounds().maxY), next.position().y + 0.6f);
    EXPECT_GT((glove().get<SpriteRenderer>()->worldBounds().maxY), next.position().y)
        << "the glove on the button";
    EXPECT_NEAR(glove().position().x, next.position().x, 0.4f);
    EXPECT_EQ(glove().get<SpriteRenderer>()->sortingLayer(), "UI") << "drawn over the button";
    fx.pointer(true, {-5, 3}); // the child's finger, anywhere
    fx.step(2);
    EXPECT_EQ(hint().shown(), GestureHint::Show::None);
    EXPECT_EQ(next.localScale(), rest) << "the button is back to its size";
}

TEST_F(GestureHintTest, ACalmScreenShowsTheGloveWithoutTheSwell) {
    fx.prefs.setInt(std::string(AccessOptions::kCalmScreenKey), 1);
    Node& next = *fx.anyNode("next button");
    next.setActive(true);
    fx.step();
    const Vec3 rest = next.localScale();
    ASSERT_TRUE(fx.runUntil([&] { return hint().shown() == GestureHint::Show::Press; },
                            GestureHint::kIdleSeconds + 0.5));
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_LE(next.localScale().x, rest.x + 1e-5f);
        fx.step();
    }
    EXPECT_GT(gloveAlpha(), 0.5f);
}

TEST_F(GestureHintTest, TheGloveIsAPictureOfItsOwnNotTheStationsPointer) {
    const Sprite* pointer = fx.get("pointer").get<SpriteRenderer>()->sprite();
    for (const char* hand : {"gesture glove", "hint hand"}) {
        const Sprite* drawn = fx.get(hand).get<SpriteRenderer>()->sprite();
        ASSERT_NE(drawn, nullptr) << hand;
        EXPECT_NE(drawn, pointer) << hand;
        EXPECT_EQ(drawn, fx.get("gesture glove").get<SpriteRenderer>()->sprite())
            << hand << ": the same glove";
    }
}

} // namespace
} // namespace lg
