/*
 * Moves nodes with ScrollScript for 60 frames, one second, and compares the distance covered with
 * speed times direction. The direction is taken along the node's own turned axes, while the length
 * is in world units whatever the parent's scale.
 */
#include "game/effects/ScrollScript.h"

#include "tests/game/effects/EffectTest.h"

namespace lg::test {
namespace {

class ScrollScriptTest : public EffectTest {};

TEST_F(ScrollScriptTest, ByDefaultDriftsLeftAtThreeUnitsASecond) {
    Node& cloud = spriteNode("cloud", {2, 1, 4});
    cloud.addComponent<ScrollScript>();
    // 60 steps from the very first frame make the full 3 units, so the first frame has to move the
    // node too; leaving it out would fall 0.05 short.
    step(60);
    EXPECT_NEAR(cloud.position().x, -1, 1e-3f);
    EXPECT_FLOAT_EQ(cloud.position().y, 1);
    EXPECT_FLOAT_EQ(cloud.position().z, 4);
}

TEST_F(ScrollScriptTest, MovesBySpeedTimesDirectionPerAxisAlongItsOwnTurnedAxes) {
    // Speed and direction are multiplied per axis and then turned: at -90 degrees (1, 1) becomes
    // (1, -1), as the node's right is the world's down and its up is the world's right.
    const struct {
        float angle;
        Vec2 speed, direction;
        Vec2 afterOneSecond;
    } cases[] = {
        {0, {2, 1}, {1, -1}, {2, -1}},
        {90, {3, 0}, {-1, 0}, {0, -3}}, // its left is the world's down
        {180, {0, 2}, {0, 1}, {0, -2}},
        {-90, {1, 1}, {1, 1}, {1, -1}},
    };
    for (const auto& c : cases) {
        // A new node at the origin for each case, so the end position is the distance moved.
        Node& node = spriteNode("mover");
        node.setLocalRotation({0, 0, c.angle});
        auto& scroll = node.addComponent<ScrollScript>();
        scroll.speed = c.speed;
        scroll.direction = c.direction;
        step(60);
        EXPECT_NEAR(node.position().x, c.afterOneSecond.x, 1e-3f) << "at " << c.angle << " degrees";
        EXPECT_NEAR(node.position().y, c.afterOneSecond.y, 1e-3f) << "at " << c.angle << " degrees";
        node.destroy();
        step();
    }
}

TEST_F(ScrollScriptTest, UnderATurnedScaledParentTheWorldSpeedIsNotScaled) {
    Node& sky = world().createNode("sky");
    sky.setLocalRotation({0, 0, 90});
    sky.setLocalScale({2, 2, 1});
    Node& cloud = sky.createChild("cloud");
    cloud.addComponent<ScrollScript>();
    step(60);
    // The parent's quarter turn makes left into down. The doubled scale would give -6 if the speed
    // were applied in local units.
    EXPECT_NEAR(cloud.position().x, 0, 1e-3f);
    EXPECT_NEAR(cloud.position().y, -3, 1e-3f);
}

TEST_F(ScrollScriptTest, ADisabledScrollerStays) {
    Node& cloud = spriteNode("cloud");
    cloud.addComponent<ScrollScript>().setEnabled(false);
    step(60);
    EXPECT_EQ(cloud.position(), Vec3(0, 0, 0));
}

} // namespace
} // namespace lg::test
