/*
 * Checks what a tween does at the seams between its plays: jump back, turn round or carry on from
 * the last end, for a fixed number of loops or without end. The tests step to a chosen frame and
 * compare the value with one worked out by hand, mostly under a linear ease so that value and time
 * stay proportional. Completion belongs to the whole run of loops, so it is expected once at the
 * very end and not at all for endless ones.
 */
#include "tests/engine/tween/TweenFixture.h"

namespace lg::test {
namespace {

TEST_F(TweenTest, RestartLoopsJumpBackToTheStartAndCompleteOnceAtTheEnd) {
    Node& n = makeNode("n");
    tween::localMoveX(n, 1, 0.5f).ease(Ease::Linear).loops(3).onComplete(nullptr, note("done"));
    step(45);
    EXPECT_NEAR(n.localPosition().x, 0.5f, 1e-4f); // half way through the second play
    step(15);
    EXPECT_NEAR(n.localPosition().x, 0, 1e-4f); // the third play begins at the start
    // This reaches frame 89, one short of the 3 * 30 frames of the whole run.
    step(29);
    EXPECT_TRUE(completions.empty());
    step();
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].frame, 90u);
    EXPECT_EQ(n.localPosition().x, 1);
    step(60);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(TweenTest, PingPongLoopsRunBackwardsWithTheEaseMirrored) {
    Node& n = makeNode("n");
    tween::localMoveX(n, 1, 1).ease(Ease::InQuad).loops(2, LoopType::Yoyo).onComplete(nullptr, note("done"));
    step(15);
    const float quarterOut = n.localPosition().x;
    EXPECT_NEAR(quarterOut, 0.0625f, 1e-4f);
    // Frame 105 is 45 frames into the 60 of the way back. The ease is then at 0.25 again, and 0.25
    // squared is the same 0.0625.
    step(90);
    EXPECT_NEAR(n.localPosition().x, quarterOut, 1e-4f); // three quarters back is a quarter out
    step(15);
    EXPECT_EQ(n.localPosition().x, 0);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].frame, 120u);
}

TEST_F(TweenTest, IncrementalLoopsGoOnFromWhereTheLastEnded) {
    Node& n = makeNode("n", {1, 0, 0});
    // Each loop adds the distance of the first, 3 - 1 = 2. The values are 3 after one loop, 4 half
    // way through the second and 1 + 3 * 2 = 7 at the end.
    tween::localMoveX(n, 3, 0.5f).ease(Ease::Linear).loops(3, LoopType::Incremental);
    step(30);
    EXPECT_NEAR(n.localPosition().x, 3, 1e-4f);
    step(15);
    EXPECT_NEAR(n.localPosition().x, 4, 1e-4f);
    step(45);
    EXPECT_EQ(n.localPosition().x, 7);
    EXPECT_EQ(activeTweens(), 0u);
}

TEST_F(TweenTest, AnEndlessRestartLoopNeverCompletes) {
    Node& n = makeNode("n");
    Tween t = tween::localMoveY(n, 1, 0.3f).ease(Ease::Linear).loops(-1).onComplete(nullptr, note("done"));
    // A loop is 18 frames, so this is 100 whole loops and half of the next.
    step(18 * 100 + 9);
    EXPECT_NEAR(n.localPosition().y, 0.5f, 1e-3f);
    EXPECT_TRUE(t.isActive());
    EXPECT_TRUE(completions.empty());
}

TEST_F(TweenTest, AnEndlessPingPongSwingsBetweenItsEnds) {
    // A wobble: turned to +5 first, then to -5 and back at 45 degrees per second.
    Node& n = makeNode("n");
    n.setLocalRotation({0, 0, 5});
    tween::rotateTo(n, -5, 45).speedBased().ease(Ease::Linear).loops(-1, LoopType::Yoyo);
    float low = 0;
    float high = 0;
    for (int frame = 0; frame < 600; ++frame) {
        step();
        low = std::min(low, n.rotationZ());
        high = std::max(high, n.rotationZ());
    }
    // The node turns 0.75 degrees a frame and a swing takes 13.3 frames, so a turning point
    // usually falls between two frames. The nearest sample is then at most 0.375 away, which is
    // why the tolerance is 0.4. The exact ends must not be passed.
    EXPECT_NEAR(low, -5, 0.4f);
    EXPECT_NEAR(high, 5, 0.4f);
    EXPECT_GE(low, -5);
    EXPECT_LE(high, 5);
}

TEST_F(TweenTest, AnEndlessIncrementalSpinKeepsTurning) {
    // A clock hand: three clockwise turns every 5 s, each loop going on from the last.
    Node& hand = makeNode("hand");
    tween::localRotateBy(hand, -1080, 5).ease(Ease::Linear).loops(-1, LoopType::Incremental);
    step(600);
    // 10 s is two loops, 2 * -1080. The angle is kept as a running total and not wrapped to one
    // turn.
    EXPECT_NEAR(hand.localRotation().z, -2160, 0.01f);
    step(150);
    EXPECT_NEAR(hand.localRotation().z, -2700, 0.01f);
}

TEST_F(TweenTest, AnEndlessSpeedBasedSpinRestartsWithoutAVisibleJump) {
    Node& n = makeNode("n");
    tween::rotateTo(n, -1080, 45).speedBased().ease(Ease::Linear).loops(-1); // -720: 16 s a run
    step(16 * 60 + 30);
    // Half a second into the second run, at 45 degrees per second. The run covers two whole turns,
    // so going back from -720 to 0 looks the same on screen.
    EXPECT_NEAR(n.rotationZ(), -22.5f, 1e-3f);
}

TEST_F(TweenTest, ZeroLoopsPlayOnce) {
    Node& n = makeNode("n");
    tween::scaleX(n, 2, 0.5f).loops(0).onComplete(nullptr, note("done"));
    step(30);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(TweenTest, TheDefaultLoopTypeIsRestart) {
    Node& n = makeNode("n");
    tween::localMoveX(n, 1, 0.5f).ease(Ease::Linear).loops(2);
    step(31);
    // One frame into the second play x is about 0.03. Going backwards it would be near 1, and
    // going on from the end it would be above 1.
    EXPECT_LT(n.localPosition().x, 0.1f);
}

TEST_F(TweenTest, ADelayComesOnceBeforeAllLoops) {
    Node& n = makeNode("n");
    tween::localMoveX(n, 1, 0.5f).delay(0.5f).loops(2).onComplete(nullptr, note("done"));
    step(90);
    ASSERT_EQ(completions.size(), 1u);
    // 30 frames of delay and two plays of 30. A delay before each loop would end in frame 120.
    EXPECT_EQ(completions[0].frame, 90u);
}

} // namespace
} // namespace lg::test
