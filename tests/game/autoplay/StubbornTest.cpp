// The stubborn child: a child's mistakes at every station stage, then the right thing, and
// every dish still reaches the plate.
#include "game/autoplay/Autoplayer.h"
#include "tests/game/GameFixture.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace lg {
namespace {

using test::GameFixture;

// Seed 34 leaves the pieces of dishes 2 and 3 lying so that the only free part of the lower
// one ends on its collider's very edge.
constexpr std::array<int, 5> kSeeds{1, 2, 3, 4, 34};

class StubbornStation : public ::testing::TestWithParam<int> {};

TEST_P(StubbornStation, EveryDishReachesThePlateWhateverTheChildTriesFirst) {
    const int dish = GetParam();
    for (int seed : kSeeds) {
        GameFixture fx;
        ASSERT_TRUE(fx.startScene("Making", dish));
        Node& node = fx.world().createNode("Autoplayer");
        node.markSurvivesSceneLoad();
        Autoplayer& player = node.addComponent<Autoplayer>();
        player.stubborn = true;
        player.seed = static_cast<std::uint64_t>(seed);
        fx.runUntil([&] { return player.outcome() != Autoplayer::Outcome::Playing; }, 400);
        EXPECT_EQ(player.outcome(), Autoplayer::Outcome::Done)
            << "dish " << dish << " seed " << seed << ": " << player.message();
        EXPECT_TRUE(fx.logged("dish is ready for decoration")) << "dish " << dish << " seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDish, StubbornStation, ::testing::Range(1, 7));

} // namespace
} // namespace lg
