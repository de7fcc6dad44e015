/*
 * Checks that an anchored node is put at its named point of the visible screen, plus its offset,
 * when the world steps. Each test builds a fixture, sets the edge on a fresh component, steps, and
 * only then reads the world position. The cases go from fixed screen sizes to a changing one, then
 * a scaled parent and an edge name that doesn't exist.
 */
#include "engine/ui/Anchor.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace lg::test {
namespace {

constexpr float kNear = 1e-3f;

struct AnchorCase {
    const char* edge;
    float x, y; // on a 16:9 screen: half width 80/9, half height 5
};

TEST(Anchor, PinsToEachNamedPointOfTheVisibleScreen) {
    // Half the height times the aspect: 5 * 16 / 9 is about 8.889, matching the 1920x1080 screen
    // set below.
    const float w = 5.0f * 16 / 9;
    const AnchorCase cases[] = {
        {"left", -w, 0},        {"right", w, 0},        {"top", 0, 5},
        {"bottom", 0, -5},      {"topLeft", -w, 5},     {"topRight", w, 5},
        {"bottomLeft", -w, -5}, {"bottomRight", w, -5}, {"center", 0, 0},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.edge);
        EngineFixture fx;
        fx.world().camera().setScreenSize(1920, 1080);
        Node& node = fx.world().createNode("button");
        node.setLocalPosition({0, 0, 3});
        auto& anchor = node.addComponent<Anchor>();
        anchor.edge = c.edge;
        // The offset is added with the same signs at every edge, not mirrored inwards: "right"
        // expects x = 8.889 + 0.5 = 9.389, which is past the screen's edge.
        anchor.offset = {0.5f, -0.25f};
        fx.step();
        EXPECT_NEAR(node.position().x, c.x + 0.5f, kNear);
        EXPECT_NEAR(node.position().y, c.y - 0.25f, kNear);
        EXPECT_FLOAT_EQ(node.position().z, 3) << "keeps its depth";
    }
}

TEST(Anchor, FollowsTheScreenFrom4By3To21By9) {
    EngineFixture fx;
    Node& node = fx.world().createNode("back");
    auto& anchor = node.addComponent<Anchor>();
    anchor.edge = "topRight";
    anchor.offset = {-1, -1};
    // The last two shapes lie outside the range, so the expected half width stops at its ends:
    // 1000x1000 still expects the 4:3 value 6.667, and 4000x1000 the 21:9 value 11.667.
    for (auto [width, height, halfWidth] :
         {std::tuple{1024, 768, 5.0f * 4 / 3}, std::tuple{2520, 1080, 5.0f * 21 / 9},
          std::tuple{1000, 1000, 5.0f * 4 / 3}, std::tuple{4000, 1000, 5.0f * 21 / 9}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        platform::InputFrame frame;
        frame.screenWidth = width;
        frame.screenHeight = height;
        fx.world().input().setNextFrame(frame);
        fx.step();
        EXPECT_NEAR(node.position().x, halfWidth - 1, kNear);
        EXPECT_NEAR(node.position().y, 4, kNear);
        // Whatever the shape, the pinned point is on the screen.
        Vec2 screen = fx.world().camera().worldToScreen(node.position().xy());
        EXPECT_GE(screen.x, 0);
        EXPECT_LE(screen.x, width);
        EXPECT_GE(screen.y, 0);
        EXPECT_LE(screen.y, height);
    }
}

TEST(Anchor, APinnedChildIsPlacedInWorldSpace) {
    EngineFixture fx;
    fx.world().camera().setScreenSize(1920, 1080);
    Node& parent = fx.world().createNode("panel");
    parent.setLocalPosition({3, 3, 0});
    // A position written in the parent's space would show up here: the child would land at x = 3 +
    // 2 * -8.889 = -14.78 instead of -8.889.
    parent.setLocalScale({2, 2, 1});
    Node& child = parent.createChild("close");
    child.addComponent<Anchor>().edge = "bottomLeft";
    fx.step();
    EXPECT_NEAR(child.position().x, -5.0f * 16 / 9, kNear);
    EXPECT_NEAR(child.position().y, -5, kNear);
}

TEST(Anchor, AnUnknownEdgeIsOneErrorAndTheNodeStays) {
    EngineFixture fx;
    Node& node = fx.world().createNode("lost");
    node.setLocalPosition({1, 2, 0});
    node.addComponent<Anchor>().edge = "middle";
    // Three frames, so an error logged once per frame would be counted three times.
    fx.step(3);
    EXPECT_EQ(node.position(), (Vec3{1, 2, 0}));
    int errors = 0;
    for (const LogLine& line : fx.logLines)
        if (line.level == LogLevel::Error && line.text.find("'middle'") != std::string::npos &&
            line.text.find("lost") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1);
}

} // namespace
} // namespace lg::test
