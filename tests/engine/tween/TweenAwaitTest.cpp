/*
 * Checks that a routine waiting on a tween with co_await goes on in the frame, and at the place in
 * the order, where that tween's completion callback would have run. Scripted turns a list of tween
 * makers into one routine, and the tests compare it with plain callbacks through the fixture's
 * list of completions. The rest covers waits that do not end normally: a killed or dead tween, a
 * stopped routine and a removed component.
 */
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lg::test {
namespace {

// Routines that await tweens made by the test. Each tween is made when its step is reached,
// as a chain of callbacks makes the next one when the last completes.
class Scripted : public Component {
  public:
    using Step = std::function<Tween()>;
    // Both parameters are taken by value, so they live in the coroutine's frame. The list passed
    // in is a temporary that is gone once the startRoutine() statement ends; a reference to it
    // would dangle at the next step.
    Routine steps(std::vector<Step> tweens, std::function<void()> then) {
        for (const Step& make : tweens)
            co_await make();
        then();
    }
};

// The routines of these tests write to the fixture's list of completions.
class TweenAwait : public TweenTest {
  protected:
    Scripted& scripted() { return makeNode("script").addComponent<Scripted>(); }
};

TEST_F(TweenAwait, GoesOnWhereItsCompletionCallbackWouldRunAmongTheOthers) {
    Node& a = makeNode("a");
    Node& b = makeNode("b");
    Scripted& s = scripted();
    tween::localMoveX(b, 1, 0.5f).onComplete(&s, note("made before"));
    Vec3 seen{};
    // The expected order needs the routine to reach its first co_await inside startRoutine(), so
    // that its tween is made between the two others. All three last 30 frames and complete in the
    // order they were made.
    s.startRoutine(s.steps({[&] { return tween::localMoveX(a, 2, 0.5f); }}, [&] {
        seen = a.localPosition();
        note("routine")();
    }));
    tween::localMoveY(b, 1, 0.5f).onComplete(&s, note("made after"));
    step(30);
    ASSERT_EQ(completedNames(), (std::vector<std::string>{"made before", "routine", "made after"}));
    EXPECT_EQ(completions[0].frame, completions[1].frame);
    EXPECT_EQ(completions[1].frame, completions[2].frame);
    EXPECT_EQ(seen, Vec3(2, 0, 0)) << "the final value is set before the routine goes on";
}

TEST_F(TweenAwait, StepsInARowTakeTheFramesOfTheSameCallbackChain) {
    Node& a = makeNode("a");
    Node& b = makeNode("b");
    Scripted& s = scripted();
    // Both sides take 42 frames for the first move, then 12 of delay and 18 of movement, so they
    // end together in frame 72. The callback chain is started first and so stays first in the
    // list.
    tween::localMoveX(a, 1, 0.7f).onComplete(&s, [&] {
        tween::localMoveY(a, 1, 0.3f).delay(0.2f).onComplete(&s, note("chain"));
    });
    s.startRoutine(s.steps({[&] { return tween::localMoveX(b, 1, 0.7f); },
                            [&] { return tween::localMoveY(b, 1, 0.3f).delay(0.2f); }},
                           note("routine")));
    step(120);
    ASSERT_EQ(completedNames(), (std::vector<std::string>{"chain", "routine"}));
    EXPECT_EQ(completions[0].frame, completions[1].frame);
}

TEST_F(TweenAwait, AKilledOrMissingTweenKeepsTheRoutineWaitingUntilItIsStopped) {
    Node& a = makeNode("a");
    Scripted& s = scripted();
    RoutineHandle killed = s.startRoutine(s.steps({[&] {
                                                      Tween move = tween::localMoveX(a, 1, 0.5f);
                                                      // Killed before it is returned, so the routine
                                                      // begins to wait on a tween that is already dead.
                                                      move.kill();
                                                      return move;
                                                  }},
                                                  note("after a killed tween")));
    // No sprite on the node: a dead tween.
    RoutineHandle missing =
        s.startRoutine(s.steps({[&] { return tween::fade(a, 0, 0.5f); }}, note("after a dead tween")));
    step(60);
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(killed.running());
    EXPECT_TRUE(missing.running());
    killed.stop();
    EXPECT_FALSE(killed.running());
    EXPECT_TRUE(missing.running());
}

TEST_F(TweenAwait, AStoppedRoutineOrAGoneComponentIsNotResumedByItsTween) {
    Node& a = makeNode("a");
    Scripted& s = scripted();
    Scripted& other = makeNode("other").addComponent<Scripted>();
    RoutineHandle stopped =
        s.startRoutine(s.steps({[&] { return tween::localMoveX(a, 1, 0.5f); }}, note("stopped one")));
    s.startRoutine(s.steps({[&] { return tween::localMoveY(a, 1, 0.5f); }}, note("its sibling")));
    other.startRoutine(
        other.steps({[&] { return tween::localMoveY(a, 1, 0.5f); }}, note("on a removed component")));
    step(10);
    stopped.stop();
    other.remove();
    // Frame 40 is past the 30 frames of the tweens, so a routine still attached would have gone on
    // by now.
    step(30);
    EXPECT_EQ(completedNames(), std::vector<std::string>{"its sibling"});
    EXPECT_EQ(a.localPosition(), Vec3(1, 1, 0)) << "the tweens themselves play on";
}

} // namespace
} // namespace lg::test
