// How much of a station item takes presses: the whole drawing of a meat piece (a press on
// the end of the kebab picks it up), and a margin more for the other items while the
// grown-ups' bigger touch areas are on.
#include "game/cooking/PressArea.h"

#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/cooking/Making_Drag.h"
#include "game/options/AccessOptions.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace lg {
namespace {

using test::GameFixture;

const BoxCollider* enabledCollider(const Node& item) {
    for (Component* component : item.components())
        if (auto* collider = dynamic_cast<BoxCollider*>(component); collider && collider->enabled())
            return collider;
    return nullptr;
}

TEST(PressAreaTest, APressOnTheEndOfTheDrawnKebabPicksItUp) {
    for (bool bigTargets : {true, false}) {
        GameFixture fx;
        fx.prefs.setInt(std::string(AccessOptions::kBigTargetsKey), bigTargets ? 1 : 0);
        ASSERT_TRUE(fx.startScene("Making", 2)); // the kebab, the longest piece
        fx.runFor(1.5);
        Node& piece = fx.get("piece2");
        const Rect drawn = piece.get<SpriteRenderer>()->worldBounds();
        // The end of the skewer away from the other piece, a little inside the drawing.
        const Vec2 end{drawn.maxX - 0.15f, (drawn.minY + drawn.maxY) / 2};
        fx.pressAndMove(end, {-3.2f, -2.2f});
        fx.release();
        EXPECT_EQ(piece.parent(), &fx.get("bowl")) << "bigger touch areas " << bigTargets;
    }
}

TEST(PressAreaTest, OtherItemsGrowBeyondTheirDrawingOnlyWithBiggerTouchAreas) {
    for (bool bigTargets : {true, false}) {
        GameFixture fx;
        fx.prefs.setInt(std::string(AccessOptions::kBigTargetsKey), bigTargets ? 1 : 0);
        ASSERT_TRUE(fx.startScene("Making", 1));
        fx.step();
        Node& bottle = fx.get("sauce bottle");
        const Vec2 scene = bottle.get<BoxCollider>()->size;
        bottle.addComponent<Making_Drag>();
        fx.step();
        const BoxCollider* on = enabledCollider(bottle);
        ASSERT_NE(on, nullptr);
        const Vec2 drawing = bottle.get<SpriteRenderer>()->size();
        if (bigTargets) {
            EXPECT_GE(on->size.x, drawing.x + 2 * station::kBigTargetMargin - 1e-4f);
            EXPECT_GE(on->size.y, drawing.y + 2 * station::kBigTargetMargin - 1e-4f);
        } else {
            EXPECT_EQ(on->size, scene) << "the scene's own press area";
        }
    }
}

} // namespace
} // namespace lg
