/*
 * Covers the node tree: searching it by name, path or test, the active state, the transform chain,
 * moving nodes between parents, tags, handles and full walks. Each test builds a small tree in a
 * new world and mostly asks for results at once, without a step. World-wide searches follow tree
 * order, current scene first and survivors last, and pass over inactive branches, whereas child
 * and path lookups and the full walk do not. Transform results are worked out by hand from the
 * parent's position, turn and scale.
 */
#include "engine/core/Node.h"

#include "engine/core/World.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/core/HookRecorder.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

// Compares each axis on its own with a small tolerance, since the values come out of float
// rotations and are rarely exact.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// --- find by name -----------------------------------------------------------------------

TEST(NodeFind, GoesDepthFirstInChildOrder) {
    EngineFixture fx;
    Node& a = fx.world().createNode("A");
    // The match four levels down wins over the shallower one under A2 and over the root of the
    // same name, because the whole first branch is searched before its siblings.
    Node& deep = a.createChild("A1").createChild("A11").createChild("target");
    a.createChild("A2").createChild("target");
    fx.world().createNode("target");
    EXPECT_EQ(fx.world().find("target"), &deep);
    EXPECT_EQ(fx.world().find("A11"), deep.parent());
    EXPECT_EQ(fx.world().find("nobody"), nullptr);
}

TEST(NodeFind, PassesOverInactiveNodesAndEverythingBelowThem) {
    EngineFixture fx;
    Node& off = fx.world().createNode("off");
    off.setActive(false);
    Node& hidden = off.createChild("target");
    off.createChild("child");
    Node& later = fx.world().createNode("later").createChild("target");

    EXPECT_EQ(fx.world().find("off"), nullptr);
    EXPECT_EQ(fx.world().find("child"), nullptr); // active itself, but below an inactive node
    EXPECT_EQ(fx.world().find("target"), &later);

    // Once the branch is active again its target wins, as its root was created before the other
    // one.
    off.setActive(true);
    EXPECT_EQ(fx.world().find("target"), &hidden);
}

TEST(NodeFind, SearchesTheCurrentSceneBeforeTheSurvivors) {
    EngineFixture fx;
    Node& survivor = fx.world().createNode("shared");
    survivor.markSurvivesSceneLoad();
    survivor.createChild("onlyThere");
    // Created after the survivor of the same name and still found first: the scene is searched
    // before the survivors whatever the creation order.
    Node& inScene = fx.world().createNode("shared");

    EXPECT_EQ(fx.world().find("shared"), &inScene);
    EXPECT_EQ(fx.world().find("onlyThere"), survivor.child(0));
}

TEST(NodeFind, ADestroyedNodeIsNotFoundFromTheCallOn) {
    EngineFixture fx;
    Node& going = fx.world().createNode("going");
    going.createChild("below");
    // No step follows, so the lookups below must fail from the call itself, not from the later
    // removal.
    going.destroy();
    EXPECT_EQ(fx.world().find("going"), nullptr);
    EXPECT_EQ(fx.world().find("below"), nullptr);
}

TEST(NodeFind, FindFirstAsksTheTestInTheSameOrderAndStopsAtTheFirstYes) {
    EngineFixture fx;
    Node& off = fx.world().createNode("off");
    off.setActive(false);
    off.createChild("piece").setTag("piece");
    Node& first = fx.world().createNode("tray").createChild("first");
    first.setTag("piece");
    fx.world().createNode("second").setTag("piece");

    // Counting the calls shows that the inactive root is not even asked about, and that the search
    // ends before it gets to "second".
    int asked = 0;
    Node* found = fx.world().findFirst([&](const Node& node) {
        ++asked;
        return node.tag() == "piece";
    });
    EXPECT_EQ(found, &first);
    EXPECT_EQ(asked, 2); // "tray", then "first"; nothing below the inactive node
    EXPECT_EQ(fx.world().findFirst([](const Node& node) { return node.tag() == "none"; }), nullptr);
}

