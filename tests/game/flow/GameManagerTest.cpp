/*
 * Checks that a world has one GameManager record, which starts from fixed values and keeps what is
 * written to it while scenes replace one another. One test writes in a first scene and reads in a
 * second, then builds another fixture to see the initial values again.
 */
#include "game/flow/GameManager.h"

#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

namespace lg {
namespace {

TEST(GameManagerTest, InstanceIsTheWorldsOneRecordWithTheInitialValues) {
    test::EngineFixture fx;
    GameManager& first = GameManager::Instance(fx.world());
    EXPECT_EQ(&first, &GameManager::Instance(fx.world()));
    EXPECT_EQ(first.SelectionButton, 0);
    EXPECT_FALSE(first.matchStickCheck);
    EXPECT_FALSE(first.checkGrillPieces);
    EXPECT_FALSE(first.grillCheese);
    EXPECT_EQ(first.piecesCount, 0);
    EXPECT_EQ(first.SceneName, "");
    EXPECT_EQ(first.PreviousScene, "");
    EXPECT_FALSE(first.selectionUpdateCheck);
}

TEST(GameManagerTest, ValuesSurviveASceneChangeAndANewWorldStartsAFreshRound) {
    {
        // This block destroys the first fixture before the next is built, so the two worlds never
        // exist side by side.
        test::EngineFixture fx;
        fx.world().registerScene("Selection", [](World& w) { w.createNode("dishButtons"); });
        fx.world().registerScene("Cooking", [](World& w) { w.createNode("grill"); });
        ASSERT_TRUE(fx.world().loadSceneNow("Selection"));

        GameManager& round = GameManager::Instance(fx.world());
        round.SelectionButton = 4;
        round.matchStickCheck = true;
        round.grillCheese = true;
        round.SceneName = "Cooking";
        ASSERT_TRUE(fx.world().loadSceneNow("Cooking"));
        fx.step();

        ASSERT_EQ(fx.world().currentSceneName(), "Cooking");
        const GameManager& gm = GameManager::Instance(fx.world());
        EXPECT_EQ(gm.SelectionButton, 4);
        EXPECT_TRUE(gm.matchStickCheck);
        // Left unset above, so it must still be false between two flags that were carried over as
        // true.
        EXPECT_FALSE(gm.checkGrillPieces);
        EXPECT_TRUE(gm.grillCheese);
        EXPECT_EQ(gm.SceneName, "Cooking");
    }
    test::EngineFixture next;
    EXPECT_EQ(GameManager::Instance(next.world()).SelectionButton, 0);
    EXPECT_EQ(GameManager::Instance(next.world()).SceneName, "");
}

} // namespace
} // namespace lg
