// Which of the station's items take presses: only one whose stage needs it, so an item that
// is done can never lie over one that is not and swallow the presses meant for it.
#include "engine/input/BoxCollider.h"
#include "engine/ui/Button.h"
#include "game/autoplay/Autoplayer.h"
#include "game/cooking/BBQDrag.h"
#include "game/cooking/CheeseDrag.h"
#include "game/cooking/Making_Drag.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace lg {
namespace {

using test::GameFixture;

bool hasEnabledCollider(const Node& node) {
    for (Component* component : node.components())
        if (dynamic_cast<BoxCollider*>(component) && component->enabled()) return true;
    return false;
}

bool answersPresses(const Node& node) {
    return node.get<Making_Drag>() || node.get<BBQDrag>() || node.get<CheeseDrag>() || node.get<Button>();
}

// The first active node that takes presses with nothing on it to answer them, if any.
std::string deafTarget(World& world) {
    std::string found;
    world.forEachNode([&](Node& node) {
        if (found.empty() && node.activeInHierarchy() && hasEnabledCollider(node) && !answersPresses(node))
            found = node.name();
    });
    return found;
}

// Presses at the piece's pivot and scrubs it between two places of the rubbing rectangle
// (local to the bowl) until its rubbing is done or the strokes run out; then lets go.
void scrub(GameFixture& fx, Node& piece, Vec2 a, Vec2 b) {
    Vec2 press = piece.position().xy();
    Vec2 start = piece.localPosition().xy();
    fx.pointer(true, press);
    fx.step();
    for (int stroke = 0; stroke < 200 && piece.get<BBQDrag>(); ++stroke) {
        fx.pointer(true, press + ((stroke % 2 ? b : a) - start));
        fx.step();
    }
    fx.release();
}

TEST(StationPressesTest, APieceRubbedToTheEndOverTheOtherLeavesItRubbable) {
    GameFixture fx;
    ASSERT_TRUE(fx.startScene("Making", 1));
    fx.runFor(1.5);
    Node& first = fx.get("piece1");
    Node& second = fx.get("piece2");
    Node* bowl = fx.find("bowl");
    for (Node* piece : {&first, &second}) {
        fx.pressAndMove(piece->position().xy(), {-3.2f, -2.4f});
        fx.release();
        ASSERT_EQ(piece->parent(), bowl);
        fx.runFor(0.7); // settled and back on the default layer, the second above the first
    }
    fx.making().crusherOut(fx.get("cheese"));
    ASSERT_TRUE(fx.runUntil([&] { return first.get<BBQDrag>() && second.get<BBQDrag>(); }, 3));

    // The first piece into a corner, then the second rubbed to the end in the same corner.
    const Vec2 corner{BBQDrag::kMinX, BBQDrag::kMinY};
    const Vec2 nearCorner = corner + Vec2{0.15f, 0.1f};
    fx.pressAndMove(first.position().xy(), first.position().xy() + Vec2{-3, -3}, 4);
    fx.release();
    scrub(fx, second, corner, nearCorner);
    ASSERT_EQ(second.get<BBQDrag>(), nullptr);
    ASSERT_EQ(fx.round().piecesCount, 1);

    scrub(fx, first, nearCorner, corner);
    EXPECT_EQ(first.get<BBQDrag>(), nullptr) << "the presses went to the finished piece";
    EXPECT_EQ(fx.round().piecesCount, 2);
}

class StationPressesPerDish : public ::testing::TestWithParam<int> {};

TEST_P(StationPressesPerDish, NothingTakesPressesUnlessItsStageNeedsIt) {
    GameFixture fx;
    ASSERT_TRUE(fx.startScene("Making", GetParam()));
    Node& playerNode = fx.world().createNode("Autoplayer");
    playerNode.markSurvivesSceneLoad();
    Autoplayer& player = playerNode.addComponent<Autoplayer>();
    std::string deaf;
    fx.runUntil(
        [&] {
            if (deaf.empty()) deaf = deafTarget(fx.world());
            if (!deaf.empty()) ADD_FAILURE() << deaf << " takes presses at " << player.waitingAt();
            return !deaf.empty() || player.outcome() != Autoplayer::Outcome::Playing;
        },
        200);
    EXPECT_EQ(player.outcome(), Autoplayer::Outcome::Done) << player.message();
}

INSTANTIATE_TEST_SUITE_P(EveryDish, StationPressesPerDish, ::testing::Range(1, 7));

} // namespace
} // namespace lg
