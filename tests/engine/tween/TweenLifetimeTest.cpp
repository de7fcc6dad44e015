/*
 * Pins down how a tween ends early and who may end it: a kill through its handle or its target, a
 * pause, the loss of its target, or the loss of the component that owns its callback. The tests
 * start tweens, step a few frames, interfere, then step past the normal end to see whether a
 * callback still comes. Several interfere from inside a completion callback, where the result
 * depends on tweens being run in start order within a frame. Frame numbers count from the start of
 * the test at 60 frames per second, so 0.2 s is 12 frames.
 */
#include "tests/engine/tween/TweenFixture.h"

namespace lg::test {
namespace {

TEST_F(TweenTest, AKilledTweenStopsWhereItIsAndNeverCallsBack) {
    Node& n = makeNode("n");
    Tween t = tween::localMoveX(n, 1, 1).onComplete(nullptr, note("done"));
    step(30);
    const float where = n.localPosition().x;
    t.kill();
    step(60);
    // Compared exactly, because a kill without completion must not write the position again.
    EXPECT_EQ(n.localPosition().x, where);
    EXPECT_FALSE(t.isActive());
    EXPECT_TRUE(completions.empty());
}

TEST_F(TweenTest, KillingWithCompletionJumpsToTheEndAndCallsBackOnce) {
    Node& n = makeNode("n");
    // Three incremental loops of 0 to 1 end at 3, so completing must jump to the end of the last
    // loop, not of the current one.
    Tween t = tween::localMoveX(n, 1, 0.5f).loops(3, LoopType::Incremental).onComplete(nullptr, note("done"));
    step(10);
    t.kill(true);
    EXPECT_EQ(n.localPosition().x, 3);
    EXPECT_EQ(completions.size(), 1u);
    // The handle is dead by now, so asking for completion again must neither move the node nor
    // call back. The 120 frames that follow are longer than the 90 of the whole tween.
    t.kill(true);
    step(120);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(TweenTest, KillingAWaitingTweenWithCompletionStillReachesItsEnd) {
    Node& n = makeNode("n", {2, 0, 0});
    tween::localMoveX(n, 5, 0.5f).delay(1).onComplete(nullptr, note("done"));
    // Frame 5 is well inside the 60 frames of delay: the move has not begun, yet completing it
    // must still set x to 5.
    step(5);
    EXPECT_EQ(tween::kill(n, true), 1);
    EXPECT_EQ(n.localPosition().x, 5);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(TweenTest, KillingByTargetStopsEveryTweenOfThatNodeOnly) {
    Node& shaker = makeNode("shaker");
    Node& other = makeNode("other");
    tween::localMoveY(shaker, 1, 0.3f).loops(-1);
    tween::localRotateBy(shaker, 90, 1).onComplete(nullptr, note("shaker"));
    tween::scaleX(other, 2, 1).onComplete(nullptr, note("other"));
    step(10);
    EXPECT_EQ(tween::countActive(shaker), 2);
    // The result is the number of tweens killed, the endless one included. A second call finds
    // none left and returns 0.
    EXPECT_EQ(tween::kill(shaker), 2);
    EXPECT_EQ(tween::countActive(shaker), 0);
    EXPECT_EQ(tween::kill(shaker), 0);
    step(60);
    EXPECT_EQ(completedNames(), std::vector<std::string>{"other"});
}

TEST_F(TweenTest, PausingByTargetFreezesTheTweenAndPlayResumesItWithoutLosingTime) {
    Node& n = makeNode("n");
    Node& other = makeNode("other");
    tween::localMoveX(n, 1, 0.2f).onComplete(nullptr, note("n"));
    tween::localMoveX(other, 1, 0.2f).onComplete(nullptr, note("other"));
    step(6);
    const float where = n.localPosition().x;
    // The result counts the tweens whose state changed, so pausing twice gives 1 and then 0, and
    // play() below does the same.
    EXPECT_EQ(tween::pause(n), 1);
    EXPECT_EQ(tween::pause(n), 0); // already paused
    step(30);
    EXPECT_EQ(n.localPosition().x, where);
    EXPECT_EQ(tween::play(n), 1);
    EXPECT_EQ(tween::play(n), 0);
    step(6);
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(completions[0].what, "other");
    EXPECT_EQ(completions[0].frame, 12u);
    // 6 frames played, 30 paused and the remaining 6 make 42. The other node's tween is untouched
    // and ends in frame 12.
    EXPECT_EQ(completions[1].frame, 42u);
}

TEST_F(TweenTest, APausedDelayWaitsToo) {
    Node& n = makeNode("n");
    tween::localMoveX(n, 1, 0.1f).delay(0.1f).onComplete(nullptr, note("done"));
    step(3);
    tween::pause(n);
    step(20);
    tween::play(n);
    // Delay and move take 6 frames each. Three were used before the pause, so 9 of the 12 are
    // left, counted from play().
    EXPECT_EQ(framesUntil([&] { return !completions.empty(); }), 9);
}

TEST_F(TweenTest, ATweenDiesWithItsTargetAndNeverCallsBack) {
    Node& n = makeNode("n");
    tween::localMoveX(n, 1, 0.2f).onComplete(nullptr, note("done"));
    auto& killer = makeNode("killer").addComponent<OnUpdate>();
    step(6);
    killer.action = [&] {
        n.destroy();
        // Clearing the action keeps later updates from destroying the node a second time.
        killer.action = nullptr;
    };
    step();
    // Updates come before tweens in a frame, so the tween is already gone from the count in the
    // frame that destroyed its target.
    EXPECT_EQ(activeTweens(), 0u);
    step(20);
    EXPECT_TRUE(completions.empty());
}

TEST_F(TweenTest, ATargetDestroyedInItsLastFrameStopsTheCallback) {
    Node& n = makeNode("n");
    tween::localMoveX(n, 1, 0.2f).onComplete(nullptr, note("done"));
    auto& killer = makeNode("killer").addComponent<OnUpdate>();
    step(11);
    float last = n.localPosition().x;
    killer.action = [&] {
        last = n.localPosition().x;
        n.destroy();
        killer.action = nullptr;
    };
    step(); // frame 12: the update destroys the target before tweens run
    EXPECT_TRUE(completions.empty());
    // After 11 of 12 frames the default out-quad ease gives 1 - (1/12)^2, about 0.993. The final
    // value was therefore not yet written when the node went away.
    EXPECT_LT(last, 1);
}

TEST_F(TweenTest, ACallbackWhoseOwnerHasGoneIsSkippedButTheTweenEnds) {
    Node& n = makeNode("n");
    Node& station = makeNode("station");
    auto& owner = station.addComponent<CallbackOwner>();
    auto& survivor = station.addComponent<CallbackOwner>();
    // Both owners sit on the same node, so this shows that the callback depends on the component
    // itself and not on its node. The move along x still reaches 1 without its callback.
    tween::localMoveX(n, 1, 0.2f).onComplete(&owner, note("owner"));
    tween::localMoveY(n, 1, 0.2f).onComplete(&survivor, note("survivor"));
    step(5);
    owner.remove();
    step(7);
    EXPECT_EQ(completedNames(), std::vector<std::string>{"survivor"});
    EXPECT_EQ(n.localPosition(), Vec3(1, 1, 0));
}

TEST_F(TweenTest, ACallbackWhoseOwnersNodeIsDestroyedIsSkipped) {
    Node& n = makeNode("n");
    Node& station = makeNode("station");
    // Here the owner is lost through its node: destroying the station takes the component with it,
    // while the tween's target lives on.
    tween::localMoveX(n, 1, 0.2f).onComplete(&station.addComponent<CallbackOwner>(), note("owner"));
    step(5);
    station.destroy();
    step(7);
    EXPECT_TRUE(completions.empty());
}

TEST_F(TweenTest, ACallbackCanStartTheNextTweenWhichBeginsNextFrame) {
    Node& n = makeNode("n");
    tween::localMoveX(n, 1, 0.2f).ease(Ease::Linear).onComplete(nullptr, [&] {
        completions.push_back({"first", world().frameCount()});
        tween::localMoveX(n, 3, 0.2f).ease(Ease::Linear).onComplete(nullptr, note("second"));
        // The final value is written before the callback runs, so a tween started here sets out
        // from exactly 1.
        EXPECT_EQ(n.localPosition().x, 1);
    });
    step(13);
    // The second tween plays its first frame in frame 13, one twelfth of the way from 1 to 3. It
    // ends in frame 24, with no frame lost or gained between the two.
    EXPECT_NEAR(n.localPosition().x, 1 + 2.0f / 12, 1e-4f);
    step(11);
    ASSERT_EQ(completedNames(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(completions[1].frame, 24u);
}

TEST_F(TweenTest, ACallbackCanKillATweenThatWouldCompleteInTheSameFrame) {
    Node& a = makeNode("a");
    Node& b = makeNode("b");
    tween::localMoveX(a, 1, 0.2f).onComplete(nullptr, [&] {
        completions.push_back({"a", world().frameCount()});
        // The tween of a was started first, so its callback runs before b has had its turn in
        // frame 12. That is why b stays short of 1.
        tween::kill(b);
    });
    tween::localMoveX(b, 1, 0.2f).onComplete(nullptr, note("b"));
    step(20);
    EXPECT_EQ(completedNames(), std::vector<std::string>{"a"});
    EXPECT_LT(b.localPosition().x, 1);
}

TEST_F(TweenTest, ACallbackCanCompleteAnotherTweenAtOnce) {
    Node& a = makeNode("a");
    Node& b = makeNode("b");
    tween::localMoveX(a, 1, 0.2f).onComplete(nullptr, [&] {
        completions.push_back({"a", world().frameCount()});
        // Completing b runs its callback inside this one, so "a" has to be noted before the call
        // to come first in the list. The 80 frames go past b's own end at 60 and show that it does
        // not call back again.
        tween::kill(b, true);
    });
    tween::localMoveX(b, 1, 1).onComplete(nullptr, note("b"));
    step(80);
    EXPECT_EQ(completedNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(completions[1].frame, 12u);
    EXPECT_EQ(b.localPosition().x, 1);
}

TEST_F(TweenTest, ACallbackCanKillTheTweensOfItsOwnTarget) {
    // The shaker: an endless shake runs beside a timing tween whose end cuts it wherever it is.
    Node& shaker = makeNode("shaker", {-1.84f, -0.27f, 0});
    tween::move(shaker, {-1.84f, 0, 0}, 0.3f).ease(Ease::Linear).loops(-1);
    tween::scale(shaker, {1, 1, 1}, 1).delay(0.3f).ease(Ease::Linear).onComplete(nullptr, [&] {
        completions.push_back({"timed", world().frameCount()});
        // This also covers the timing tween whose callback is running, which must neither break
        // the kill nor call back twice.
        tween::kill(shaker);
    });
    step(200);
    ASSERT_EQ(completedNames(), std::vector<std::string>{"timed"});
    // 18 frames of delay and 60 of play. The shake repeats every 18 frames, so it is cut about a
    // third into its fifth run, near y = -0.18; the checks below only ask for a value on its path.
    EXPECT_EQ(completions[0].frame, 78u);
    EXPECT_EQ(tween::countActive(shaker), 0);
    EXPECT_GE(shaker.position().y, -0.27f);
    EXPECT_LE(shaker.position().y, 0);
}

TEST_F(TweenTest, ACallbackCanDestroyTheTargetOfALaterTween) {
    Node& a = makeNode("a");
    Node& b = makeNode("b");
    tween::localMoveX(a, 1, 0.2f).onComplete(nullptr, [&] {
        completions.push_back({"a", world().frameCount()});
        // Tween b would complete in this same frame, but its target is gone before its turn comes.
        b.destroy();
    });
    tween::localMoveX(b, 1, 0.2f).onComplete(nullptr, note("b"));
    step(20);
    EXPECT_EQ(completedNames(), std::vector<std::string>{"a"});
}

TEST_F(TweenTest, AHandleOfAFinishedTweenDoesNothing) {
    Node& n = makeNode("n");
    Tween t = tween::localMoveX(n, 1, 0.1f);
    EXPECT_TRUE(t.isActive());
    step(6);
    EXPECT_FALSE(t.isActive());
    // Setters on a dead handle can still be chained, and the final kill(true) must not run the
    // callback that was just passed in.
    t.ease(Ease::InBack).delay(2).loops(-1).speedBased().onComplete(nullptr, note("late")).kill(true);
    step(60);
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(n.localPosition().x, 1);
    Tween none;
    none.kill();
    EXPECT_FALSE(none.isActive());
}

TEST_F(TweenTest, TheManagerCountsOnlyLiveTweens) {
    Node& a = makeNode("a");
    Node& b = makeNode("b");
    tween::localMoveX(a, 1, 0.1f);
    tween::localMoveX(b, 1, 1);
    tween::scaleX(b, 2, 1);
    EXPECT_EQ(activeTweens(), 3u);
    step(6);
    EXPECT_EQ(activeTweens(), 2u);
    b.destroy();
    // Destroying the node takes both of its tweens out of the count at once, without a step in
    // between.
    EXPECT_EQ(activeTweens(), 0u);
}

} // namespace
} // namespace lg::test
