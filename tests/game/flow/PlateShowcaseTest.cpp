// The loading screen between the cooking station and the decoration shows the cooked plate
// above a line about decorating, instead of the pan and a line about firing up the grill.
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "game/flow/LoadingScene.h"
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace lg {
namespace {

using test::GameFixture;

// The lowest drawn point of the node and everything on it.
float lowestPoint(const Node& node) {
    float lowest = node.position().y;
    if (const auto* sprite = node.get<SpriteRenderer>())
        lowest = std::min(lowest, sprite->worldBounds().minY);
    for (std::size_t i = 0; i < node.childCount(); ++i)
        lowest = std::min(lowest, lowestPoint(*node.child(i)));
    return lowest;
}

const std::string& textOf(const Node& node) {
    return node.get<Text>()->text();
}

// From the plated station through the next button into the started loading screen.
void leaveThePlatedStation(GameFixture& fx, bool nextButton) {
    ASSERT_TRUE(fx.startScene("Making", 1));
    fx.step();
    if (nextButton) {
        fx.making().nextButtonDown();
        fx.making().nextButtonUp();
    } else {
        fx.making().homeBtn();
    }
    fx.step(2);
    ASSERT_EQ(fx.world().currentSceneName(), "LoadingScene");
}

TEST(PlateShowcaseTest, OnTheWayToTheDecorationThePlateStandsAboveALineAboutDecorating) {
    GameFixture fx;
    leaveThePlatedStation(fx, true);
    Node* plate = fx.find("onionPlate");
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(fx.find("cooking"), nullptr) << "no pan and no line about firing up the grill";
    Node& line = fx.get("decorHeading");
    EXPECT_EQ(textOf(line), "Time to decorate!");
    EXPECT_EQ(plate->position(), fx.get("platePlace").position());
    EXPECT_GT(lowestPoint(*plate), line.position().y + line.get<Text>()->fontSize())
        << "the plate is drawn clear of the line";

    // The decoration still takes it over.
    ASSERT_TRUE(fx.runUntil([&] { return fx.world().currentSceneName() == "Decor"; }, 5));
    fx.step();
    ASSERT_NE(fx.find("onionPlate"), nullptr);
    EXPECT_EQ(fx.find("onionPlate")->parent(), fx.find("Decor"));
}

TEST(PlateShowcaseTest, WithoutAPlateTheLoadingScreenFiresUpTheGrill) {
    for (bool toDecor : {false, true}) {
        GameFixture fx;
        leaveThePlatedStation(fx, false);
        if (toDecor) {
            LoadingScene::handOff(fx.world(), "Decor");
            fx.step(2);
        }
        EXPECT_EQ(fx.find("plating"), nullptr) << toDecor;
        EXPECT_EQ(textOf(fx.get("heading")), "Firing up the grill...") << toDecor;
    }
}

} // namespace
} // namespace lg
