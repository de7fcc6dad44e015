/*
 * Plays keyframe tracks on a node and checks the pose after a known stretch of time. A test fills
 * the animator's public key and value lists, runs frames of 1/60 s, and reads the position,
 * rotation, scale, colour or sprite back from the node. Time is counted from when the animator was
 * last enabled or restarted, and it either loops or stops at the last key. Broken tracks are
 * looked at through the log, on a fixture of their own for each case.
 */
#include "engine/render/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

// Leaves room for the rounding that adds up over many steps of 1/60 s.
constexpr float kNear = 1e-3f;

// Gives each test one node with a pose of its own and an animator that has no tracks yet.
class AnimatorTest : public EngineTest {
  protected:
    // The body runs after the members below are set up, so the node exists by now. Position (5, 5,
    // 2) and the sprite `still` make up the pose from before any clip.
    AnimatorTest() {
        node.setLocalPosition({5, 5, 2});
        node.addComponent<SpriteRenderer>().setSprite(&still);
    }
    // Frames of 1/60 s until `seconds` of clip time have passed.
    void play(double seconds) { step(static_cast<int>(seconds * 60 + 0.5)); }

    // Empty sprites do: the tests compare their addresses and never draw them.
    Sprite still, frameA, frameB;
    Node& node = world().createNode("flame");
    // Declared after `node`, because members are initialised in the order of their declaration and
    // this one needs the node.
    Animator& animator = node.addComponent<Animator>();
};

TEST_F(AnimatorTest, PositionMovesLinearlyBetweenKeysAndKeepsDepth) {
    animator.loop = false;
    animator.positionTimes = {0, 1, 2};
    // Two values to a key, x then y: (0, 0), (2, 4), (2, 0). Half-way to the second key gives (1,
    // 2), and at 1.5 s the pose is (2, 2). There is no z in the track, so the node's depth of 2
    // stays.
    animator.positions = {0, 0, 2, 4, 2, 0};
    play(0.5);
    EXPECT_NEAR(node.localPosition().x, 1, kNear);
    EXPECT_NEAR(node.localPosition().y, 2, kNear);
    EXPECT_FLOAT_EQ(node.localPosition().z, 2);
    play(1);
    EXPECT_NEAR(node.localPosition().x, 2, kNear);
    EXPECT_NEAR(node.localPosition().y, 2, kNear);
    play(3);
    EXPECT_NEAR(node.localPosition().y, 0, kNear) << "holds the last pose";
}

TEST_F(AnimatorTest, RotationScaleAndColourFollowTheirKeys) {
    animator.loop = false;
    animator.rotationTimes = {0, 1};
    // A rotation takes one value to a key, the angle about z in degrees. Scale takes two values
    // and colour four.
    animator.rotations = {0, 90};
    animator.scaleTimes = {0, 1};
    animator.scales = {1, 1, 3, 0};
    animator.colorTimes = {0, 1};
    animator.colors = {1, 1, 1, 1, 0, 0, 1, 0};
    // A quarter of the way: 90 * 0.25 = 22.5 degrees, scale x 1 + 2 * 0.25 = 1.5, and scale y, red
    // and alpha, which fall from 1 to 0, are at 0.75.
    play(0.25);
    EXPECT_NEAR(node.localRotation().z, 22.5f, 0.01f);
    EXPECT_NEAR(node.localScale().x, 1.5f, kNear);
    EXPECT_NEAR(node.localScale().y, 0.75f, kNear);
    const Color& c = node.get<SpriteRenderer>()->color();
    EXPECT_NEAR(c.r, 0.75f, kNear);
    EXPECT_NEAR(c.b, 1, kNear);
    EXPECT_NEAR(c.a, 0.75f, kNear);
    EXPECT_EQ(node.localPosition(), (Vec3{5, 5, 2})) << "no position track, position untouched";
}

// Sprites switch at their keys and do not blend. The last key, at 1 s, sets the length of the
// loop, so the checks at 0.25, 0.75, 1.25 and 1.75 s fall at 0.25 and 0.75 of the clip, twice
// over.
TEST_F(AnimatorTest, SpriteFramesSwitchAtTheirKeyTimesAndLoop) {
    animator.frameTimes = {0, 0.5f, 1};
    animator.frames = {&frameA, &frameB, &frameA};
    const SpriteRenderer& sprite = *node.get<SpriteRenderer>();
    play(0.25);
    EXPECT_EQ(sprite.sprite(), &frameA);
    play(0.5);
    EXPECT_EQ(sprite.sprite(), &frameB);
    play(0.5);
    EXPECT_EQ(sprite.sprite(), &frameA) << "looped round to the start";
    play(0.5);
    EXPECT_EQ(sprite.sprite(), &frameB);
}

TEST_F(AnimatorTest, SpeedScalesTheClip) {
    animator.loop = false;
    animator.speed = 2;
    animator.positionTimes = {0, 1};
    animator.positions = {0, 0, 1, 0};
    // A quarter of a second at speed 2 is half a second of the clip, so x is 0.5.
    play(0.25);
    EXPECT_NEAR(node.localPosition().x, 0.5f, kNear);
}

