// The dish cards' spacing for the screen they are on: the least gap at which no card at rest
// stands across the screen's edge, kept through a change of the screen's shape.
#include "game/flow/CarouselSpacing.h"

#include "engine/input/Input.h"
#include "engine/ui/ScrollBar.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace lg {
namespace {

// The selection's cards beside the middle one: 5.5 units wide at half scale.
constexpr float kHalfCard = 1.375f;

TEST(CarouselSpacingGap, TheLeastGapAtWhichNoCardStandsAcrossTheEdge) {
    const struct {
        const char* screen;
        float least, halfScreen;
        std::size_t count;
        float gap;
    } cases[] = {
        {"16:9, the neighbours whole, the next ones out of sight", 5.2f, 8.889f, 6, 5.2f},
        {"4:3, the same", 5.2f, 6.667f, 6, 5.2f},
        {"20:9, the second neighbour pushed out", 5.2f, 11.111f, 6, (11.111f + kHalfCard + 0.05f) / 2},
        {"very wide, the third neighbour pushed out", 5.2f, 16, 6, (16 + kHalfCard + 0.05f) / 3},
        {"narrow: pushing the second out cuts the first, so both go", 2.5f, 4, 6, 4 + kHalfCard + 0.05f},
        {"a single card", 5.2f, 11.111f, 1, 5.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        const float gap = CarouselSpacing::fittedGap(c.least, c.halfScreen, kHalfCard, c.count);
        EXPECT_NEAR(gap, c.gap, 1e-4f);
        for (std::size_t k = 1; k < c.count; ++k) {
            const float middle = gap * static_cast<float>(k);
            EXPECT_TRUE(middle + kHalfCard <= c.halfScreen || middle - kHalfCard >= c.halfScreen)
                << "card " << k << " at " << middle;
        }
    }
}

// Turning the phone (or resizing the window) spaces the cards anew; the dish in the middle
// stays in the middle and stays the chosen one.
TEST(CarouselSpacingScene, ANewScreenShapeRespacesTheCardsAndKeepsTheMiddleDish) {
    test::GameFixture fx;
    fx.world().registerScene("LoadingScene", [](World&) {});
    ASSERT_TRUE(fx.startScene("Selection"));
    fx.runFor(0.5);
    const Vec2 list = fx.get("dishList").position().xy();
    for (int swipe = 0; swipe < 2; ++swipe) {
        const float gap = fx.get("Kebab").position().x - fx.get("Drumsticks").position().x;
        fx.pressAndMove(list + Vec2{gap / 2, 0}, list - Vec2{gap / 2, 0}, 10);
        fx.release();
        fx.runFor(1.5);
    }
    ASSERT_NEAR(fx.get("Corn").position().x, list.x, 0.05f);
    const float narrowGap = fx.get("Kebab").position().x - fx.get("Drumsticks").position().x;

    platform::InputFrame resized = fx.world().input().nextFrame();
    resized.screenWidth = 2400;
    resized.screenHeight = 1080;
    fx.world().input().setNextFrame(resized);
    fx.runFor(1);
    EXPECT_GT(fx.get("Kebab").position().x - fx.get("Drumsticks").position().x, narrowGap + 0.5f);
    EXPECT_NEAR(fx.get("Corn").position().x, list.x, 0.05f) << "the middle dish moved";
    EXPECT_NEAR(fx.get("dishScroll").get<ScrollBar>()->value(), 0.4f, 1e-3f);
    fx.tap("Corn");
    EXPECT_EQ(fx.round().SelectionButton, 3);
}

} // namespace
} // namespace lg
