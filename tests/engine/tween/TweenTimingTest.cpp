/*
 * Ties tween time to frames: in which frame a tween ends, when it first plays, what a delay or a
 * speed does to its length, and in which order things happen within a frame. A step is 1/60 s, so
 * expected frames are seconds times 60, rounded up when the end falls between two frames. A tween
 * does not play in the frame that makes it, neither from an update nor from a callback, and this
 * is what lets chains keep exact time. Lengths are measured with framesUntil(), which counts the
 * frame that finishes as well.
 */
#include "tests/engine/tween/TweenFixture.h"

namespace lg::test {
namespace {

TEST_F(TweenTest, APointTwoSecondTweenEndsOnFrameTwelve) {
    Node& n = makeNode("n");
    bool done = false;
    tween::localMove(n, {1, 0, 0}, 0.2f).onComplete(nullptr, [&] { done = true; });
    step(11);
    EXPECT_FALSE(done);
    EXPECT_LT(n.localPosition().x, 1);
    step();
    EXPECT_TRUE(done);
    EXPECT_EQ(n.localPosition(), Vec3(1, 0, 0));
}

// A duration in seconds and the number of frames it must take.
struct FrameCase {
    float duration;
    int frames;
};
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.duration << " s";
}

class TweenDuration : public TweenTest, public ::testing::WithParamInterface<FrameCase> {};

// Each duration is a whole number of 1/60 s frames; some of their floats lie a little above
// the decimal value (32.15 by 1.5 micro-seconds), which must not cost a frame.
TEST_P(TweenDuration, EndsInTheFrameWhoseTimeReachesIt) {
    Node& n = makeNode("n");
    bool done = false;
    tween::scaleX(n, 2, GetParam().duration).onComplete(nullptr, [&] { done = true; });
    // The longest case needs 43935 frames, within the default limit of framesUntil(). Past that
    // limit it returns -1 and reports a failure.
    EXPECT_EQ(framesUntil([&] { return done; }), GetParam().frames);
}

// The short cases catch an end that is one frame off. The last two, 32.15 * 60 = 1929 and 732.25 *
// 60 = 43935, would show an error that builds up as frame times are added.
INSTANTIATE_TEST_SUITE_P(Durations, TweenDuration,
                         ::testing::Values(FrameCase{0.1f, 6}, FrameCase{0.2f, 12}, FrameCase{0.3f, 18},
                                           FrameCase{0.7f, 42}, FrameCase{1.3f, 78}, FrameCase{2.4f, 144},
                                           FrameCase{32.15f, 1929}, FrameCase{732.25f, 43935}));

TEST_F(TweenTest, ChainedTweensDoNotDriftOverALongRun) {
    Node& n = makeNode("n");
    std::vector<std::uint64_t> ends;
    // The function captures itself by reference to start its successor, so it must stay in scope
    // for as long as the steps below run.
    std::function<void()> again = [&] {
        ends.push_back(world().frameCount());
        // The end is noted before this check, so the chain stops with exactly 500 entries. The
        // distance of a move varies, and is 0 for the first, but must not affect its length.
        if (ends.size() < 500)
            tween::localMoveX(n, static_cast<float>(ends.size()), 0.2f).onComplete(nullptr, again);
    };
    tween::localMoveX(n, 0, 0.2f).onComplete(nullptr, again);
    step(500 * 12);
    ASSERT_EQ(ends.size(), 500u);
    for (std::size_t i = 0; i < ends.size(); ++i)
        ASSERT_EQ(ends[i], 12 * (i + 1)) << "tween " << i;
}

TEST_F(TweenTest, ATweenStartedInAnUpdateEndsTwelveFramesLater) {
    Node& n = makeNode("n");
    // Starts away from frame 0, so a result counted from the beginning of the world would not
    // match.
    step(7);
    std::uint64_t startedIn = 0;
    auto& starter = n.addComponent<OnUpdate>();
    starter.action = [&] {
        startedIn = world().frameCount();
        tween::scaleX(n, 3, 0.2f).onComplete(nullptr, note("done"));
        // Without this, each later update would start another tween and note more completions.
        starter.action = nullptr;
    };
    step(20);
    ASSERT_EQ(completions.size(), 1u);
    // The first play is in the frame after startedIn, although tweens run after updates and could
    // have played it in the same one. Otherwise the end would come a frame early.
    EXPECT_EQ(completions[0].frame, startedIn + 12);
    EXPECT_EQ(n.localScale().x, 3);
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
    Node& n = makeNode("n");
    tween::localMoveX(n, 1, 1);
    step(30);
    EXPECT_NEAR(n.localPosition().x, 0.75f, 1e-4f); // 1 - (1 - t)^2 at t = 0.5
}

TEST_F(TweenTest, TheGivenEaseShapesTheWay) {
    Node& n = makeNode("n");
    tween::localMoveX(n, 1, 1).ease(Ease::Linear);
    step(15);
    EXPECT_NEAR(n.localPosition().x, 0.25f, 1e-4f);
    Node& m = makeNode("m");
    tween::localMoveX(m, 1, 1).ease(Ease::InCubic);
    step(30);
    // Half way, in-cubic gives 0.5 cubed. This tween is made in frame 15, and its time counts from
    // there.
    EXPECT_NEAR(m.localPosition().x, 0.125f, 1e-4f);
}

TEST_F(TweenTest, ADelayHoldsTheTweenAndItStartsFromTheValueThen) {
    Node& n = makeNode("n");
    bool done = false;
    tween::localMoveX(n, 10, 1).ease(Ease::Linear).delay(0.3f).onComplete(nullptr, [&] { done = true; });
    step(10);
    n.setLocalPosition({4, 0, 0}); // moved by something else during the delay
    step(7);
    EXPECT_EQ(n.localPosition().x, 4); // frame 17: still waiting
    // One frame finishes the delay of 18 and 30 more play half of the move. The start value is
    // read when the delay ends, so the way is from 4 to 10 and not from 0.
    step(1 + 30);
    EXPECT_NEAR(n.localPosition().x, 7, 1e-4f); // half way from 4 to 10
    EXPECT_EQ(framesUntil([&] { return done; }), 30);
    EXPECT_EQ(world().frameCount(), 78u);
}

TEST_F(TweenTest, AZeroDurationTweenEndsInItsFirstFrame) {
    Node& n = makeNode("n");
    bool done = false;
    tween::scale(n, {2, 3, 4}, 0).onComplete(nullptr, [&] { done = true; });
    // With no duration to divide by, the tween still waits for a frame to run in, then sets its
    // end value and calls back at once.
    step();
    EXPECT_TRUE(done);
    EXPECT_EQ(n.localScale(), Vec3(2, 3, 4));
}

TEST_F(TweenTest, ASpeedGivesTheDurationFromTheDistance) {
    Node& n = makeNode("n", {1, 1, 0});
    bool done = false;
    // 3-4-5 triangle: 5 units at 2.5 units per second.
    tween::move(n, {4, 5, 0}, 2.5f).speedBased().onComplete(nullptr, [&] { done = true; });
    // 5 / 2.5 is 2 s. The distance is taken along the straight line and not per axis.
    EXPECT_EQ(framesUntil([&] { return done; }), 120);
}

// The start function passes a speed where the duration normally goes, and the test then marks the
// tween as speed based. The name also becomes part of the test's name, so it has to be unique and
// keep to letters, digits and underscores.
struct SpeedCase {
    const char* name;
    std::function<Tween(Node&)> start;
    int frames;
};
void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenSpeed : public TweenTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(TweenSpeed, LastsTheDistanceOverTheSpeed) {
    Node& n = makeNode("n");
    // The start angle for the two rotation cases; the scale case does not depend on it.
    n.setLocalRotation({0, 0, 5});
    bool done = false;
    GetParam().start(n).speedBased().onComplete(nullptr, [&] { done = true; });
    // A length that is no whole number of frames ends in the next one: 13.3 becomes 14 and 966.7
    // becomes 967.
    EXPECT_EQ(framesUntil([&] { return done; }), GetParam().frames);
}

// A squeeze of 0.02 at 0.1 per second; a swing from 5 to -5 degrees at 45 per second (2/9 s,
// 13.3 frames); a turn from 5 to -1080, which the one-turn rule makes -720, at 45 per second
// (725 degrees, 966.7 frames).
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenSpeed,
    ::testing::Values(SpeedCase{"ScaleX", [](Node& n) { return tween::scaleX(n, 0.98f, 0.1f); }, 12},
                      SpeedCase{"RotateTo", [](Node& n) { return tween::rotateTo(n, -5, 45); }, 14},
                      SpeedCase{"RotateToPastOneTurn", [](Node& n) { return tween::rotateTo(n, -1080, 45); },
                                967}),
    [](const ::testing::TestParamInfo<SpeedCase>& c) { return std::string(c.param.name); });