TEST_F(AnimatorTest, DisablingFreezesThePoseAndEnablingPlaysFromTheStart) {
    animator.loop = false;
    animator.positionTimes = {0, 1};
    animator.positions = {0, 0, 1, 0};
    play(0.5);
    animator.setEnabled(false);
    play(0.25);
    EXPECT_NEAR(node.localPosition().x, 0.5f, kNear);
    animator.setEnabled(true);
    // Had the clip gone on from where it was stopped, x would be 0.75 here; 0.25 shows that it
    // began again.
    play(0.25);
    EXPECT_NEAR(node.localPosition().x, 0.25f, kNear);

    node.setActive(false); // so does the node leaving and coming back
    node.setActive(true);
    play(0.1);
    EXPECT_NEAR(node.localPosition().x, 0.1f, kNear);
}

TEST_F(AnimatorTest, RestartPutsBackTheDefaultPoseAndPlaysAgain) {
    animator.loop = false;
    animator.positionTimes = {0, 1};
    animator.positions = {1, 1, 3, 1};
    animator.colorTimes = {0, 1};
    animator.colors = {1, 1, 1, 1, 1, 1, 1, 0};
    animator.frameTimes = {0, 0.5f};
    animator.frames = {&frameA, &frameB};
    // Well past the end, so position, alpha and sprite are all at their last keys and differ from
    // what restart has to bring back.
    play(2);
    animator.setEnabled(false);
    animator.restart();
    // While disabled it shows the pose from before the clip first played.
    EXPECT_EQ(node.localPosition(), (Vec3{5, 5, 2}));
    EXPECT_EQ(node.get<SpriteRenderer>()->sprite(), &still);
    EXPECT_FLOAT_EQ(node.get<SpriteRenderer>()->color().a, 1);
    EXPECT_DOUBLE_EQ(animator.time(), 0);

    // Enabling comes first, since what restart shows depends on it: the pose from before the clip
    // while disabled, the first key while enabled.
    animator.setEnabled(true);
    animator.restart(); // enabled: the first key shows at once
    EXPECT_NEAR(node.localPosition().x, 1, kNear);
    EXPECT_EQ(node.get<SpriteRenderer>()->sprite(), &frameA);
    play(0.5);
    EXPECT_NEAR(node.localPosition().x, 2, kNear);
}

struct BadTrackCase {
    const char* what;
    std::function<void(Animator&)> set;
    const char* message;
};

// A bad track is dropped as a whole: the node keeps its position instead of playing the part that
// could be read.
TEST(AnimatorBadTracks, AreReportedOnceAndLeftOut) {
    const BadTrackCase cases[] = {
        {"values do not match the keys",
         [](Animator& a) {
             // Two keys need 2 * 2 = 4 position values, and three are given.
             a.positionTimes = {0, 1};
             a.positions = {0, 0, 1};
         },
         "\"positions\" has 3 values, but 2 keys in \"positionTimes\" need 4"},
        {"times going back",
         [](Animator& a) {
             a.positionTimes = {0, 1, 0.5f};
             a.positions = {0, 0, 1, 1, 2, 2};
         },
         "\"positionTimes\" must rise"},
        {"negative time",
         [](Animator& a) {
             a.positionTimes = {-1, 1};
             a.positions = {0, 0, 1, 1};
         },
         "\"positionTimes\" must rise from 0"},
    };
    for (const BadTrackCase& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture fx;
        Node& node = fx.world().createNode("arrow");
        node.setLocalPosition({7, 7, 0});
        auto& animator = node.addComponent<Animator>();
        c.set(animator);
        // Twenty frames give a check repeated in each frame the chance to log twenty times; one
        // line is expected.
        fx.step(20);
        EXPECT_EQ(node.localPosition(), (Vec3{7, 7, 0}));
        int errors = 0;
        // A line counts when it is an error, has the expected message and names the node, so that
        // a reader of the log can find the culprit.
        for (const LogLine& line : fx.logLines)
            if (line.level == LogLevel::Error && line.text.find(c.message) != std::string::npos &&
                line.text.find("arrow") != std::string::npos)
                ++errors;
        EXPECT_EQ(errors, 1);
    }
}

TEST(AnimatorBadTracks, ColourAndFramesNeedASpriteRenderer) {
    EngineFixture fx;
    Node& node = fx.world().createNode("bare");
    auto& animator = node.addComponent<Animator>();
    animator.colorTimes = {0};
    animator.colors = {1, 0, 0, 1};
    animator.rotationTimes = {0, 1};
    animator.rotations = {0, 60};
    // Thirty frames are half a second, half-way to 60 degrees. The colour track fails for want of
    // a renderer without taking the rotation track with it.
    fx.step(30);
    EXPECT_TRUE(fx.logged(LogLevel::Error, "need a SpriteRenderer"));
    EXPECT_NEAR(node.localRotation().z, 30, 0.01f) << "the other tracks still play";
}

TEST(AnimatorScene, LoadsItsTracksFromASceneFile) {
    EngineFixture fx;
    // The scene is found by its file name without any registered builder, and the keys in the file
    // are the names of the animator's fields.
    fx.writeAsset("scenes/Anim.json", R"({"nodes": [{"name": "hand", "components": [
        {"type": "Animator", "loop": false, "positionTimes": [0, 1], "positions": [0, 0, 0, 2]}]}]})");
    ASSERT_TRUE(fx.world().loadSceneNow("Anim"));
    // Half of the one-second clip, so y is half-way from 0 to 2.
    fx.step(30);
    Node* hand = fx.world().find("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_NEAR(hand->localPosition().y, 1, kNear);
}

} // namespace
} // namespace lg::test
