#include "engine/input/BoxCollider.h"

#include "engine/core/World.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

struct ColliderCase {
    const char* what;
    Vec2 point;
    bool inside;
};

// A thin box 2 x 0.2 centred at (1, 0) of its node, which stands at (2, 1) turned 90
// degrees under a parent that doubles everything: in the world the box runs upwards,
// x 1.8..2.2 and y 1..5.
TEST(BoxCollider, HitTestFollowsTheNodesTurnScaleAndCentre) {
    EngineFixture fx;
    Node& parent = fx.world().createNode("parent");
    parent.setLocalScale({2, 2, 1});
    Node& node = parent.createChild("bar");
    node.setLocalPosition({1, 0.5f, 0});
    node.setLocalRotation({0, 0, 90});
    auto& collider = node.addComponent<BoxCollider>();
    collider.center = {1, 0};
    collider.size = {2, 0.2f};

    const ColliderCase cases[] = {
        {"the centre", {2, 3}, true},
        {"near the top end", {2.15f, 4.9f}, true},
        {"near the bottom end", {1.85f, 1.1f}, true},
        {"just beside it", {2.3f, 3}, false},
        {"past the top end", {2, 5.2f}, false},
        {"below the node, where an uncentred box would reach", {2, 0.5f}, false},
        {"where it would lie unturned", {4, 1}, false},
    };
    for (const ColliderCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(collider.containsWorld(c.point), c.inside);
    }
}

TEST(BoxCollider, ANodeScaledToNothingHoldsNoPoint) {
    EngineFixture fx;
    Node& node = fx.world().createNode("gone");
    node.setLocalScale({0, 0, 1});
    auto& collider = node.addComponent<BoxCollider>();
    EXPECT_FALSE(collider.containsWorld({0, 0}));
}

} // namespace
} // namespace lg::test
