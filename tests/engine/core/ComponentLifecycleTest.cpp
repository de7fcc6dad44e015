/*
 * Checks when and in what order a component's hooks run. HookRecorder components write entries
 * such as a.awake to a shared journal, and the tests compare that journal after creating nodes,
 * switching them and stepping frames. Awake and enable come at once on an active node, each frame
 * runs the waiting starts before the updates, and the updates follow the tree. Whatever is added
 * or enabled while a frame runs waits for the next frame to start. Clearing the journal between
 * steps keeps setup entries out of the comparison.
 */
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/core/HookRecorder.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

using ComponentLifecycle = RecorderTest;

TEST_F(ComponentLifecycle, AwakeAtOnceThenStartOnceBeforeTheFirstUpdate) {
    Node& node = world().createNode("node");
    record(node, "a");
    EXPECT_EQ(journal, (Journal{"a.awake", "a.enable"}));
    step(2);
    EXPECT_EQ(journal, (Journal{"a.awake", "a.enable", "a.start", "a.update", "a.update"}));
}

TEST_F(ComponentLifecycle, StartsRunBeforeAnyUpdateOfTheFrame) {
    Node& first = world().createNode("first");
    record(first, "old");
    step();
    // This recorder sits later in the tree than old, yet its start must come before old's update:
    // starts are a pass of their own.
    record(world().createNode("second"), "new");
    journal.clear();
    step();
    EXPECT_EQ(journal, (Journal{"new.start", "old.update", "new.update"}));
}

TEST_F(ComponentLifecycle, AComponentAddedDuringAFrameStartsInTheNextOne) {
    Node& node = world().createNode("node");
    HookRecorder& adder = record(node, "adder");
    adder.onUpdate = [this](HookRecorder& self) {
        // The findChild check keeps this to one child; without it each frame would add another.
        if (!self.node().findChild("made")) record(self.node().createChild("made"), "made");
    };
    step(); // adder starts and updates, adding "made"
    EXPECT_EQ(journal, (Journal{"adder.awake", "adder.enable", "adder.start", "adder.update", "made.awake",
                                "made.enable"}));
    journal.clear();
    step();
    EXPECT_EQ(journal, (Journal{"made.start", "adder.update", "made.update"}));
}

TEST_F(ComponentLifecycle, AComponentAddedInAStartStartsInTheNextFrame) {
    Node& node = world().createNode("node");
    HookRecorder& first = record(node, "first");
    // Added while starts are running, late must not join that same pass, or a start that adds
    // components could go on without end.
    first.onStart = [this](HookRecorder& self) { record(self.node(), "late"); };
    step();
    EXPECT_EQ(only(journal, "start"), Journal{"first.start"});
    step();
    EXPECT_EQ(only(journal, "start"), (Journal{"first.start", "late.start"}));
}

TEST_F(ComponentLifecycle, ADisabledComponentWakesButStartsOnlyOnceEnabled) {
    Node& node = world().createNode("node");
    HookRecorder& probe = record(node, "a");
    // Awake and enable have run by the time record returns, so switching off adds a disable entry;
    // the three steps then bring neither start nor update.
    probe.setEnabled(false);
    step(3);
    EXPECT_EQ(journal, (Journal{"a.awake", "a.enable", "a.disable"}));
    journal.clear();

    probe.setEnabled(true);
    step();
    probe.setEnabled(false);
    step();
    probe.setEnabled(true);
    step();
    // Three steps, but updates only in the first and last, where the component is enabled; start
    // does not return when it is enabled again.
    EXPECT_EQ(journal, (Journal{"a.enable", "a.start", "a.update", "a.disable", "a.enable", "a.update"}));
}

TEST_F(ComponentLifecycle, EnabledDuringAFrameStartsInTheNextOne) {
    Node& node = world().createNode("node");
    HookRecorder& sleeper = record(node, "sleeper");
    sleeper.setEnabled(false);
    HookRecorder& waker = record(world().createNode("waker"), "waker");
    // The starts of this frame are over when updates run, so sleeper has to wait even though it is
    // enabled now.
    waker.onUpdate = [&sleeper](HookRecorder&) { sleeper.setEnabled(true); };
    step();
    EXPECT_EQ(only(journal, "start"), Journal{"waker.start"});
    step();
    EXPECT_EQ(only(journal, "start"), (Journal{"waker.start", "sleeper.start"}));
}

