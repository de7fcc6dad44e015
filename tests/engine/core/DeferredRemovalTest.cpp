/*
 * Checks that components can be removed and nodes destroyed while the world is in the middle of a
 * frame. remove and destroy only mark their target: it gets no further updates, but the object,
 * its place under its parent and its destroy entry wait until the end of the frame. The tests hang
 * actions on HookRecorder hooks or call directly, step the world and compare the journal. The
 * position of the acting node in the tree matters, as nodes before it have already updated and
 * nodes after it have not.
 */
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/core/HookRecorder.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

class DeferredRemoval : public RecorderTest {
  protected:
    // A started recorder on a new root, journal cleared.
    HookRecorder& running(const std::string& name) {
        // The step below takes the start out of the way, so later journals show only what the test
        // causes. It runs the whole world, so recorders made earlier start as well.
        HookRecorder& r = record(world().createNode(name), name);
        step();
        journal.clear();
        return r;
    }
};

TEST_F(DeferredRemoval, ARemovedComponentHearsNothingMoreAndGoesAtTheEndOfTheFrame) {
    HookRecorder& killer = running("killer");
    Node& victimNode = world().createNode("victim");
    HookRecorder& victim = record(victimNode, "victim");
    step();
    journal.clear();
    // killer's root was made first, so victim's update is still to come in this frame when it is
    // removed.
    killer.onUpdate = [&victim](HookRecorder&) { victim.remove(); };

    step();
    // The walk had collected victim's update; from the removal on it gets no events.
    EXPECT_EQ(journal, (Journal{"killer.update", "victim.destroy"}));
    EXPECT_EQ(victimNode.get<HookRecorder>(), nullptr);
    EXPECT_TRUE(victimNode.components().empty());
}

TEST_F(DeferredRemoval, ARemovedComponentStaysReachableUntilTheEndOfTheFrame) {
    Node& node = world().createNode("node");
    HookRecorder& probe = record(node, "a");
    probe.remove();
    EXPECT_TRUE(probe.removed());
    EXPECT_FALSE(probe.live());
    EXPECT_FALSE(probe.isActiveAndEnabled());
    EXPECT_EQ(node.get<HookRecorder>(), nullptr); // lookups skip it at once
    EXPECT_EQ(probe.node().name(), "node");       // the object itself is still there
    step();
    // The component was removed before its first frame, so there is no start; destroy also comes
    // without a disable before it.
    EXPECT_EQ(journal, (Journal{"a.awake", "a.enable", "a.destroy"}));
}

TEST_F(DeferredRemoval, ADestroyedNodeLeavesItsParentAtTheEndOfTheFrame) {
    Node& parent = world().createNode("parent");
    Node& doomed = parent.createChild("doomed");
    record(doomed, "doomed");
    record(doomed.createChild("below"), "below");
    parent.createChild("sibling");
    // The step inside running starts doomed and below too, before the journal is cleared.
    HookRecorder& killer = running("killer");
    NodeHandle target(&doomed);
    killer.onUpdate = [&](HookRecorder&) {
        // In the second step doomed is gone and its reference dangles; the handle is empty by then
        // and stops the hook before it touches it.
        if (!target) return;
        doomed.destroy();
        // The child count changes at the end of the frame, not at the call.
        EXPECT_EQ(parent.childCount(), 2u);
        EXPECT_TRUE(doomed.destroyPending());
        EXPECT_TRUE(doomed.child(0)->destroyPending());
    };
    // doomed and below come before killer in the tree: their updates had run already.
    step();
    EXPECT_EQ(journal,
              (Journal{"doomed.update", "below.update", "killer.update", "doomed.destroy", "below.destroy"}));
    EXPECT_EQ(parent.childCount(), 1u);
    EXPECT_EQ(parent.child(0)->name(), "sibling");
    journal.clear();
    step();
    EXPECT_EQ(journal, Journal{"killer.update"});
}

TEST_F(DeferredRemoval, ANodeDestroyedEarlyInTheWalkGetsNoUpdateLater) {
    HookRecorder& killer = running("killer");
    Node& doomed = world().createNode("doomed");
    record(doomed, "doomed");
    step();
    journal.clear();
    killer.onUpdate = [&doomed](HookRecorder&) { doomed.destroy(); };
    step();
    EXPECT_EQ(journal, (Journal{"killer.update", "doomed.destroy"}));
    EXPECT_EQ(world().sceneRoots().size(), 1u);
}

