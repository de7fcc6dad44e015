// The hand that shows the way: when it comes, where it goes, and that it makes way for the
// child's own finger.
#include "game/cooking/PathHint.h"

#include "engine/render/SpriteRenderer.h"
#include "game/autoplay/Autoplayer.h"
#include "game/cooking/HintRoute.h"
#include "game/cooking/Making_Drag.h"
#include "game/cooking/Wiggle.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lg {
namespace {

using test::GameFixture;

float alpha(const Node& node) {
    return node.get<SpriteRenderer>()->color().a;
}

// These tests run on dish 1. Each one gets its own GameFixture, so no hint, finger or idle time
// carries over from one test to the next.
class PathHintTest : public ::testing::Test {
  protected:
    // The station with the raw pieces draggable.
    void SetUp() override {
        ASSERT_TRUE(fx.startScene("Making", 1));
        // The raw pieces get their drag controllers 1.4 s after the start, so 1.5 s leaves them
        // draggable with only a moment of the idle wait used up.
        fx.runFor(1.5);
    }
    PathHint& hint() { return *fx.get("path hint").get<PathHint>(); }
    Node& hand() { return fx.get("hint hand"); }
    Vec2 handAt() { return hand().position().xy(); }
    // Sprites of the copy of the item the hand carries.
    std::size_t copiedSprites() {
        // Looks at every node in the world and climbs from its parent, so the ghost node itself is
        // not counted by its own name. Nodes already marked for destruction are left out, and the
        // break counts each sprite once.
        std::size_t sprites = 0;
        fx.world().forEachNode([&](Node& node) {
            for (Node* up = node.parent(); up; up = up->parent())
                if (up->name() == "hint ghost" && !node.destroyPending() && node.get<SpriteRenderer>()) {
                    ++sprites;
                    break;
                }
        });
        return sprites;
    }