TEST(NodeFind, ChildAndPathLookupsSeeInactiveNodes) {
    EngineFixture fx;
    Node& tray = fx.world().createNode("Tray");
    Node& shelf = tray.createChild("shelf");
    shelf.setActive(false);
    Node& cup = shelf.createChild("cup");

    EXPECT_EQ(tray.findChild("shelf"), &shelf);
    EXPECT_EQ(tray.findChild("cup"), nullptr); // direct children only
    EXPECT_EQ(tray.findPath("shelf/cup"), &cup);
    EXPECT_EQ(tray.findPath("shelf/plate"), nullptr);
    // An empty path names no node; it does not stand for the node it is asked on.
    EXPECT_EQ(tray.findPath(""), nullptr);
}

// --- active in hierarchy ----------------------------------------------------------------

TEST(NodeActive, ActiveInTheTreeOnlyWhenItAndEveryParentAre) {
    struct Case {
        bool grandparent, parent, self, expected;
    };
    const Case cases[] = {
        {true, true, true, true},   {true, true, false, false},   {true, false, true, false},
        {false, true, true, false}, {false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grandparent << c.parent << c.self);
        // A new world for each case keeps the flags of one row from leaking into the next.
        EngineFixture fx;
        Node& grandparent = fx.world().createNode("g");
        Node& parent = grandparent.createChild("p");
        Node& self = parent.createChild("s");
        grandparent.setActive(c.grandparent);
        parent.setActive(c.parent);
        self.setActive(c.self);
        EXPECT_EQ(self.activeInHierarchy(), c.expected);
        // The node's own flag reads back as set, whatever its parents do.
        EXPECT_EQ(self.activeSelf(), c.self);
    }
}

// --- transform --------------------------------------------------------------------------

TEST(NodeTransform, WorldIsTheParentsWorldTimesTheLocal) {
    EngineFixture fx;
    Node& parent = fx.world().createNode("parent");
    parent.setLocalPosition({2, 1, 1});
    parent.setLocalRotation({0, 0, 90});
    parent.setLocalScale({2, 2, 1});
    Node& child = parent.createChild("child");
    child.setLocalPosition({1, 0, 0.5f});
    child.setLocalRotation({0, 0, 30});
    child.setLocalScale({0.5f, 3, 1});

    // Scaling gives (2, 0), the quarter turn (0, 2), and adding the parent's (2, 1) gives (2, 3);
    // z is simply 1 + 0.5.
    expectNear(child.position(), {2, 3, 1.5f}); // (1, 0) scaled by 2 and turned 90 degrees
    // Angles add up, 90 + 30, and scales multiply axis by axis: 2 * 0.5 = 1 and 2 * 3 = 6.
    EXPECT_NEAR(child.rotationZ(), 120, 1e-4);
    EXPECT_NEAR(child.lossyScale().x, 1, 1e-5);
    EXPECT_NEAR(child.lossyScale().y, 6, 1e-5);

    Node& grandchild = child.createChild("grandchild");
    grandchild.setLocalPosition({0, 1, 0});
    // The grandchild's position must agree with its local point sent through the child's world
    // matrix, so the two ways of computing a placement cannot drift apart.
    Vec2 viaMatrix = child.worldMatrix().apply({0, 1});
    EXPECT_NEAR(grandchild.position().x, viaMatrix.x, 1e-4);
    EXPECT_NEAR(grandchild.position().y, viaMatrix.y, 1e-4);
}

TEST(NodeTransform, SettingTheWorldPlacementSolvesTheLocalOne) {
    EngineFixture fx;
    Node& parent = fx.world().createNode("parent");
    parent.setLocalPosition({1, 1, 0});
    parent.setLocalRotation({0, 0, 90});
    parent.setLocalScale({2, 2, 1});
    Node& child = parent.createChild("child");

    child.setPosition({3, 4, 0});
    // The steps are undone in reverse: (3, 4) - (1, 1) = (2, 3), turned back by 90 degrees is (3,
    // -2), and halved is (1.5, -1).
    expectNear(child.localPosition(), {1.5f, -1, 0});
    expectNear(child.position(), {3, 4, 0});
    child.setRotationZ(100);
    // The world angle less the parent's: 100 - 90 = 10.
    EXPECT_NEAR(child.localRotation().z, 10, 1e-4);
}