TEST_F(DeferredRemoval, DestroyingTwiceOrAChildOfADestroyedNodeIsHarmless) {
    Node& parent = world().createNode("parent");
    Node& child = parent.createChild("child");
    record(child, "child");
    // child is marked directly and then again through its parent, but it must hear destroy just
    // once.
    child.destroy();
    parent.destroy();
    parent.destroy();
    step();
    EXPECT_EQ(only(journal, "destroy"), Journal{"child.destroy"});
    EXPECT_TRUE(world().sceneRoots().empty());
}

TEST_F(DeferredRemoval, WhatOnDestroyRemovesGoesInTheSameFrame) {
    Node& first = world().createNode("first");
    Node& second = world().createNode("second");
    record(second, "second");
    HookRecorder& chain = record(first, "first");
    // The destruction of second is asked for while the end-of-frame removal is running, so that
    // removal has to go on until nothing new is marked.
    chain.onDestroyAction = [&second](HookRecorder&) { second.destroy(); };
    first.destroy();
    step();
    EXPECT_EQ(only(journal, "destroy"), (Journal{"first.destroy", "second.destroy"}));
    EXPECT_TRUE(world().sceneRoots().empty());
}

TEST_F(DeferredRemoval, TreeEditsDuringTheUpdateWalkAreSafe) {
    // Every edit the walk can meet: new roots and children (which reallocate child lists),
    // destroying nodes behind and ahead, adding and removing components, re-parenting.
    Node& behind = world().createNode("behind");
    record(behind, "behind");
    HookRecorder& editor = record(world().createNode("editor"), "editor");
    Node& ahead = world().createNode("ahead");
    record(ahead, "ahead");
    Node& moved = world().createNode("moved");
    record(moved, "moved");
    Node& host = world().createNode("host");
    HookRecorder& extra = record(host, "extra");
    record(world().createNode("last"), "last");
    step();
    journal.clear();

    editor.onUpdate = [&](HookRecorder& self) {
        // The edits run once: the kids they add make this return early in the next frame, when
        // behind, ahead and extra are gone.
        if (self.node().childCount() > 0) return;
        behind.destroy();
        ahead.destroy();
        for (int i = 0; i < 20; ++i)
            record(self.node().createChild("kid" + std::to_string(i)), "kid");
        record(world().createNode("fresh"), "fresh");
        moved.setParent(&self.node());
        extra.remove();
        record(host, "added");
    };
    step();
    // moved now hangs below editor, yet updates once; ahead and extra were marked in time to be
    // skipped, and the kids, fresh and added have not started.
    EXPECT_EQ(only(journal, "update"),
              (Journal{"behind.update", "editor.update", "moved.update", "last.update"}));
    // extra's removal was asked for after both nodes were destroyed, yet it is expected first.
    EXPECT_EQ(only(journal, "destroy"), (Journal{"extra.destroy", "behind.destroy", "ahead.destroy"}));
    ASSERT_NE(world().find("fresh"), nullptr);
    EXPECT_EQ(world().find("editor")->childCount(), 21u);
    EXPECT_EQ(world().find("editor")->child(20), &moved);

    journal.clear();
    step();
    EXPECT_EQ(only(journal, "start").size(), 22u); // the 20 kids, fresh and added
    // editor, the 20 kids, moved, fresh, added and last: 1 + 20 + 1 + 1 + 1 + 1 = 25.
    EXPECT_EQ(only(journal, "update").size(), 25u);
}

TEST_F(DeferredRemoval, TreeEditsFromPointerHandlersAreSafe) {
    Node& tool = world().createNode("tool");
    tool.addComponent<BoxCollider>().size = {2, 2};
    HookRecorder& handler = record(tool, "tool");
    Node& other = world().createNode("other");
    record(other, "other");
    step();
    journal.clear();

    handler.onDown = [&](HookRecorder& self) {
        record(self.node(), "joined"); // added to the target while its components hear the event
        other.destroy();
        world().createNode("spawned");
    };
    handler.onDrag = [&](HookRecorder& self) { self.node().createChild("trail"); };
    handler.onUp = [&](HookRecorder& self) { self.node().destroy(); };

    pointer(true, {0, 0});
    // The first frame brings down, the second brings drag.
    step(2);
    pointer(false, {0, 0});
    step();

    // joined was added while down was being delivered and must not hear that event; the drag of
    // the next frame reaches it.
    EXPECT_EQ(only(journal, "down"), Journal{"tool.down"});
    EXPECT_EQ(only(journal, "drag"), (Journal{"tool.drag", "joined.drag"}));
    // tool.up destroys the node: from then on its other components hear nothing.
    EXPECT_EQ(only(journal, "up"), Journal{"tool.up"});
    EXPECT_EQ(world().find("tool"), nullptr);
    EXPECT_EQ(world().find("other"), nullptr);
    EXPECT_NE(world().find("spawned"), nullptr);
}

} // namespace
} // namespace lg::test
