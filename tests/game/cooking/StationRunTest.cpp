// Whole dishes, played by the built-in player through the pointer, from the raw pieces to the
// next button: the chain of stages, its log lines in order and the timings of its chains.
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/autoplay/Autoplayer.h"
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lg {
namespace {

using test::GameFixture;

constexpr double kFrameTolerance = 1.0 / 60.0 + 1e-6;

const std::vector<std::string> kStationLines = {
    "pepper bottle",
    "salt bottle",
    "crusher",
    "mixing",
    "placement count1",
    "placement count2",
    "mixing done",
    "grill",
    "match box",
    "break fire",
    "place pieces on grill",
    "spread onion",
    "onion dropped",
    "sprinkle cheese on grill pieces completed",
    "clock ticking...",
    "making done",
    "dish is ready for decoration",
};

class StationRunTest : public ::testing::TestWithParam<int> {
  protected:
    // Plays the dish to the end; false when the player got stuck or ran out of time.
    bool playDish(int dish) {
        if (!startPlaying(dish)) return false;
        fx.runUntil([this] { return player->outcome() != Autoplayer::Outcome::Playing; }, 200);
        return player->outcome() == Autoplayer::Outcome::Done;
    }
    // Plays the dish until roasting is done and leaves the roasted pieces to the test.
    bool playUntilRoasted(int dish) {
        if (!startPlaying(dish)) return false;
        const bool roasted = fx.runUntil([this] { return fx.logged("making done"); }, 200);
        player->node().destroy();
        fx.world().input().setScriptedPointer(std::nullopt); // the test's own pointer from now on
        fx.runFor(1);                                        // the plate comes back
        return roasted;
    }
    bool startPlaying(int dish) {
        if (!fx.startScene("Making", dish)) return false;
        Node& playerNode = fx.world().createNode("Autoplayer");
        playerNode.markSurvivesSceneLoad();
        player = &playerNode.addComponent<Autoplayer>();
        return true;
    }
    // The look of a piece once it is roasted: the first child of its coating layer.
    const SpriteRenderer& roastedLook(const char* piece) const {
        return *fx.get(piece).child(0)->child(0)->get<SpriteRenderer>();
    }
    // Drawn later than `below`: a higher sorting layer, or a higher order in the same one.
    testing::AssertionResult drawnAbove(const SpriteRenderer& look, const Node& below) const {
        const SpriteRenderer& other = *below.get<SpriteRenderer>();
        const auto key = [this](const SpriteRenderer& r) {
            return std::pair{SceneRenderer::layerIndex(fx.assets, r.sortingLayer()), r.orderInLayer()};
        };
        if (key(look) > key(other)) return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << look.node().parent()->parent()->name() << " (" << look.sortingLayer() << " "
               << look.orderInLayer() << ") is drawn under " << below.name() << " (" << other.sortingLayer()
               << " " << other.orderInLayer() << ")";
    }
    void expectAboveTheOnions(const char* piece) const {
        for (int i = 1; i <= 11; ++i)
            EXPECT_TRUE(drawnAbove(roastedLook(piece), fx.get("onion" + std::to_string(i))));
    }
    // The time of the first line that is exactly `text`.
    double at(const std::string& text) const {
        for (const LogLine& line : fx.logLines)
            if (line.text == text) return line.time;
        ADD_FAILURE() << "never logged: " << text;
        return -1;
    }

    GameFixture fx;
    Autoplayer* player = nullptr;
};

TEST_P(StationRunTest, CooksFromRawPiecesToThePlateInOrder) {
    int dish = GetParam();
    ASSERT_TRUE(playDish(dish)) << player->message();
    double previous = 0;
    for (const std::string& text : kStationLines) {
        double t = at(text);
        EXPECT_GE(t, previous) << text << " came before the line above it";
        previous = t;
    }
    // Chains with no player in them run to the frame.
    EXPECT_NEAR(at("grill") - at("mixing done"), 1.2, kFrameTolerance);
    EXPECT_NEAR(at("match box") - at("grill"), 0.3, kFrameTolerance);
    EXPECT_NEAR(at("sprinkle cheese on grill pieces completed") - at("onion dropped"), 0.7, kFrameTolerance);
    // The clock comes in (0.7 s), then twenty roasting steps after half a second.
    EXPECT_NEAR(at("making done") - at("clock ticking..."), 0.7 + 4.5, kFrameTolerance);

    Node* plate = nullptr;
    for (const auto& root : fx.world().survivingRoots())
        if (root->name() == "onionPlate") plate = root.get();
    ASSERT_NE(plate, nullptr) << "the plate goes on to the decoration";
    EXPECT_EQ(plate->childCount(), 4u);
    EXPECT_EQ(fx.round().SceneName, "Decor");
    EXPECT_TRUE(fx.round().PreviousScene.empty());
}

TEST_P(StationRunTest, FinishingALockableDishUnlocksItForGood) {
    int dish = GetParam();
    ASSERT_TRUE(playDish(dish)) << player->message();
    const char* keys[] = {"adShownOne", "adShownTwo", "adShownthree"};
    for (int lockable = 4; lockable <= 6; ++lockable) {
        const char* key = keys[lockable - 4];
        EXPECT_EQ(fx.prefs.getInt(key), lockable == dish ? 1 : 0) << key;
        EXPECT_EQ(fx.prefs.hasKey(key), lockable == dish) << key;
    }
}

// The child must see whole what it is asked to drag: the roasted pieces lie on the onions on
// the grill, still after one was let go early, and on the plate once there.
TEST_P(StationRunTest, TheRoastedPiecesLieOnTopFromTheGrillToThePlate) {
    ASSERT_TRUE(playUntilRoasted(GetParam()));
    expectAboveTheOnions("piece1");
    expectAboveTheOnions("piece2");

    // The pieces' drawings overlap on the grill: press piece1 at its end away from piece2.
    const auto clearOfPiece2 = [&] {
        const Vec2 one = fx.get("piece1").position().xy(), two = fx.get("piece2").position().xy();
        return one + (one - two) * (0.6f / std::max((one - two).length(), 1e-3f));
    };
    const Vec2 piece = clearOfPiece2();
    fx.pressAndMove(piece, piece + Vec2{0.4f, 0.3f}, 5);
    fx.release();
    fx.runFor(1);
    expectAboveTheOnions("piece1");

    Node& plate = fx.get("onionPlate");
    fx.pressAndMove(clearOfPiece2(), plate.position().xy());
    fx.release();
    ASSERT_EQ(fx.get("piece1").parent(), &plate);
    fx.runFor(1);
    EXPECT_TRUE(drawnAbove(roastedLook("piece1"), plate));
    expectAboveTheOnions("piece1");
}

INSTANTIATE_TEST_SUITE_P(EveryDish, StationRunTest, ::testing::Range(1, 7));

// A dish number the selection never sets: the bowl stages work, then the station stops after
// the rubbing, and the player says where.
TEST(StationRunTest, ADishOutsideOneToSixStopsAfterTheRubbing) {
    GameFixture fx;
    ASSERT_TRUE(fx.startScene("Making", 0));
    Node& playerNode = fx.world().createNode("Autoplayer");
    playerNode.markSurvivesSceneLoad();
    Autoplayer& player = playerNode.addComponent<Autoplayer>();
    fx.runUntil([&] { return player.outcome() != Autoplayer::Outcome::Playing; }, 200);
    EXPECT_EQ(player.outcome(), Autoplayer::Outcome::Stuck);
    EXPECT_TRUE(fx.logged("mixing done"));
    EXPECT_TRUE(fx.logged("grill"));
    EXPECT_FALSE(fx.logged("match box"));
    EXPECT_NE(player.message().find("stage 10"), std::string::npos) << player.message();
}

} // namespace
} // namespace lg