TEST_F(TweenTest, ASpeedMeasuresTheDistanceWhenPlayBegins) {
    Node& n = makeNode("n");
    bool done = false;
    tween::localMoveX(n, 6, 3).speedBased().delay(0.5f).onComplete(nullptr, [&] { done = true; });
    step(10);
    n.setLocalPosition({3, 0, 0}); // 3 units left: 1 s at 3 per second, after the delay
    // 20 frames of delay are left, then 60 of movement. Measured when the tween was made, the 6
    // units would have taken 120 frames after the delay.
    EXPECT_EQ(framesUntil([&] { return done; }), 20 + 60);
}

TEST_F(TweenTest, SameFrameCompletionsRunInStartOrder) {
    Node& a = makeNode("a");
    Node& b = makeNode("b");
    tween::localMoveX(a, 1, 0.2f).onComplete(nullptr, note("first"));
    // Delay and play add up to the same 12 frames as its neighbours. Its place comes from when it
    // was made, not from when its delay ran out.
    tween::scaleX(b, 2, 0.1f).delay(0.1f).onComplete(nullptr, note("second"));
    tween::localMoveY(a, 1, 0.2f).onComplete(nullptr, note("third"));
    tween::localMoveY(b, 1, 0.1f).onComplete(nullptr, note("earlier"));
    step(12);
    EXPECT_EQ(completedNames(), (std::vector<std::string>{"earlier", "first", "second", "third"}));
    // The tween made last ends in frame 6 and so leads the list; the other three share frame 12.
    EXPECT_EQ(completions[1].frame, completions[3].frame);
}

TEST_F(TweenTest, TweensRunAfterTheUpdatesOfTheirFrame) {
    Node& n = makeNode("n");
    std::vector<float> seenInUpdate;
    n.addComponent<OnUpdate>().action = [&] { seenInUpdate.push_back(n.localPosition().x); };
    step(); // the component starts
    // Lasts a single frame, so one step shows both sides: the update still sees 0, and after the
    // step x is 1.
    tween::localMoveX(n, 1, 1.0f / 60).ease(Ease::Linear);
    step();
    EXPECT_EQ(seenInUpdate.back(), 0); // the update ran before the tween's only frame
    EXPECT_EQ(n.localPosition().x, 1);
}

} // namespace
} // namespace lg::test
