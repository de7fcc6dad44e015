/*
 * Runs particle effects through fixed world steps and checks the number, place, size and colour of
 * their particles. make() sets up an effect on a node of its own, play() starts it, step() moves
 * time on, and centres() reads the particles back from the quads they draw. Expected values rest
 * on sixty steps to the second. A shape name set by a test is followed by awake() before play().
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "tests/engine/EngineFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace lg::test {
namespace {

class ParticleSystemTest : public EngineTest {
  protected:
    // Particles live half a second in a cycle of one second, so the end of the particles and the
    // end of the cycle fall at different steps. Tests change further fields before they call
    // play().
    ParticleSystem& make(Vec3 at = {}) {
        Node& node = world().createNode("sparks");
        node.setLocalPosition(at);
        auto& p = node.addComponent<ParticleSystem>();
        p.burst = 5;
        p.lifetime = 0.5f;
        p.duration = 1;
        return p;
    }
    // Centre of each drawn particle.
    std::vector<Vec2> centres(const ParticleSystem& p) {
        DrawList list;
        p.appendQuads(list);
        std::vector<Vec2> out;
        for (std::size_t q = 0; q < list.quadCount(); ++q) {
            // Corners 0 and 2 lie opposite each other, so their mean is the centre whatever the
            // quad's size.
            const auto& a = list.vertices()[q * 4];
            const auto& c = list.vertices()[q * 4 + 2];
            out.push_back({(a.x + c.x) / 2, (a.y + c.y) / 2});
        }
        return out;
    }
};

TEST_F(ParticleSystemTest, PlayBurstsAndAOneShotEndsWhenItsLastParticleHasGone) {
    ParticleSystem& p = make();
    EXPECT_FALSE(p.isPlaying());
    p.play();
    EXPECT_TRUE(p.isPlaying());
    EXPECT_EQ(p.particleCount(), 5u);
    // 29 steps are 0.483 s, and the next two make 0.517 s, past the lifetime of 0.5. The last 30
    // bring the total to 61, just past the cycle of one second.
    step(29); // just under the half second lifetime
    EXPECT_EQ(p.particleCount(), 5u);
    step(2);
    EXPECT_EQ(p.particleCount(), 0u);
    EXPECT_TRUE(p.isPlaying()) << "the cycle of one second is still running";
    step(30);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, PlayWhileEmittingKeepsOneStream) {
    ParticleSystem& p = make();
    p.play();
    // Neither this call nor the one after the step may burst again; otherwise the count would be
    // 10 or 15.
    p.play();
    step();
    p.play();
    EXPECT_EQ(p.particleCount(), 5u);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLiveParticlesFinish) {
    ParticleSystem& p = make();
    // At 60 a second the six steps add about one particle each to the burst of 5, so particles of
    // different ages are alive when stop() comes.
    p.rate = 60;
    p.play();
    step(6);
    std::size_t live = p.particleCount();
    EXPECT_GT(live, 5u);
    p.stop();
    EXPECT_FALSE(p.isPlaying());
    step();
    EXPECT_EQ(p.particleCount(), live) << "no new ones, none gone yet";
    // With the step before, 31 steps or 0.517 s have passed since the stop, so even the youngest
    // particle has outlived its half second.
    step(30);
    EXPECT_EQ(p.particleCount(), 0u);
    p.play();
    EXPECT_TRUE(p.isPlaying()) << "plays again after a stop";
}

TEST_F(ParticleSystemTest, RateEmitsEvenlyOverTheCycle) {
    ParticleSystem& p = make();
    // Without a burst, only the rate counts: 60 steps at 30 a second give 30. The lifetime of 5 s
    // keeps them all alive, and the tolerance of 1 allows for one falling on either side of the
    // last step.
    p.burst = 0;
    p.rate = 30;
    p.lifetime = 5;
    p.play();
    step(60);
    EXPECT_NEAR(static_cast<double>(p.particleCount()), 30, 1);
}

TEST_F(ParticleSystemTest, ALoopingEffectBurstsEveryCycle) {
    ParticleSystem& p = make();
    p.looping = true;
    // No particle dies during the test, so the count is the number of bursts times 5: 61 steps
    // pass the cycle's end once, giving 10, and 121 steps pass it twice, giving 15.
    p.lifetime = 10;
    p.play();
    step(61);
    EXPECT_EQ(p.particleCount(), 10u);
    step(60);
    EXPECT_EQ(p.particleCount(), 15u);
    EXPECT_TRUE(p.isPlaying());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCount) {
    ParticleSystem& p = make();
    p.burst = 50;
    p.maxParticles = 8;
    p.play();
    EXPECT_EQ(p.particleCount(), 8u);
}

TEST_F(ParticleSystemTest, ParticlesLeaveFromTheNodeInTheirDirectionAndFall) {
    ParticleSystem& p = make({3, 1, 0});
    // Equal speed limits and no spread take chance out of the path. At speed 2, 15 steps or 0.25 s
    // move the particle 0.5 to the right, from 3 to 3.5.
    p.speedMin = p.speedMax = 2;
    p.direction = 0;
    p.spread = 0;
    p.burst = 1;
    p.play();
    std::vector<Vec2> at = centres(p);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0].x, 3, 1e-4);
    EXPECT_NEAR(at[0].y, 1, 1e-4);
    step(15);
    EXPECT_NEAR(centres(p)[0].x, 3.5f, 1e-3);

    ParticleSystem& falling = make();
    falling.speedMin = falling.speedMax = 0;
    falling.gravity = {0, -4};
    falling.burst = 1;
    falling.lifetime = 2;
    falling.play();
    // Half a second under a pull of 4 is exactly 0.5 down. Thirty steps that change the speed
    // before the position give 4 / 3600 * (1 + 2 + ... + 30) = 0.517, inside the tolerance.
    step(30);
    ASSERT_EQ(falling.particleCount(), 1u);
    // Semi-implicit steps land within a frame's worth of the exact half g t^2.
    EXPECT_NEAR(centres(falling)[0].y, -0.5f, 0.05f);
}

TEST_F(ParticleSystemTest, DirectionTurnsWithTheNode) {
    ParticleSystem& p = make();
    // A quarter turn about z takes direction 0, which points along x, to straight up; speed 1 for
    // half a second then gives y 0.5.
    p.node().setLocalRotation({0, 0, 90});
    p.speedMin = p.speedMax = 1;
    p.direction = 0;
    p.spread = 0;
    p.burst = 1;
    p.lifetime = 2;
    p.play();
    step(30);
    ASSERT_EQ(p.particleCount(), 1u);
    Vec2 c = centres(p)[0];
    EXPECT_NEAR(c.x, 0, 1e-3);
    EXPECT_NEAR(c.y, 0.5f, 1e-3);
}

TEST_F(ParticleSystemTest, ShapesPlaceParticlesInsideThem) {
    ParticleSystem& circle = make();
    circle.shape = "circle";
    circle.radius = 2;
    circle.speedMin = circle.speedMax = 0;
    // With 200 points spread evenly by area, each has a chance of 0.56 of lying within 1.5 of the
    // centre, so it is next to impossible that they all do. Zero speed keeps them where they were
    // born.
    circle.burst = 200;
    circle.awake();
    circle.play();
    float farthest = 0;
    for (Vec2 c : centres(circle))
        farthest = std::max(farthest, c.length());
    EXPECT_LE(farthest, 2.0f + 1e-4f);
    EXPECT_GT(farthest, 1.5f) << "spread over the disc, not bunched at the centre";

    ParticleSystem& box = make();
    box.shape = "box";
    // boxSize is the full width and height around the node, so 4 by 1 allows 2 to each side and
    // 0.5 up and down.
    box.boxSize = {4, 1};
    box.speedMin = box.speedMax = 0;
    box.burst = 200;
    box.awake();
    box.play();
    for (Vec2 c : centres(box)) {
        EXPECT_LE(std::abs(c.x), 2.0f + 1e-4f);
        EXPECT_LE(std::abs(c.y), 0.5f + 1e-4f);
    }
}

TEST_F(ParticleSystemTest, SizeAndColourGoFromStartToEndOverTheLife) {
    Sprite tall;
    tall.size = {1, 2};
    tall.texture = 4;
    ParticleSystem& p = make();
    p.sprite = &tall;
    p.speedMin = p.speedMax = 0;
    p.burst = 1;
    p.lifetime = 1;
    p.startSize = 1;
    p.endSize = 0;
    p.startColor = {1, 0, 0, 1};
    p.endColor = {0, 0, 1, 0};
    p.play();
    // Half of the one second life: size 1 to 0 is at 0.5, which the sprite's 1 by 2 turns into 0.5
    // by 1, and red, blue and alpha are each half way. One step is 1/60, or 0.017, which the
    // tolerance of 0.02 covers; the height changes twice as fast and gets 0.04.
    step(30);
    DrawList list;
    p.appendQuads(list);
    ASSERT_EQ(list.quadCount(), 1u);
    const auto& a = list.vertices()[0];
    const auto& c = list.vertices()[2];
    EXPECT_NEAR(c.x - a.x, 0.5f, 0.02f);
    EXPECT_NEAR(c.y - a.y, 1.0f, 0.04f) << "the height follows the sprite";
    EXPECT_NEAR(a.r, 0.5f, 0.02f);
    EXPECT_NEAR(a.b, 0.5f, 0.02f);
    EXPECT_NEAR(a.a, 0.5f, 0.02f);
    EXPECT_EQ(list.batches()[0].texture, 4u);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenTheNodeTurnsActiveAndLeavingStopsAndClears) {
    Node& node = world().createNode("smoke");
    // The node is inactive while the component is added, so playOnAwake is already set when the
    // node first turns active. The effect then starts at once, with no step in between.
    node.setActive(false);
    auto& p = node.addComponent<ParticleSystem>();
    p.playOnAwake = true;
    step();
    EXPECT_FALSE(p.isPlaying());
    node.setActive(true);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_GT(p.particleCount(), 0u);
    // Unlike stop(), which lets live particles finish, turning the node off removes them at once.
    node.setActive(false);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.particleCount(), 0u);
}

TEST_F(ParticleSystemTest, OneSeedGivesTheSameParticles) {
    // Each run has a fixture of its own, so no random state carries over, and seeds it before
    // play(), which already draws numbers for the burst.
    auto run = [](std::uint64_t seed) {
        EngineFixture fx;
        fx.random.seed(seed);
        Node& node = fx.world().createNode("sparks");
        auto& p = node.addComponent<ParticleSystem>();
        p.play();
        fx.step(10);
        DrawList list;
        p.appendQuads(list);
        std::vector<float> xs;
        for (const auto& v : list.vertices())
            xs.push_back(v.x);
        return xs;
    };
    EXPECT_EQ(run(7), run(7));
    // Guards the check above: it would also pass if the particles ignored the seed or if none were
    // drawn.
    EXPECT_NE(run(7), run(8));
}

TEST_F(ParticleSystemTest, AnUnknownShapeIsAnErrorAndEmitsFromAPoint) {
    ParticleSystem& p = make({1, 1, 0});
    p.shape = "star";
    // Without speed the particles stay at their birthplace, so each centre must be the node's own
    // position.
    p.speedMin = p.speedMax = 0;
    p.awake();
    p.play();
    EXPECT_TRUE(logged(LogLevel::Error, "unknown shape \"star\""));
    for (Vec2 c : centres(p)) {
        EXPECT_NEAR(c.x, 1, 1e-4);
        EXPECT_NEAR(c.y, 1, 1e-4);
    }
}

} // namespace
} // namespace lg::test
