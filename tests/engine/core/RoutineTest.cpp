/*
 * Checks how coroutine routines and delayed calls of a component run on the world's frame clock,
 * and that they end with their owner. Tests build a Sequencer or Host on a node, start one of its
 * routines, step the world by frames and compare the frame numbers or words left in a Trace or
 * vector. A plain step is a sixtieth of a second, so a wait of 0.2 s is 12 frames. Results are
 * kept outside the component because many tests destroy it and then look at what it did.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"
#include "tests/engine/EngineFixture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lg::test {
namespace {

// Sets a flag when destroyed: shows that a routine's frame (and its locals) went away.
struct Tracked {
    // A reference, so the flag must outlive the coroutine frame that holds this object.
    bool& gone;
    ~Tracked() { gone = true; }
};

// What a Sequencer did, kept outside it so it can be read after the component is gone.
struct Trace {
    std::vector<std::uint64_t> stepFrames; // frame numbers at which each step ran
    std::vector<std::string> log;
    bool localsGone = false;
};

// Timed sequences and delayed calls written as a game script writes them: member functions.
class Sequencer : public Component {
  public:
    explicit Sequencer(Trace& trace) : trace_(trace) {}

    double waitSeconds = 0.2;
    int repeats = 1;

    std::uint64_t frame() const { return world().frameCount(); }

    // Notes the frame at the start and after each wait, so n repeats leave n + 1 entries and
    // neighbouring differences are the waits in frames.
    Routine waits() {
        trace_.stepFrames.push_back(frame());
        for (int i = 0; i < repeats; ++i) {
            co_await wait(waitSeconds);
            trace_.stepFrames.push_back(frame());
        }
    }

    Routine guarded() {
        // This local lives in the coroutine frame, so its destructor runs when the routine
        // finishes or when its suspended frame is freed. The entry "after" tells the two apart.
        Tracked tracked{trace_.localsGone};
        trace_.log.push_back("before");
        co_await wait(0.5);
        trace_.log.push_back("after");
    }

    // The name is taken by value so that it is copied into the coroutine frame. A reference to the
    // caller's temporary string would dangle after the first wait.
    Routine named(std::string name, double seconds) {
        co_await wait(seconds);
        trace_.log.push_back(name);
    }

    Routine destroysItsNode() {
        trace_.log.push_back("destroying");
        // Destroys the owner while its own routine is still running. The code up to the next await
        // still executes, so the component must stay alive that long.
        node().destroy();
        co_await wait(0);
        trace_.log.push_back("resumed");
    }

    Routine stopsItself() {
        trace_.log.push_back("stopping");
        stopAllRoutines();
        co_await wait(0);
        trace_.log.push_back("resumed");
    }

    void ring() { trace_.log.push_back("ring@" + std::to_string(frame())); }
    void chime() { trace_.log.push_back("chime@" + std::to_string(frame())); }

  private:
    Trace& trace_;
};

// A base class of its own, so that it can be listed before EngineTest. Bases are destroyed in
// reverse order, so the world goes first and the trace is still there when routine frames are
// freed. A member of Routines would be destroyed too early.
struct TraceHolder {
    Trace trace;
};

// The trace outlives the world, whose teardown may free routine frames.
class Routines : public TraceHolder, public EngineTest {
  protected:
    Sequencer& sequencer() { return world().createNode("seq").addComponent<Sequencer>(trace); }
};

TEST_F(Routines, RunSynchronouslyUpToTheFirstAwait) {
    Sequencer& s = sequencer();
    // The body runs inside startRoutine() up to its first wait, so "before" is there without a
    // single step.
    s.startRoutine(s.guarded());
    EXPECT_EQ(trace.log, std::vector<std::string>{"before"});
    EXPECT_EQ(s.runningRoutines(), 1u);
}

TEST_F(Routines, ResumeInTheFirstFrameWhoseTimeReachesTheWait) {
    struct Case {
        double seconds;
        std::uint64_t frames;
    };
    // The frame count is the wait times 60, rounded up: 0.21 s is 12.6 frames and so takes 13,
    // while 2.35 s is exactly 141. A wait of 0 still takes one frame.
    const Case cases[] = {
        {0.2, 12}, {0.5, 30}, {1.0, 60}, {1.0 / 60, 1}, {0, 1}, {0.21, 13}, {0.1, 6}, {2.35, 141},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Trace local;
        EngineFixture other;
        other.step(7); // start mid-run, not at time zero
        auto& s = other.world().createNode("seq").addComponent<Sequencer>(local);
        s.waitSeconds = c.seconds;
        s.startRoutine(s.waits());
        // Stops one frame short, to show that the routine is not early. The single step after it
        // must then resume it.
        other.step(static_cast<int>(c.frames) - 1);
        EXPECT_EQ(local.stepFrames.size(), 1u) << "resumed too early";
        other.step();
        ASSERT_EQ(local.stepFrames.size(), 2u);
        EXPECT_EQ(local.stepFrames[1] - local.stepFrames[0], c.frames);
    }
}

TEST_F(Routines, TwelveFramesCompleteEveryFifthOfASecondOverALongRun) {
    // Twenty minutes of 0.2 s waits back to back: each one takes exactly twelve frames.
    Sequencer& s = sequencer();
    // 6000 waits of 12 frames are 72000 frames, or 1200 s. Rounding errors that built up from wait
    // to wait would show here as one wait of 11 or 13 frames.
    s.repeats = 6000;
    s.startRoutine(s.waits());
    step(6000 * 12);
    ASSERT_EQ(trace.stepFrames.size(), 6001u);
    for (std::size_t i = 1; i < trace.stepFrames.size(); ++i)
        ASSERT_EQ(trace.stepFrames[i] - trace.stepFrames[i - 1], 12u) << "wait " << i;
    EXPECT_NEAR(world().time(), 1200.0, 1e-6);
}

TEST_F(Routines, AWaitStartedAfterAnHourStillTakesTwelveFrames) {
    // 216000 frames put the clock at 3600 s, where a double has less precision left for small
    // steps than near zero.
    step(60 * 60 * 60);
    EXPECT_NEAR(world().time(), 3600.0, 1e-6);
    Sequencer& s = sequencer();
    s.repeats = 50;
    s.startRoutine(s.waits());
    step(50 * 12);
    ASSERT_EQ(trace.stepFrames.size(), 51u);
    EXPECT_EQ(trace.stepFrames.back() - trace.stepFrames.front(), 600u);
}

TEST_F(Routines, ResumeWithUnevenFramesOnceTheirSumReachesTheWait) {
    Sequencer& s = sequencer();
    s.startRoutine(s.waits());
    // Each delta is below the cap of 0.1 s on a frame, so all of them count in full.
    for (double delta : {0.05, 0.08, 0.06})
        world().step(delta);
    EXPECT_EQ(trace.stepFrames.size(), 1u); // 0.19 s
    world().step(0.01);
    EXPECT_EQ(trace.stepFrames.size(), 2u);
}

// One way of ending a routine or a delayed call. The lambdas in the tables capture nothing, so
// they convert to this plain function pointer.
struct EndCase {
    const char* what;
    void (*end)(Sequencer&);
};

TEST(RoutineOwner, ARoutineNeverResumesOnceItsComponentGoesAndItsFrameIsFreed) {
    const EndCase cases[] = {
        {"component removed", [](Sequencer& s) { s.remove(); }},
        {"node destroyed", [](Sequencer& s) { s.node().destroy(); }},
        {"parent destroyed", [](Sequencer& s) { s.node().parent()->destroy(); }},
        {"routines stopped", [](Sequencer& s) { s.stopAllRoutines(); }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        Trace trace;
        EngineFixture fx;
        Node& parent = fx.world().createNode("parent");
        auto& s = parent.createChild("seq").addComponent<Sequencer>(trace);
        s.startRoutine(s.guarded());
        // Ten frames into a wait of 30, so the routine is suspended when its owner goes.
        fx.step(10);
        c.end(s);
        // Removal may take until the end of this frame to free things, so s must not be used from
        // here on.
        fx.step();
        EXPECT_TRUE(trace.localsGone);
        // Runs well past the moment the wait would have ended, to show that nothing resumes. The
        // pending count then shows that no entry stayed behind in the scheduler.
        fx.step(60);
        EXPECT_EQ(trace.log, std::vector<std::string>{"before"});
        EXPECT_EQ(fx.world().scheduler().pendingCount(), 0u);
    }
}

TEST_F(Routines, ADisabledComponentOrInactiveNodeKeepsItsRoutinesRunning) {
    Sequencer& s = sequencer();
    s.startRoutine(s.named("while disabled", 0.1));
    s.setEnabled(false);
    // Six frames are exactly the 0.1 s wait, so the first routine has to finish while the
    // component is still disabled.
    step(6);
    s.setEnabled(true);
    s.startRoutine(s.named("while inactive", 0.1));
    s.node().setActive(false);
    step(6);
    EXPECT_EQ(trace.log, (std::vector<std::string>{"while disabled", "while inactive"}));
}

TEST_F(Routines, ARoutineThatDestroysItsNodeNeverComesBack) {
    Sequencer& s = sequencer();
    s.startRoutine(s.destroysItsNode());
    EXPECT_EQ(trace.log, std::vector<std::string>{"destroying"});
    // The wait of 0 would be due in the next frame, so five frames give it ample chance to resume
    // wrongly.
    step(5);
    EXPECT_EQ(trace.log, std::vector<std::string>{"destroying"});
    EXPECT_TRUE(world().sceneRoots().empty());
    EXPECT_EQ(world().scheduler().pendingCount(), 0u);
}

TEST_F(Routines, ARoutineThatStopsItselfEndsAtItsNextAwait) {
    Sequencer& s = sequencer();
    s.startRoutine(s.stopsItself());
    step(5);
    EXPECT_EQ(trace.log, std::vector<std::string>{"stopping"});
    // Only the routines were stopped, not the component, so s can still be asked.
    EXPECT_EQ(s.runningRoutines(), 0u);
    EXPECT_EQ(world().scheduler().pendingCount(), 0u);
}

TEST_F(Routines, AGoingComponentDoesNotStartOne) {
    Sequencer& s = sequencer();
    s.remove();
    // s can still be used here, because a removed component is not freed before the world steps.
    // The routine must not even run to its first wait.
    s.startRoutine(s.guarded());
    EXPECT_TRUE(trace.log.empty());
    EXPECT_EQ(s.runningRoutines(), 0u);
}

TEST_F(Routines, DueTogetherTheyResumeInTheOrderTheyBecameDueThenWereMade) {
    Sequencer& s = sequencer();
    // Started first but due last: 0.1 s is frame 6, while the two waits of 0.05 s end together in
    // frame 3 and keep the order in which they were started.
    s.startRoutine(s.named("late", 0.1));
    s.startRoutine(s.named("first", 0.05));
    s.startRoutine(s.named("second", 0.05));
    step(10);
    EXPECT_EQ(trace.log, (std::vector<std::string>{"first", "second", "late"}));
}

TEST_F(Routines, AreMoveOnlyAndRunOnlyWhenStarted) {
    static_assert(!std::is_copy_constructible_v<Routine>);
    static_assert(std::is_move_constructible_v<Routine>);
    Sequencer& s = sequencer();
    // Calling the member function only makes the coroutine, suspended before its first statement.
    // The body waits for startRoutine().
    Routine made = s.guarded();
    EXPECT_TRUE(trace.log.empty()); // made, not started
    Routine moved = std::move(made);
    EXPECT_FALSE(made.valid()); // NOLINT(bugprone-use-after-move): checking the move
    s.startRoutine(std::move(moved));
    EXPECT_EQ(trace.log, std::vector<std::string>{"before"});
}

// --- delayed calls ------------------------------------------------------------------------

TEST_F(Routines, ADelayedCallRunsInTheFrameItsTimeIsReached) {
    step(3);
    Sequencer& s = sequencer();
    // Made after frame 3, so 0.5 s, or 30 frames, gives frame 33. The delay of 0 gives the next
    // frame, 4, and not a call on the spot.
    s.invoke(&Sequencer::ring, 0.5);
    s.invoke(&Sequencer::chime, 0);
    step(40);
    EXPECT_EQ(trace.log, (std::vector<std::string>{"chime@4", "ring@33"}));
}

TEST(DelayedCallOwner, ADelayedCallGoesWithItsComponentOrWhenCancelled) {
    const EndCase cases[] = {
        {"component removed", [](Sequencer& s) { s.remove(); }},
        {"node destroyed", [](Sequencer& s) { s.node().destroy(); }},
        {"cancelled", [](Sequencer& s) { s.cancelInvokes(); }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        Trace trace;
        EngineFixture fx;
        auto& s = fx.world().createNode("seq").addComponent<Sequencer>(trace);
        s.invoke(&Sequencer::ring, 0.2);
        // Five of the 12 frames have passed, so the call is still pending when it is taken away.
        fx.step(5);
        c.end(s);
        fx.step(30);
        EXPECT_TRUE(trace.log.empty());
        EXPECT_EQ(fx.world().scheduler().pendingCount(), 0u);
    }
}

TEST_F(Routines, CancellingCallsLeavesRoutinesAndTheOtherWayRound) {
    Sequencer& s = sequencer();
    s.invoke(&Sequencer::ring, 0.1);
    s.startRoutine(s.named("routine", 0.1));
    // Both are due in the same frame, so the routine's entry alone shows that the two kinds are
    // cancelled separately.
    s.cancelInvokes();
    step(6);
    EXPECT_EQ(trace.log, std::vector<std::string>{"routine"});

    trace.log.clear();
    s.invoke(&Sequencer::chime, 0.1);
    s.startRoutine(s.named("routine", 0.1));
    s.stopAllRoutines();
    step(6);
    // The first half ended at frame 6, and 0.1 s more is frame 12.
    EXPECT_EQ(trace.log, std::vector<std::string>{"chime@12"});
}

// --- frame time ---------------------------------------------------------------------------

TEST(FrameTime, DeltaIsTheFrameDurationCappedAtATenthOfASecond) {
    struct Case {
        double given;
        double played;
    };
    // Long frames are cut to 0.1 s and a negative duration counts as 0, so time never runs
    // backwards. The frame is counted in either case.
    const Case cases[] = {{1.0 / 60, 1.0 / 60}, {0.1, 0.1}, {0.5, 0.1}, {30, 0.1}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EngineFixture fx;
        fx.world().step(c.given);
        // The tolerance for deltaTime() leaves room for float rounding, while the one for time()
        // is too tight for it.
        EXPECT_NEAR(fx.world().deltaTime(), c.played, 1e-7);
        EXPECT_NEAR(fx.world().time(), c.played, 1e-12);
        EXPECT_EQ(fx.world().frameCount(), 1u);
    }
}

TEST_F(Routines, AStallPlaysAsATenthOfASecondForWaits) {
    Sequencer& s = sequencer();
    s.startRoutine(s.waits());
    // Each stall of 5 s plays as 0.1 s, so the wait of 0.2 s needs two of them and not one.
    world().step(5.0);
    EXPECT_EQ(trace.stepFrames.size(), 1u);
    world().step(5.0);
    EXPECT_EQ(trace.stepFrames.size(), 2u);
}

} // namespace
} // namespace lg::test

namespace lg::test {
namespace {

// Notes the frame in which its condition held.
class Host : public Component {
  public:
    // Takes pointers, so the flag and the vector must outlive the routine. The condition reads the
    // flag afresh at each test, which is how it sees a later change.
    Routine waitFor(const bool* flag, std::vector<std::uint64_t>* resumedAt) {
        co_await until([flag] { return *flag; });
        resumedAt->push_back(world().frameCount());
    }
};

// Sets `flag` in its update(), frame step 4, once `at` frames have run.
class SetsFlagInUpdate : public Component {
  public:
    SetsFlagInUpdate(bool& flag, std::uint64_t at) : flag_(flag), at_(at) {}
    void update() override {
        // True in one frame only, but the flag stays set after it.
        if (world().frameCount() == at_) flag_ = true;
    }

  private:
    bool& flag_;
    std::uint64_t at_;
};

TEST_F(Routines, UntilGoesOnAtOnceWhenItHoldsOrInTheFrameAfterTheUpdatesThatMadeItHold) {
    bool ready = false;
    std::vector<std::uint64_t> resumedAt;
    Node& node = world().createNode("host");
    Host& host = node.addComponent<Host>();
    node.addComponent<SetsFlagInUpdate>(ready, 9);
    const bool already = true;
    host.startRoutine(host.waitFor(&already, &resumedAt));
    // No frame has run yet, so the recorded number is 0: until() went straight on inside
    // startRoutine().
    EXPECT_EQ(resumedAt, std::vector<std::uint64_t>{0}) << "a condition that holds does not wait";
    host.startRoutine(host.waitFor(&ready, &resumedAt));
    // The flag is set during the updates of frame 9 and the condition is tested after them, so the
    // routine resumes in frame 9 and not in 10.
    step(20);
    EXPECT_EQ(resumedAt, (std::vector<std::uint64_t>{0, 9})) << "tested after the updates of each frame";
}

TEST_F(Routines, AHandleStopsItsOwnRoutineOnlyAndIsHarmlessAfterwards) {
    Sequencer& s = sequencer();
    RoutineHandle first = s.startRoutine(s.named("first", 0.5));
    RoutineHandle second = s.startRoutine(s.named("second", 0.5));
    EXPECT_TRUE(first.running());
    first.stop();
    EXPECT_FALSE(first.running());
    EXPECT_TRUE(second.running());
    // Past the 30 frames of the waits, so the second routine ends by itself and the stopped one
    // would have shown up.
    step(40);
    EXPECT_EQ(trace.log, std::vector<std::string>{"second"});
    EXPECT_FALSE(second.running()) << "an ended routine";
    // Stopping is harmless for a routine that has finished, for one stopped before and for a
    // handle that never had a routine.
    second.stop();
    first.stop();
    RoutineHandle none;
    none.stop();
    EXPECT_FALSE(none.running());
}

TEST_F(Routines, AHandleOfAGoneComponentIsEmpty) {
    Sequencer& s = sequencer();
    RoutineHandle handle = s.startRoutine(s.guarded());
    s.node().destroy();
    // Lets the destroyed node and its component go, so the handle outlives what it referred to. It
    // must then report nothing running, and stop() must do nothing.
    step();
    EXPECT_FALSE(handle.running());
    handle.stop();
    EXPECT_TRUE(trace.localsGone);
    EXPECT_EQ(trace.log, std::vector<std::string>{"before"});
}

} // namespace
} // namespace lg::test
