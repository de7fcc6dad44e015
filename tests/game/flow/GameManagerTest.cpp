/*
 * Checks that GameManager::Instance() gives one shared object with known starting values, and that
 * what is written to it outlasts a scene change. The survival test writes in one small scene,
 * loads another, steps a frame and reads the values back. As the tests share the object, its
 * fields are put back after each of them.
 */
#include "game/flow/GameManager.h"

#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

namespace lg {
namespace {

// The record is process-wide: leave it as a fresh process would have it for other tests.
class GameManagerTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Runs after a failed ASSERT as well, so a broken test does not pass its values on.
        GameManager& gm = GameManager::Instance();
        gm.SelectionButton = 0;
        gm.matchStickCheck = gm.checkGrillPieces = gm.grillCheese = false;
    }
};

TEST_F(GameManagerTest, InstanceIsOneObjectWithTheInitialValues) {
    GameManager& first = GameManager::Instance();
    EXPECT_EQ(&first, &GameManager::Instance());
    EXPECT_EQ(first.SelectionButton, 0);
    EXPECT_FALSE(first.matchStickCheck);
    EXPECT_FALSE(first.checkGrillPieces);
    EXPECT_FALSE(first.grillCheese);
}

TEST_F(GameManagerTest, ValuesSurviveASceneChange) {
    test::EngineFixture fx;
    fx.world().registerScene("Selection", [](World& w) { w.createNode("dishButtons"); });
    fx.world().registerScene("Cooking", [](World& w) { w.createNode("grill"); });
    ASSERT_TRUE(fx.world().loadSceneNow("Selection"));

    GameManager::Instance().SelectionButton = 4;
    GameManager::Instance().matchStickCheck = true;
    GameManager::Instance().grillCheese = true;
    ASSERT_TRUE(fx.world().loadSceneNow("Cooking"));
    fx.step();

    ASSERT_EQ(fx.world().currentSceneName(), "Cooking");
    const GameManager& gm = GameManager::Instance();
    EXPECT_EQ(gm.SelectionButton, 4);
    EXPECT_TRUE(gm.matchStickCheck);
    // Never set above, so it shows that the other flags did not spill over.
    EXPECT_FALSE(gm.checkGrillPieces);
    EXPECT_TRUE(gm.grillCheese);
}

} // namespace
} // namespace lg