TEST_F(ComponentLifecycle, OnAnInactiveNodeNothingRunsUntilItIsActivated) {
    Node& parent = world().createNode("parent");
    parent.setActive(false);
    // The child is active itself, but its inactive parent holds back even awake.
    record(parent.createChild("child"), "a");
    step(2);
    EXPECT_TRUE(journal.empty());

    parent.setActive(true);
    EXPECT_EQ(journal, (Journal{"a.awake", "a.enable"}));
    step();
    EXPECT_EQ(journal, (Journal{"a.awake", "a.enable", "a.start", "a.update"}));
}

TEST_F(ComponentLifecycle, OnDisableWhenTheComponentOrAnyParentTurnsOff) {
    Node& parent = world().createNode("parent");
    Node& child = parent.createChild("child");
    HookRecorder& probe = record(child, "a");
    step();
    journal.clear();

    parent.setActive(false);
    child.setActive(false); // already out of the tree: nothing more to tell
    probe.setEnabled(false);
    EXPECT_EQ(journal, Journal{"a.disable"});
    step();
    EXPECT_EQ(journal, Journal{"a.disable"}); // no updates while off

    child.setActive(true);
    parent.setActive(true);
    EXPECT_EQ(journal, Journal{"a.disable"}); // the component itself is still disabled
    probe.setEnabled(true);
    step();
    EXPECT_EQ(journal, (Journal{"a.disable", "a.enable", "a.update"}));
}

TEST_F(ComponentLifecycle, StartWaitsForTheFirstFrameItIsBothEnabledAndActive) {
    Node& node = world().createNode("node");
    HookRecorder& probe = record(node, "a");
    node.setActive(false);
    step();
    // Each switch is off in turn: first the node, then the component. Neither one alone may let
    // the start through.
    probe.setEnabled(false);
    node.setActive(true);
    step();
    EXPECT_TRUE(only(journal, "start").empty());
    probe.setEnabled(true);
    step(2);
    EXPECT_EQ(only(journal, "start"), Journal{"a.start"});
    EXPECT_EQ(only(journal, "update").size(), 2u);
}

TEST_F(ComponentLifecycle, UpdatesRunInTreeOrderSceneBeforeSurvivors) {
    Node& survivor = world().createNode("survivor");
    // Created first but expected last, because surviving nodes are walked after the scene's own.
    survivor.markSurvivesSceneLoad();
    record(survivor, "survivor");
    Node& a = world().createNode("a");
    record(a, "a1");
    record(a, "a2");
    Node& child = a.createChild("child");
    // Recorded before child, yet expected after it: the place in the tree decides, not the order
    // of adding.
    record(child.createChild("grandchild"), "grandchild");
    record(child, "child");
    record(world().createNode("b"), "b");
    step();
    journal.clear();
    step();
    EXPECT_EQ(journal, (Journal{"a1.update", "a2.update", "child.update", "grandchild.update", "b.update",
                                "survivor.update"}));
}

TEST_F(ComponentLifecycle, NodesActivatedDuringTheWalkAreUpdatedFromTheNextFrame) {
    Node& sleeper = world().createNode("sleeper");
    record(sleeper, "sleeper");
    // This step uses up sleeper's start, so that later entries show only its enable and updates.
    step();
    sleeper.setActive(false);
    HookRecorder& waker = record(world().createNode("waker"), "waker");
    step();
    waker.onUpdate = [&sleeper](HookRecorder&) { sleeper.setActive(true); };
    journal.clear();
    step();
    // sleeper was started before; it sits earlier in the tree, and the walk has passed it.
    EXPECT_EQ(journal, (Journal{"waker.update", "sleeper.enable"}));
    step();
    EXPECT_EQ(only(journal, "update"), (Journal{"waker.update", "sleeper.update", "waker.update"}));
}

} // namespace
} // namespace lg::test
