// The whole road as the built-in player plays it through the pointer: two launches of the
// game over one preference file.
#include "engine/core/Prefs.h"
#include "game/autoplay/Autoplayer.h"
#include "tests/app/TempFolder.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace lg {
namespace {

using test::GameFixture;

// Starts the game at the main menu, as the app does, with the player on board.
Autoplayer& launch(GameFixture& fx, int dish, int rounds) {
    EXPECT_TRUE(fx.startScene("MainMenu"));
    Node& node = fx.world().createNode("Autoplayer");
    node.markSurvivesSceneLoad();
    Autoplayer& player = node.addComponent<Autoplayer>();
    player.dish = dish;
    player.rounds = rounds;
    return player;
}

bool playThrough(GameFixture& fx, Autoplayer& player) {
    fx.runUntil([&] { return player.outcome() != Autoplayer::Outcome::Playing; }, 600);
    return player.outcome() == Autoplayer::Outcome::Done;
}

TEST(Road, AFirstLaunchAcknowledgesThePrivacyPanelAndUnlocksWhatItPlays) {
    test::TempFolder folder;
    const std::string prefs = folder / "prefs.txt";
    {
        GameFixture fx(prefs);
        Autoplayer& player = launch(fx, 4, 2);
        fx.step();
        EXPECT_NE(fx.find("privacyOk"), nullptr) << "a first launch shows the privacy panel";
        ASSERT_TRUE(playThrough(fx, player)) << player.message();
        EXPECT_EQ(player.roundsPlayed(), 2);
        EXPECT_EQ(fx.prefs.getInt("PrivacyPanelShownOnce"), 1);
        // Dishes 4 and 5 were cooked: unlocked for good, whether by the video or by finishing.
        EXPECT_EQ(fx.prefs.getInt("adShownOne"), 1);
        EXPECT_EQ(fx.prefs.getInt("adShownTwo"), 1);
        EXPECT_EQ(fx.prefs.getInt("adShownthree"), 0);
    }
    GameFixture again(prefs);
    Autoplayer& player = launch(again, 5, 1);
    again.step();
    EXPECT_EQ(again.find("privacyOk"), nullptr) << "a later launch starts without the panel";
    ASSERT_TRUE(again.runUntil([&] { return again.world().currentSceneName() == "Selection"; }, 30));
    again.step(2);
    EXPECT_EQ(again.get("Fish").childCount(), 0u) << "dish 4 stays unlocked";
    EXPECT_EQ(again.get("LambChops").childCount(), 0u) << "dish 5 stays unlocked";
    EXPECT_GT(again.get("Sausage").childCount(), 0u) << "dish 6 was never played";
    ASSERT_TRUE(playThrough(again, player)) << player.message();
}

} // namespace
} // namespace lg