// One old and one new parent placement. Each scale is used for both x and y, so turning the child
// below it adds no skew, and a position, an angle and two scales can describe the result in full.
struct ReparentCase {
    const char* what;
    Vec3 oldParentPosition;
    float oldParentRotation;
    float oldParentScale;
    Vec3 newParentPosition;
    float newParentRotation;
    float newParentScale;
};

TEST(NodeTransform, ReparentingKeepsTheWorldPlacement) {
    const ReparentCase cases[] = {
        {"between plain roots", {0, 0, 0}, 0, 1, {1, 1, 0}, 0, 1},
        {"into a turned, scaled parent", {0, 0, 0}, 0, 1, {1, 1, 0}, 90, 2},
        {"out of a turned parent into another", {-2, 3, 0}, 45, 0.5f, {4, -1, 2}, -30, 1.5f},
    };
    for (const ReparentCase& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture fx;
        Node& oldParent = fx.world().createNode("old");
        oldParent.setLocalPosition(c.oldParentPosition);
        oldParent.setLocalRotation({0, 0, c.oldParentRotation});
        oldParent.setLocalScale({c.oldParentScale, c.oldParentScale, 1});
        Node& newParent = fx.world().createNode("new");
        newParent.setLocalPosition(c.newParentPosition);
        newParent.setLocalRotation({0, 0, c.newParentRotation});
        newParent.setLocalScale({c.newParentScale, c.newParentScale, 1});
        Node& node = oldParent.createChild("node");
        node.setLocalPosition({3, 4, 1});
        node.setLocalRotation({0, 0, 10});
        node.setLocalScale({1.5f, 0.5f, 1});

        // Read before the move, as these are the values it has to preserve. In the second case the
        // world position (3, 4) has to become local (1.5, -1), the angle 10 - 90 = -80 and the
        // scale (0.75, 0.25).
        Vec3 position = node.position();
        float rotation = node.rotationZ();
        Vec2 scale = node.lossyScale();
        node.setParent(&newParent);

        EXPECT_EQ(node.parent(), &newParent);
        expectNear(node.position(), position);
        EXPECT_NEAR(node.rotationZ(), rotation, 1e-3);
        EXPECT_NEAR(node.lossyScale().x, scale.x, 1e-5);
        EXPECT_NEAR(node.lossyScale().y, scale.y, 1e-5);
        EXPECT_EQ(oldParent.childCount(), 0u);
    }
}

TEST(NodeTransform, ReparentingWithoutKeepingTheWorldKeepsTheLocal) {
    EngineFixture fx;
    Node& parent = fx.world().createNode("parent");
    parent.setLocalPosition({5, 0, 0});
    Node& node = fx.world().createNode("node");
    node.setLocalPosition({1, 2, 0});
    // With false the local values stay and the node jumps in the world, here from (1, 2) to (5 +
    // 1, 2).
    node.setParent(&parent, false);
    expectNear(node.localPosition(), {1, 2, 0});
    expectNear(node.position(), {6, 2, 0});
}

TEST(NodeHierarchy, AReparentedNodeBecomesTheLastChild) {
    EngineFixture fx;
    Node& parent = fx.world().createNode("parent");
    parent.createChild("first");
    parent.createChild("second");
    Node& moved = fx.world().createNode("moved");
    moved.setParent(&parent);
    EXPECT_EQ(parent.childCount(), 3u);
    EXPECT_EQ(parent.child(2), &moved);
    EXPECT_EQ(moved.siblingIndex(), 2u);
    // Being a root and being a child exclude each other: the moved node has left the root list,
    // and only the parent remains there.
    EXPECT_EQ(fx.world().sceneRoots().size(), 1u);

    // A null parent makes the node a scene root again, placed at the end of the list.
    moved.setParent(nullptr);
    EXPECT_EQ(moved.parent(), nullptr);
    EXPECT_EQ(fx.world().sceneRoots().back().get(), &moved);
    EXPECT_EQ(parent.childCount(), 2u);
}

