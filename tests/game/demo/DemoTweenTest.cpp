/*
 * Checks a tween component that is configured through public fields and then left to run over
 * simulated frames. Each test adds the component to a new sprite node, sets its fields before the
 * first step, and compares the node's position, rotation or alpha afterwards. Wrong settings must
 * be logged as errors and leave the node where it was.
 */
#include "game/demo/DemoTween.h"

#include "engine/render/SpriteRenderer.h"
#include "tests/engine/EngineFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace lg::test {
namespace {

class DemoTweenTest : public EngineTest {
  protected:
    // The fields are set on the returned reference before any step, so the tween starts with them
    // and not with its defaults.
    DemoTween& tweenOn(const std::string& name) {
        Node& node = world().createNode(name);
        node.addComponent<SpriteRenderer>();
        return node.addComponent<DemoTween>();
    }
    // Sixty steps a second; adding 0.5 rounds to the nearest frame, so an inexact product does not
    // lose one.
    void runFor(double seconds) { step(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(DemoTweenTest, ABadSettingIsAnErrorNamingTheNodeAndNothingMoves) {
    struct Case {
        const char* kind;
        const char* ease;
        const char* loopType;
        const char* message;
    };
    const Case cases[] = {
        {"spin", "outQuad", "restart", "DemoTween on \"n0\": unknown kind \"spin\""},
        {"move", "outWobble", "restart", "DemoTween on \"n1\": unknown ease \"outWobble\""},
        {"move", "outQuad", "bounce", "DemoTween on \"n2\": unknown loop type \"bounce\""},
    };
    for (int i = 0; i < 3; ++i) {
        DemoTween& t = tweenOn("n" + std::to_string(i));
        t.kind = cases[i].kind;
        t.ease = cases[i].ease;
        t.loopType = cases[i].loopType;
        // A target away from the origin, so that a tween that ran in spite of its bad setting
        // would be noticed.
        t.to = {3, 3, 0};
    }
    runFor(1.5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(logged(LogLevel::Error, cases[i].message)) << cases[i].message;
        EXPECT_EQ(world().find("n" + std::to_string(i))->localPosition(), Vec3(0, 0, 0));
    }
}

TEST_F(DemoTweenTest, TheKindsMoveWhatTheySay) {
    DemoTween& moveY = tweenOn("moveY");
    moveY.kind = "moveY";
    // The 9 is a decoy: moveY must take only the y value and leave x at 0.
    moveY.to = {9, 2, 0};
    DemoTween& fade = tweenOn("fade");
    fade.kind = "fade";
    fade.amount = 0.25f;
    DemoTween& turn = tweenOn("turn");
    turn.kind = "rotateBy";
    turn.amount = 30;
    // Incremental loops add up: 3 times 30 degrees ends at 90.
    turn.loops = 3;
    turn.loopType = "incremental";
    runFor(3.2);
    EXPECT_EQ(world().find("moveY")->localPosition(), Vec3(0, 2, 0));
    EXPECT_FLOAT_EQ(world().find("fade")->get<SpriteRenderer>()->color().a, 0.25f);
    EXPECT_NEAR(world().find("turn")->localRotation().z, 90.0f, 1e-3f);
}

TEST_F(DemoTweenTest, AYoyoLoopComesBackAndTheDelayHoldsTheStart) {
    DemoTween& t = tweenOn("n");
    t.kind = "moveX";
    t.to = {2, 0, 0};
    t.ease = "linear";
    t.delay = 0.5f;
    // One play out to 2 and one back to 0.
    t.loops = 2;
    t.loopType = "yoyo";
    // Negative means that no movement has been seen yet.
    double firstMove = -1;
    float furthest = 0;
    for (int frame = 0; frame < 3 * 60; ++frame) {
        step();
        const float x = world().find("n")->localPosition().x;
        if (x > 0 && firstMove < 0) firstMove = world().time();
        furthest = std::max(furthest, x);
    }
    EXPECT_GE(firstMove, 0.5);
    // Sampled once a frame, so the turning point may fall between two samples.
    EXPECT_NEAR(furthest, 2.0f, 0.05f);
    EXPECT_EQ(world().find("n")->localPosition().x, 0.0f) << "the second play comes all the way back";
}

} // namespace
} // namespace lg::test
