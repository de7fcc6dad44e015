// How the built-in player's runs end when the game gives it nothing to do.
#include "game/autoplay/Autoplayer.h"

#include "game/ads/AdSettings.h"
#include "tests/game/GameFixture.h"
#include "tests/game/ads/AdServicesScope.h"

#include <gtest/gtest.h>
#include <string>

namespace lg {
namespace {

using test::AdServicesScope;
using test::GameFixture;

// The game's own ad settings with both networks failing every load.
AdSettings noVideoEver() {
    AdSettings settings = test::builtAdSettings();
    settings.houseAds.nimbo.fail = true;
    settings.houseAds.korva.fail = true;
    return settings;
}

// A locked dish with no video to unlock it: the selection keeps offering the video and saying
// so, which is not the player getting anywhere. It ends, failed, naming where it waited.
TEST(StallGuard, WithNoVideoForALockedDishThePlayerEndsNamingWhereItWaited) {
    AdServicesScope ads(noVideoEver());
    GameFixture fx;
    ASSERT_TRUE(fx.startScene("MainMenu"));
    Node& node = fx.world().createNode("Autoplayer");
    node.markSurvivesSceneLoad();
    Autoplayer& player = node.addComponent<Autoplayer>();
    player.dish = 4;
    fx.runUntil([&] { return player.outcome() != Autoplayer::Outcome::Playing; }, 300);
    ASSERT_EQ(player.outcome(), Autoplayer::Outcome::Stuck) << "the run never ended";
    EXPECT_NE(player.message().find("in \"Selection\""), std::string::npos) << player.message();
    EXPECT_NE(player.message().find("dish 4"), std::string::npos) << player.message();
    EXPECT_TRUE(fx.logged(player.message()));
}

} // namespace
} // namespace lg