TEST(NodeHierarchy, MovingANodeBelowItselfIsRefused) {
    EngineFixture fx;
    Node& root = fx.world().createNode("root");
    Node& child = root.createChild("child");
    // Either move would make a loop cut off from the roots. Both are refused with an error line,
    // and the tree stays as it was.
    root.setParent(&child);
    root.setParent(&root);
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(child.parent(), &root);
    EXPECT_TRUE(fx.logged(LogLevel::Error, "cannot move node \"root\" below itself"));
}

TEST(NodeHierarchy, MovingIntoOrOutOfAnInactiveParentDisablesAndWakes) {
    Journal journal; // outlives the world, whose teardown still calls onDestroy()
    EngineFixture fx;
    Node& off = fx.world().createNode("off");
    off.setActive(false);
    Node& on = fx.world().createNode("on");
    Node& sleeper = off.createChild("sleeper");
    sleeper.addComponent<HookRecorder>(journal, "sleeper");
    Node& walker = on.createChild("walker");
    walker.addComponent<HookRecorder>(journal, "walker");
    // Drops the walker's awake and enable entries. The sleeper has none yet, as awake() waits
    // until its node is first active in the tree.
    journal.clear();

    walker.setParent(&off);
    sleeper.setParent(&on);
    // No start entry appears, since start() belongs to a step and none has run.
    EXPECT_EQ(journal, (Journal{"walker.disable", "sleeper.awake", "sleeper.enable"}));
}

// --- tags and handles -------------------------------------------------------------------

TEST(NodeTag, DefaultsToUntaggedAndKeepsWhatIsSet) {
    EngineFixture fx;
    Node& node = fx.world().createNode("meat");
    EXPECT_EQ(node.tag(), "Untagged");
    node.setTag("piece");
    EXPECT_EQ(node.tag(), "piece");
}

TEST(NodeHandle, ResolvesWhileTheNodeLivesAndEmptiesFromItsDestroyCall) {
    EngineFixture fx;
    Node& node = fx.world().createNode("node");
    Node& child = node.createChild("child");
    // A handle can be kept past the node's death, unlike the references above, which must not be
    // used after the step below.
    NodeHandle handle(&node);
    NodeHandle childHandle(&child);
    NodeHandle empty;

    EXPECT_EQ(handle.get(), &node);
    EXPECT_EQ(handle->name(), "node");
    EXPECT_FALSE(empty);
    EXPECT_EQ(handle, NodeHandle(&node));
    EXPECT_FALSE(handle == childHandle);

    node.destroy();
    // Empty already, although the node is only removed in the next step; the handle's id can still
    // be read after that, and finds nothing.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childHandle); // going with its parent
    fx.step();
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(fx.world().findById(handle.id()), nullptr);
}

TEST(NodeWalk, ForEachNodeVisitsEveryNodeInTreeOrderSurvivorsLast) {
    EngineFixture fx;
    Node& keeper = fx.world().createNode("keeper");
    keeper.markSurvivesSceneLoad();
    Node& a = fx.world().createNode("a");
    // Unlike a search, the walk does visit an inactive node.
    a.createChild("a1").setActive(false);
    a.createChild("a2");
    fx.world().createNode("b");
    std::vector<std::string> seen;
    fx.world().forEachNode([&](Node& n) {
        seen.push_back(n.name());
        if (n.name() == "a2") n.createChild("new"); // edits as it goes are safe
    });
    // The keeper comes last although it was created first, and the child added during the walk is
    // not visited in that same walk.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a1", "a2", "b", "keeper"}));
}

} // namespace
} // namespace lg::test
