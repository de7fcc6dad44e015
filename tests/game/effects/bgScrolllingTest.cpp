/*
 * Runs bgScrollling on a sprite whose material is "sky" and reads the result from the shared
 * material offset, not from the sprite. While enabled it sets x each frame to game time times
 * speed, wrapped into 0 up to 1, and y to 0. In its first frame it also starts two particle
 * effects found by node name. Disabling it puts back the offset that the material had before
 * scrolling.
 */
#include "game/effects/bgScrollling.h"

#include "engine/render/Materials.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/effects/EffectTest.h"

#include <cmath>
#include <string>

namespace lg::test {
namespace {

class bgScrolllingTest : public EffectTest {
  protected:
    bgScrollling& backdrop(float speed, Vec2 offsetBefore = {}) {
        // The offset has to be in place before the component's first frame, because that is the
        // value it saves and later restores.
        assets.materials().setOffset("sky", offsetBefore);
        Node& node = spriteNode("backdrop");
        node.get<SpriteRenderer>()->setMaterial("sky");
        auto& scrolling = node.addComponent<bgScrollling>();
        scrolling.speed = speed;
        return scrolling;
    }
    ParticleSystem& particles(const std::string& name) {
        return world().createNode(name).addComponent<ParticleSystem>();
    }
    Vec2 skyOffset() const { return assets.materials().offset("sky"); }
    // Distance on the wrapped strip 0..1, where 0 and 1 are the same place.
    static float stripGap(float a, float b) {
        const float gap = std::fabs(a - b);
        return std::fmin(gap, 1 - gap);
    }
    std::size_t scrollLines() const {
        std::size_t count = 0;
        // Only lines that begin with the prefix count; rfind from position 0 matches nowhere else.
        for (const LogLine& line : logLines)
            if (line.text.rfind("X1 :", 0) == 0) ++count;
        return count;
    }
};

TEST_F(bgScrolllingTest, TheOffsetFollowsGameTimeTimesSpeedWrappedIntoOne) {
    backdrop(0.25f, {0.7f, 0.3f});
    // Marks are in world time, not effect time. The earlier offset of (0.7, 0.3) has no part in
    // the result: 6.5 * 0.25 = 1.625 wraps to 0.625, and y is 0.
    const struct {
        double gameTime;
        float x;
    } marks[] = {{1, 0.25f}, {2, 0.5f}, {4, 0}, {5, 0.25f}, {6.5, 0.625f}, {44, 0}};
    for (const auto& mark : marks) {
        while (world().time() < mark.gameTime - 1e-9)
            step();
        EXPECT_LT(stripGap(skyOffset().x, mark.x), 1e-4f) << "at " << mark.gameTime << " s";
        EXPECT_GE(skyOffset().x, 0.0f);
        EXPECT_LT(skyOffset().x, 1.0f);
        EXPECT_EQ(skyOffset().y, 0.0f);
    }
}

TEST_F(bgScrolllingTest, ANegativeSpeedScrollsTheOtherWayStillWithinOne) {
    backdrop(-0.25f);
    while (world().time() < 1 - 1e-9)
        step();
    // -0.25 wraps up to 0.75 and does not stay negative.
    EXPECT_NEAR(skyOffset().x, 0.75f, 1e-4f);
}

TEST_F(bgScrolllingTest, WritesTheOffsetToTheLogEveryFrame) {
    backdrop(0.6f);
    step();
    // One frame is 1/60 s, and 0.6 / 60 = 0.01.
    EXPECT_TRUE(logged(LogLevel::Info, "X1 :0.01"));
    step(9);
    EXPECT_EQ(scrollLines(), 10u);
}

TEST_F(bgScrolllingTest, StartsTheCollisionAndPartical1EffectsAtSortingOrderFifty) {
    ParticleSystem& collision = particles("collision");
    ParticleSystem& partical1 = particles("partical1");
    ParticleSystem& other = particles("partical2");
    // The particle nodes exist before the first step, since the effects are looked up and started
    // in that frame.
    backdrop(0.1f);
    step();
    EXPECT_TRUE(collision.isPlaying());
    EXPECT_TRUE(partical1.isPlaying());
    EXPECT_EQ(collision.sortingOrder(), 50);
    EXPECT_EQ(partical1.sortingOrder(), 50);
    // The third system shows that a ParticleSystem does not play by itself here, so the two above
    // were started by the backdrop.
    EXPECT_FALSE(other.isPlaying());
}

TEST_F(bgScrolllingTest, WithoutTheCollisionEffectPartical1IsLeftButTheScrollingRuns) {
    // The node is found but has no ParticleSystem. That also keeps partical1 from starting or
    // changing its sorting order, while x still reaches 1 s * 0.25.
    world().createNode("collision"); // no particle effect on it
    ParticleSystem& partical1 = particles("partical1");
    backdrop(0.25f);
    step(60);
    EXPECT_FALSE(partical1.isPlaying());
    EXPECT_EQ(partical1.sortingOrder(), 0);
    EXPECT_NEAR(skyOffset().x, 0.25f, 1e-4f);
}

TEST_F(bgScrolllingTest, DisablingPutsBackTheOffsetOfTheSceneStart) {
    bgScrollling& scrolling = backdrop(0.25f, {0.7f, 0.3f});
    step(90);
    scrolling.setEnabled(false);
    // Checked without a step in between: the offset must be back as soon as the component is
    // disabled, not a frame later.
    EXPECT_EQ(skyOffset(), Vec2(0.7f, 0.3f));
    step(30);
    EXPECT_EQ(skyOffset(), Vec2(0.7f, 0.3f));
    // Enabled again it scrolls on from the clock, and still keeps the first saved offset.
    scrolling.setEnabled(true);
    step();
    // 90 + 30 + 1 frames have passed, 2 s and 1/60, so the offset counts the disabled time as well
    // and does not resume from 1.5 s.
    EXPECT_NEAR(skyOffset().x, 0.25f * 2 + 0.25f / 60, 1e-4f);
    // Hiding the node has to restore the offset just as disabling the component does.
    scrolling.node().setActive(false);
    EXPECT_EQ(skyOffset(), Vec2(0.7f, 0.3f));
}

TEST_F(bgScrolllingTest, DisabledBeforeItsFirstFrameItLeavesTheOffsetAlone) {
    bgScrollling& scrolling = backdrop(0.25f, {0.4f, 0.1f});
    // Nothing has been saved before the first frame, so disabling must not write an offset over
    // (0.4, 0.1).
    scrolling.setEnabled(false);
    step(10);
    EXPECT_EQ(skyOffset(), Vec2(0.4f, 0.1f));
}

TEST_F(bgScrolllingTest, SpritesSharingTheMaterialScrollTogetherOthersStay) {
    backdrop(0.25f);
    Node& hills = spriteNode("hills");
    hills.get<SpriteRenderer>()->setMaterial("sky");
    Node& tree = spriteNode("tree");
    tree.get<SpriteRenderer>()->setMaterial("leaves");
    step(60);
    // Offsets are kept by material name, so hills scrolls along without a component of its own,
    // while the tree's material is left at zero.
    EXPECT_EQ(assets.materials().offset(hills.get<SpriteRenderer>()->material()), skyOffset());
    EXPECT_EQ(assets.materials().offset("leaves"), Vec2(0, 0));
}

} // namespace
} // namespace lg::test