    GameFixture fx;
};

TEST_F(PathHintTest, AfterFourStillSecondsTheHandCarriesACopyOfThePieceToTheBowlAndComesBack) {
    fx.runFor(PathHint::kIdleSeconds - 0.2);
    EXPECT_FALSE(hint().showing());
    EXPECT_EQ(alpha(hand()), 0.0f);
    ASSERT_TRUE(fx.runUntil([&] { return hint().showing(); }, 0.5));
    Vec2 start = handAt();
    EXPECT_NEAR(start.x, fx.get("piece1").position().x, 1e-3) << "it starts on the item";
    EXPECT_GT(copiedSprites(), 0u);

    // It travels to the piece's place in the bowl, the trail filling in behind it.
    Vec2 marker = fx.get("piece1a").position().xy();
    // Starts at the full distance between item and marker, so only a hand that really travels can
    // bring it near zero. The smallest value is kept because the hand has left the marker again by
    // the time the loop ends.
    float closest = (start - marker).length();
    bool trail = false;
    fx.runUntil(
        [&] {
            closest = std::min(closest, (handAt() - marker).length());
            trail = trail || alpha(fx.get("hint dot5")) > 0;
            // The run ends when the hint goes away by itself; the 5 s are only a limit.
            return !hint().showing();
        },
        5);
    EXPECT_LT(closest, 0.01f);
    EXPECT_TRUE(trail);
    EXPECT_EQ(alpha(hand()), 0.0f);
    EXPECT_EQ(alpha(fx.get("hint dot5")), 0.0f);
    EXPECT_EQ(fx.get("piece1").parent()->name(), "tray") << "only the copy moved";

    // And again, while the child waits.
    EXPECT_TRUE(fx.runUntil([&] { return hint().showing(); }, PathHint::kIdleSeconds + 0.1));
}

TEST_F(PathHintTest, AFingerOnTheItemSendsTheHandAwayAndTheWaitStartsAgain) {
    ASSERT_TRUE(fx.runUntil([&] { return hint().showing(); }, PathHint::kIdleSeconds + 0.1));
    Vec2 piece = fx.get("piece1").position().xy();
    // The finger stays down after this call, so the three checks below are made while the item is
    // held, before the release.
    fx.pressAndMove(piece, piece + Vec2{-0.5f, 0.3f}, 3);
    EXPECT_FALSE(hint().showing());
    EXPECT_EQ(alpha(hand()), 0.0f);
    EXPECT_EQ(copiedSprites(), 0u);
    fx.release();
    // Counted from the release and 0.2 s short of a full wait: a hint that had kept its old idle
    // time would be back by now.
    fx.runFor(PathHint::kIdleSeconds - 0.2);
    EXPECT_FALSE(hint().showing());
}

TEST_F(PathHintTest, ATapWigglesTheItemAndShowsItsWayAtOnce) {
    // The second piece, though the way shown unasked is the first's.
    Node& piece = fx.get("piece2");
    // Kept from before the tap, because the wiggle has to end on exactly this rotation and not
    // merely near it.
    Vec3 rest = piece.localRotation();
    fx.tap(piece.position().xy());
    EXPECT_TRUE(hint().showing());
    EXPECT_EQ(hint().route().item, &piece);
    EXPECT_EQ(hint().route().way.back(), fx.get("piece2a").position().xy());
    ASSERT_NE(piece.get<Wiggle>(), nullptr);
    bool turned = false;
    fx.runUntil(
        [&] {
            // Gathered over all frames, since the rotation may pass through rest during the wiggle
            // and a single look could miss the turning.
            turned = turned || piece.localRotation() != rest;
            return !piece.get<Wiggle>();
        },
        1);
    EXPECT_TRUE(turned);
    EXPECT_EQ(piece.localRotation(), rest);
    EXPECT_NE(piece.get<Making_Drag>(), nullptr);
}

TEST_F(PathHintTest, TheStruckMatchKeepsItsTiltWhenPickedUpWhileItWiggles) {
    Node& match = fx.get("stick");
    match.setLocalPosition({3.86f, -3.73f, 0});
    fx.round().matchStickCheck = false; // struck: held, it tilts to 60
    match.addComponent<Making_Drag>();
    fx.step();
    match.addComponent<Wiggle>();
    // Three frames let the wiggle get under way, so the press below interrupts it instead of
    // coming before it.
    fx.step(3);
    fx.pressAndMove(match.position().xy(), match.position().xy() + Vec2{0, 0.2f}, 2);
    EXPECT_EQ(match.get<Wiggle>(), nullptr);
    // Twenty more frames while held: a wiggle still at work would pull the angle away from 60.
    fx.step(20);
    EXPECT_EQ(match.localRotation().z, 60.0f);
}

// Every drag stage of a whole dish gets a way, and the way ends where the item is handed over.
TEST(PathHintRoutes, EveryDragStageOfADishHasAWayThatEndsOnItsTarget) {
    GameFixture fx;
    ASSERT_TRUE(fx.startScene("Making", 2));
    Node& playerNode = fx.world().createNode("Autoplayer");
    // The dish ends by loading another scene, and the player must outlive that for its outcome to
    // be read.
    playerNode.markSurvivesSceneLoad();
    Autoplayer& player = playerNode.addComponent<Autoplayer>();
    std::vector<std::string> items;
    HintRoute last;
    fx.runUntil(
        [&] {
            Node* station = fx.find("Making"); // gone once the station has handed off
            HintRoute now = station ? waitingRoute(fx.world(), *station->get<Making>()) : HintRoute{};
            // Only a change of route is recorded. Because an empty route is stored in `last` too,
            // the same item counts again after a pause.
            if (now.item && !(now == last)) {
                items.push_back(now.item->name());
                Vec2 end = now.way.back();
                const station::Stage* stage = station::dragStageOf(*now.item, fx.round());
                if (!stage) // the cheese, along its rail
                    EXPECT_EQ(end, now.item->position().xy());
                else if (stage->target == station::TargetArea::MatchBoxArea)
                    EXPECT_TRUE(station::inMatchBoxArea(end));
                else if (stage->target == station::TargetArea::PlateInsideItem)
                    EXPECT_EQ(end, fx.get("onionPlate").position().xy());
                else
                    EXPECT_TRUE(station::inWorkArea(end)) << now.item->name();
            }
            last = now;
            return player.outcome() != Autoplayer::Outcome::Playing;
        },
        200);
    ASSERT_EQ(player.outcome(), Autoplayer::Outcome::Done) << player.message();
    // Rubbing is no drag and so leaves no entry. The stick comes twice, first to the box and then
    // to the grill; the pieces come three times, for bowl, grill and plate.
    const std::vector<std::string> expected = {
        "piece1", "piece2", "sauce bottle", "blackpepper", "salt",   "cheese", "stick", "stick",
        "net",    "piece1", "piece2",       "onionPlate",  "cheese", "piece1", "piece2"};
    EXPECT_EQ(items, expected);
}

} // namespace
} // namespace lg
