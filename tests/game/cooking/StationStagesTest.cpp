/*
 * Checks the table of station stages in two ways: row by row as plain data, then against a running
 * station. The first test needs no scene and makes sure that a drag row has each field a drag
 * relies on. The second lets the Autoplayer cook while currentStage is asked over and over, and
 * compares the order of the stages it reports with a fixed list.
 */
#include "game/cooking/StationStages.h"

#include "game/autoplay/Autoplayer.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace lg {
namespace {

using test::GameFixture;

TEST(StationStages, EveryDragRowCarriesWhatItsControllerCalls) {
    ASSERT_EQ(station::stages().size(), 21u);
    int number = 0;
    for (const station::Stage& stage : station::stages()) {
        // Counts up along with the rows, so the numbers must run 1 to 21 in table order, with no
        // gap or repeat.
        EXPECT_EQ(stage.number, ++number);
        EXPECT_NE(stage.childDoes, nullptr);
        EXPECT_NE(stage.handledBy, nullptr);
        if (stage.gesture != station::Gesture::None) {
            EXPECT_NE(stage.item, nullptr) << stage.number;
        }
        if (stage.gesture != station::Gesture::Drag) continue;
        EXPECT_NE(stage.pickUpLayer, nullptr) << stage.number;
        EXPECT_NE(stage.target, station::TargetArea::None) << stage.number;
        EXPECT_NE(stage.aim, nullptr) << stage.number;
        EXPECT_NE(stage.hintEnd, nullptr) << stage.number;
        EXPECT_NE(stage.handler, nullptr) << stage.number;
    }
}

// What the station waits for, seen from outside while the built-in player cooks a dish: every
// stage the child works, in order, each with its item and a target.
TEST(StationStages, CurrentStageFollowsTheWholeDish) {
    for (int dish : {1, 5}) {
        GameFixture fx;
        ASSERT_TRUE(fx.startScene("Making", dish));
        Node& playerNode = fx.world().createNode("Autoplayer");
        playerNode.markSurvivesSceneLoad();
        Autoplayer& player = playerNode.addComponent<Autoplayer>();
        std::vector<int> seen;
        fx.runUntil(
            [&] {
                Node* station = fx.find("Making");
                // The station node is gone after the hand-off, so an empty StageNow stands in for
                // it and nothing is recorded.
                station::StageNow now = station ? station::currentStage(fx.world(), *station->get<Making>())
                                                : station::StageNow{};
                // A stage is noted when it differs from the last one noted, so 4, 4, none, 4, 5
                // gives 4, 5.
                if (now.stage && (seen.empty() || seen.back() != now.stage->number)) {
                    seen.push_back(now.stage->number);
                    EXPECT_NE(now.item, nullptr) << now.stage->number;
                    EXPECT_TRUE(now.target.has_value()) << now.stage->number;
                    if (now.stage->gesture == station::Gesture::Drag) {
                        EXPECT_FALSE(now.hintPath.empty()) << now.stage->number;
                    }
                }
                return player.outcome() != Autoplayer::Outcome::Playing;
            },
            200);
        ASSERT_EQ(player.outcome(), Autoplayer::Outcome::Done) << player.message();
        // The match is exact: a stage left out here, such as 1, 3 or 10, fails the test if it is
        // ever reported.
        EXPECT_EQ(seen, (std::vector<int>{2, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 19, 21}))
            << "dish " << dish;
    }
}

} // namespace
} // namespace lg
