// The random child: what it presses goes through the game's own input, a seed replays the
// same game, and it tells a failing game from a child's ordinary play.
#include "game/autoplay/Monkey.h"

#include "engine/core/Log.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace lg {
namespace {

using test::GameFixture;

Monkey& letLoose(GameFixture& fx, const std::string& scene, std::uint64_t seed) {
    EXPECT_TRUE(fx.startScene(scene));
    Node& node = fx.world().createNode("Monkey");
    node.markSurvivesSceneLoad();
    Monkey& monkey = node.addComponent<Monkey>();
    monkey.seed = seed;
    return monkey;
}

TEST(Monkey, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
    auto play = [](std::uint64_t seed) {
        GameFixture fx;
        Monkey& monkey = letLoose(fx, "MainMenu", seed);
        fx.runFor(120);
        return monkey.summary();
    };
    const std::string first = play(7);
    EXPECT_EQ(play(7), first);
    EXPECT_NE(play(8), first);
}

// Its back key opens the menu's exit dialog and its presses take it on to the selection;
// it never presses yes in the dialog, which would end the game.
TEST(Monkey, GoesThroughTheGamesOwnInputAndStaysInTheGame) {
    GameFixture fx;
    letLoose(fx, "MainMenu", 3);
    EXPECT_TRUE(fx.runUntil(
        [&] {
            Node* popup = fx.world().find("exitPopUp");
            return popup && popup->activeInHierarchy();
        },
        600))
        << "the exit dialog never opened";
    EXPECT_TRUE(fx.runUntil([&] { return fx.world().currentSceneName() == "Selection"; }, 600));
    fx.runFor(300);
    EXPECT_FALSE(fx.device.quit) << "the monkey left the game";
}

TEST(Monkey, AnErrorLineAChildsPlayDoesNotExplainIsAFailure) {
    GameFixture fx;
    Monkey& monkey = letLoose(fx, "Selection", 1);
    fx.step();
    fx.log.error("Rewarded ad failed to load an ad with error : no fill");
    fx.log.error("adShownOne");
    fx.log.error("cannot move node \"bowl\" below itself");
    ASSERT_EQ(monkey.unexpectedErrorCount(), 1);
    EXPECT_EQ(monkey.unexpectedErrors().front(), "cannot move node \"bowl\" below itself");
}

TEST(Monkey, AScreenWhereNothingTakesAPressForAMinuteIsStuck) {
    GameFixture fx;
    Monkey& monkey = letLoose(fx, "EffectsGallery", 1);
    fx.runUntil([&] { return !monkey.stuck().empty(); }, Monkey::kStuckSeconds + 5);
    EXPECT_NE(monkey.stuck().find("\"EffectsGallery\""), std::string::npos) << monkey.stuck();
    EXPECT_TRUE(fx.device.quit);
    EXPECT_TRUE(fx.logged(monkey.stuck()));
}

} // namespace
} // namespace lg
