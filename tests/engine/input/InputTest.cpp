/*
 * Drives the input system one frame at a time and checks what it reports and which components hear
 * of it. A test sets a platform frame, a pointer position or scripted input, which takes effect at
 * the next step, and then reads the state or the journal. Recorder components append to that
 * journal, so one comparison checks the events, their order and the absence of others. The tests
 * cover frame state first, then dispatch to colliders, then things that follow the finger.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/input/PointerRecorder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lg::test {
namespace {

using Journal = std::vector<std::string>;

// --- frame state ------------------------------------------------------------------------

TEST(InputFrameState, BackKeyCountsOnlyInTheFrameItWentDown) {
    EngineFixture fx;
    platform::InputFrame frame;
    frame.backPressed = true;
    fx.world().input().setNextFrame(frame);
    fx.step();
    EXPECT_TRUE(fx.world().input().backPressed());
    // No new frame is set, so this step sees the old one with backPressed still true. The press
    // must be spent all the same, or one push would go back twice.
    fx.step();
    EXPECT_FALSE(fx.world().input().backPressed());
}

TEST(InputFrameState, AKeyPressCountsInOneFrameWhetherThePlatformOrAScriptPressedIt) {
    using platform::NavKey;
    EngineFixture fx;
    Input& input = fx.world().input();
    platform::InputFrame frame;
    // Pressed is the edge and held the level. A platform reports both in the frame a key goes
    // down, so both are set.
    frame.keysPressed = frame.keysHeld = platform::navKeyBit(NavKey::Left);
    input.setNextFrame(frame);
    fx.step();
    EXPECT_TRUE(input.keyPressed(NavKey::Left));
    EXPECT_TRUE(input.anyKeyPressed());
    fx.step(); // the platform's frame is used again, its press is spent
    EXPECT_FALSE(input.keyPressed(NavKey::Left));
    EXPECT_TRUE(input.keyHeld(NavKey::Left));

    // The platform's frame still holds Left at this point. Scripted keys replace the whole set
    // instead of adding to it, so Left must read as released.
    input.setScriptedKeys(platform::navKeyBit(NavKey::Choose));
    fx.step();
    EXPECT_TRUE(input.keyPressed(NavKey::Choose));
    EXPECT_FALSE(input.keyHeld(NavKey::Left)) << "scripted keys stand in for the platform's";
    // The scripted bits stay set from step to step, so the press has to be worked out from the
    // change since the last frame: Choose is pressed once and then only held.
    fx.step();
    EXPECT_FALSE(input.keyPressed(NavKey::Choose));
    EXPECT_TRUE(input.keyHeld(NavKey::Choose));
    input.setScriptedKeys(0);
    fx.step();
    EXPECT_FALSE(input.keyHeld(NavKey::Choose));
}

TEST(InputFrameState, PointerEdgesLastOneFrame) {
    EngineFixture fx;
    Input& input = fx.world().input();
    fx.pointer(true, {0, 0});
    fx.step();
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_TRUE(input.pointerHeld());
    // The pointer stays down without a new report, so the edge goes and the level remains.
    fx.step();
    EXPECT_FALSE(input.pointerWentDown());
    EXPECT_TRUE(input.pointerHeld());
    fx.pointer(false, {0, 0});
    fx.step();
    EXPECT_TRUE(input.pointerWentUp());
    fx.step();
    EXPECT_FALSE(input.pointerWentUp());
}

TEST(InputFrameState, CameraFollowsTheReportedScreenAndPointerMapsToWorld) {
    EngineFixture fx;
    platform::InputFrame frame;
    frame.screenWidth = 1024;
    frame.screenHeight = 768;
    frame.pointerDown = true;
    frame.pointerX = 1024; // right edge
    frame.pointerY = 0;    // top edge
    fx.world().input().setNextFrame(frame);
    fx.step();
    EXPECT_EQ(fx.world().camera().screenWidth(), 1024);
    EXPECT_EQ(fx.world().camera().screenHeight(), 768);
    Vec2 world = fx.world().input().pointerWorld();
    // The view reaches 5 units up from its centre, and sideways 5 times the aspect ratio: 1024 /
    // 768 is 4/3, which puts the right edge at about 6.67. Pixel row 0 is the top, so it maps to
    // +5 and not to -5.
    EXPECT_NEAR(world.x, 5.0f * 4 / 3, 1e-4);
    EXPECT_NEAR(world.y, 5.0f, 1e-4);

    // A frame without a size (a minimised window) keeps the last one.
    frame.screenWidth = frame.screenHeight = 0;
    fx.world().input().setNextFrame(frame);
    fx.step();
    EXPECT_EQ(fx.world().camera().screenWidth(), 1024);
}

// --- dispatch ------------------------------------------------------------------------------

void writeLayers(const std::string& root) {
    // The list runs from back to front. A node in "UI" lies over one in "Default" whatever their
    // orders within the layer.
    EngineFixture::writeFile(root, "project.json", R"({"sortingLayers": ["Background", "Default", "UI"]})");
}

// Holds one world and one journal for a test. The recorders keep a reference to the journal, so
// everything made by target() writes into the same list in the order of the calls.
class PointerDispatch : public ::testing::Test {
  protected:
    EngineFixture fx{writeLayers};
    Journal journal;

    // A 2x2 collider at `at`, drawn in `layer` at `order`, journalling as `name`.
    Node& target(const std::string& name, Vec2 at = {0, 0}, const std::string& layer = "Default",
                 int order = 0, Node* parent = nullptr) {
        Node& node = parent ? parent->createChild(name) : fx.world().createNode(name);
        node.setPosition({at.x, at.y, 0});
        auto& sprite = node.addComponent<SpriteRenderer>();
        sprite.setSortingLayer(layer);
        sprite.setOrderInLayer(order);
        // The box reaches one unit to each side of the node, so a press at (0.5, 0) hits a target
        // at the origin and one at (5, 0) misses it.
        node.addComponent<BoxCollider>().size = {2, 2};
        node.addComponent<PointerRecorder>(journal, name);
        return node;
    }

    // Runs exactly one frame, as release() does. A press followed directly by a release therefore
    // gives a down and an up with no drag between them.
    void press(Vec2 at) {
        fx.pointer(true, at);
        fx.step();
    }
    void release(Vec2 at) {
        fx.pointer(false, at);
        fx.step();
    }
};

struct Layered {
    const char* name;
    const char* layer;
    int order;
    int parent; // index of an earlier entry, or -1 for a root
};

struct TopmostCase {
    const char* what;
    std::vector<Layered> nodes;
    const char* expected;
};

// The layer is compared first, then the order in the layer, then the place in the tree, where the
// later node wins. That place is counted depth first: a root's children come before the next root,
// so "next" beats "child" although it is less deep.
TEST(PointerDispatchTopmost, GoesToTheTopmostOfOverlappingTargets) {
    const std::vector<TopmostCase> cases = {
        {"a later layer beats a higher order", {{"ui", "UI", 0, -1}, {"board", "Default", 50, -1}}, "ui"},
        {"a higher order wins in one layer", {{"high", "Default", 5, -1}, {"low", "Default", 2, -1}}, "high"},
        {"later in the tree wins a tie",
         {{"first", "Default", 1, -1}, {"second", "Default", 1, -1}},
         "second"},
        {"a child comes after its parent",
         {{"parent", "Default", 0, -1}, {"child", "Default", 0, 0}},
         "child"},
        {"a later root beats an earlier one's child",
         {{"parent", "Default", 0, -1}, {"child", "Default", 0, 0}, {"next", "Default", 0, -1}},
         "next"},
        {"the background stays under",
         {{"back", "Background", 9, -1}, {"front", "Default", -3, -1}},
         "front"},
    };
    for (const TopmostCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own world. Nodes left from an earlier case would lie at the same spot
        // and could take the press.
        EngineFixture local{writeLayers};
        Journal seen;
        std::vector<Node*> made;
        for (const Layered& n : c.nodes) {
            // A parent is looked up among the nodes made so far, so a case must list it before its
            // children; a later index would read past the end.
            Node& node =
                n.parent < 0 ? local.world().createNode(n.name) : made[n.parent]->createChild(n.name);
            auto& sprite = node.addComponent<SpriteRenderer>();
            sprite.setSortingLayer(n.layer);
            sprite.setOrderInLayer(n.order);
            node.addComponent<BoxCollider>().size = {2, 2};
            node.addComponent<PointerRecorder>(seen, n.name);
            made.push_back(&node);
        }
        local.pointer(true, {0.5f, 0.5f});
        local.step();
        // The journal must hold this one entry: the nodes underneath also contain the point, but a
        // press is not passed on to them.
        EXPECT_EQ(seen, Journal{std::string(c.expected) + ":down"});
        EXPECT_EQ(local.world().input().gestureTarget(), local.world().find(c.expected));
    }
}

// The nodes that must be skipped are in "UI", above "bottom" in "Default". If one of them were
// wrongly accepted it would win, and the journal would show its name.
TEST_F(PointerDispatch, PassesOverWhatCannotTakeThePointer) {
    target("bottom");
    Node& inactive = target("inactive", {0, 0}, "UI");
    inactive.setActive(false);
    Node& colliderOff = target("colliderOff", {0, 0}, "UI");
    colliderOff.get<BoxCollider>()->setEnabled(false);
    // This box spans x 4 to 6, so it is enabled and on top but does not contain the press.
    target("elsewhere", {5, 0}, "UI");
    Node& going = target("going", {0, 0}, "UI");
    fx.step();
    going.destroy(); // pending until the end of this frame, and already out of reach
    press({0.5f, 0});
    EXPECT_EQ(journal, Journal{"bottom:down"});
}

TEST_F(PointerDispatch, DownThenDragEveryHeldFrameThenUpWherever) {
    target("tool");
    press({0, 0});
    // A held frame gives a drag even when the finger has not moved: these two and the move below
    // make the three drags expected. The frame of the release gives the up and no drag.
    fx.step(2);               // held still
    fx.pointer(true, {7, 3}); // far outside the collider, still the same gesture
    fx.step();
    release({-7, -4});
    // Idle frames after the release must add nothing to the journal.
    fx.step(2);
    EXPECT_EQ(journal, (Journal{"tool:down", "tool:drag", "tool:drag", "tool:drag", "tool:up"}));
    EXPECT_EQ(fx.world().input().gestureTarget(), nullptr);
}

// A steady grab stays put while a shaky finger wanders within the slop of its press, then
// follows the finger for the rest of the gesture, back inside the slop too.
TEST_F(PointerDispatch, ASteadyGrabIgnoresAShakeWithinTheSlopThenFollows) {
    target("tool");
    Input& input = fx.world().input();
    input.setDragSlop(0.3f);
    press({0, 0});
    // The offset is the thing's position minus the finger's, here (1, 1) with the finger at the
    // origin.
    const Vec3 offset = input.grabOffset({1, 1, 0});
    // These points lie 0.2, about 0.22 and 0.25 from the press, all under the slop of 0.3, so the
    // result stays at the press point plus the offset, (1, 1).
    for (Vec2 shake : {Vec2{0.2f, 0}, Vec2{-0.1f, 0.2f}, Vec2{0, -0.25f}}) {
        fx.pointer(true, shake);
        fx.step();
        EXPECT_NEAR(input.steadyGrab(offset).x, 1.0f, 1e-5f) << shake.x << " " << shake.y;
        EXPECT_NEAR(input.steadyGrab(offset).y, 1.0f, 1e-5f) << shake.x << " " << shake.y;
        EXPECT_TRUE(input.heldStill());
    }
    // At 0.5 the finger is past the slop. The thing goes to the finger plus the full offset, 0.5 +
    // 1, without the slop being taken off.
    fx.pointer(true, {0.5f, 0});
    fx.step();
    EXPECT_NEAR(input.steadyGrab(offset).x, 1.5f, 1e-5f);
    // Only 0.1 from the press again, but having left the slop is remembered for the whole gesture.
    // Measuring the distance anew each frame would make the thing jump back to 1.0.
    fx.pointer(true, {0.1f, 0});
    fx.step();
    EXPECT_NEAR(input.steadyGrab(offset).x, 1.1f, 1e-5f) << "once it has travelled it follows";
    EXPECT_FALSE(input.heldStill());
    release({0.1f, 0});
    press({3, 3}); // a new gesture starts still again
    EXPECT_TRUE(input.heldStill());
}

TEST_F(PointerDispatch, EveryEnabledComponentOfTheTargetHearsInOrder) {
    Node& node = target("first");
    // target() has already added the recorder "first", so this one comes after it on the node. An
    // event goes through all the enabled components before the next event starts.
    node.addComponent<PointerRecorder>(journal, "second");
    node.addComponent<PointerRecorder>(journal, "off").setEnabled(false);
    press({0, 0});
    release({0, 0});
    EXPECT_EQ(journal, (Journal{"first:down", "second:down", "first:up", "second:up"}));
}

TEST_F(PointerDispatch, APressOnNothingReachesNoOne) {
    target("tool");
    press({5, 0});
    fx.pointer(true, {0, 0}); // sliding onto the tool does not pick it up
    fx.step();
    release({0, 0});
    // The release happens over the tool, yet it hears no up either: a gesture's target is settled
    // at the press and not looked for again.
    EXPECT_TRUE(journal.empty());
}

// The screen as one switch: a press the filter takes is the Choose key for as long as it is
// held and reaches no one; a press it turns down, and a scripted finger, are dispatched.
TEST_F(PointerDispatch, APressTakenAsTheSwitchHoldsChooseAndReachesNoOne) {
    using platform::NavKey;
    target("piece");
    target("gear", {5, 0});
    Input& input = fx.world().input();
    // The filter is given the point in world units. It takes a press on the piece at x 0 and turns
    // down one on the gear at x 5.
    input.setPressAsChoose([](Vec2 at) { return at.x < 3; });
    press({0, 0});
    EXPECT_TRUE(input.keyPressed(NavKey::Choose));
    // A taken press is hidden from the pointer state too, so code that polls the pointer does not
    // react to it as well.
    EXPECT_FALSE(input.pointerHeld());
    fx.pointer(true, {5, 0}); // a taken press that slides onto the gear stays the switch
    // The filter would turn down this point, but it is asked only when the press begins.
    fx.step(2);
    EXPECT_FALSE(input.keyPressed(NavKey::Choose)) << "pressed once";
    EXPECT_TRUE(input.keyHeld(NavKey::Choose));
    release({5, 0});
    EXPECT_FALSE(input.keyHeld(NavKey::Choose));
    EXPECT_FALSE(input.pointerWentUp());
    EXPECT_TRUE(journal.empty());

    press({5, 0});
    EXPECT_FALSE(input.keyHeld(NavKey::Choose));
    // Taking the filter away in the middle of a gesture must not change who owns it: the gear
    // still gets its up.
    input.setPressAsChoose(nullptr);
    release({5, 0});
    EXPECT_EQ(journal, (Journal{"gear:down", "gear:up"})) << "turned down: the gear's own press";

    input.setPressAsChoose([](Vec2) { return true; });
    press({0, 0});
    input.setPressAsChoose(nullptr);
    fx.step();
    EXPECT_TRUE(input.keyHeld(NavKey::Choose)) << "a press taken stays the switch until it lifts";
    // The scripted pointer is given in screen coordinates, hence the conversion. It presses the
    // piece while the real finger is still down as the switch.
    input.setScriptedPointer(Input::ScriptedPointer{true, fx.world().camera().worldToScreen({0, 0})});
    fx.step();
    EXPECT_TRUE(input.keyHeld(NavKey::Choose)) << "held while the scripted finger works";
    // This lifts the real finger, but the scripted one is still down, so the frame it runs gives
    // "piece:drag". The "piece:up" comes in the step after the scripted pointer is removed.
    release({0, 0});
    input.setScriptedPointer(std::nullopt);
    fx.step();
    EXPECT_EQ(journal, (Journal{"gear:down", "gear:up", "piece:down", "piece:drag", "piece:up"}))
        << "the scripted finger goes through";
    EXPECT_FALSE(input.keyHeld(NavKey::Choose));
}

// One way to take something away while the pointer is down. The change is made between frames,
// after the press has been delivered and before two held frames and the release.
struct MidGestureCase {
    const char* what;
    std::function<void(Node&, PointerRecorder& first)> act;
    Journal expected; // after the shared "first:down", "second:down"
};

TEST(PointerDispatchMidGesture, NothingFurtherAfterARemoval) {
    // Removing one component silences only that one; the other still gets two drags and the up.
    // The other cases take away the node, its collider or its being active, which ends the gesture
    // for both without even an up.
    const std::vector<MidGestureCase> cases = {
        {"component removed",
         [](Node&, PointerRecorder& first) { first.remove(); },
         {"second:drag", "second:drag", "second:up"}},
        {"node destroyed", [](Node& node, PointerRecorder&) { node.destroy(); }, {}},
        {"collider removed", [](Node& node, PointerRecorder&) { node.get<BoxCollider>()->remove(); }, {}},
        {"collider disabled",
         [](Node& node, PointerRecorder&) { node.get<BoxCollider>()->setEnabled(false); },
         {}},
        {"node deactivated", [](Node& node, PointerRecorder&) { node.setActive(false); }, {}},
        {"parent deactivated", [](Node& node, PointerRecorder&) { node.parent()->setActive(false); }, {}},
    };
    for (const MidGestureCase& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture local;
        Journal seen;
        Node& parent = local.world().createNode("parent");
        Node& node = parent.createChild("tool");
        node.addComponent<BoxCollider>();
        auto& first = node.addComponent<PointerRecorder>(seen, "first");
        node.addComponent<PointerRecorder>(seen, "second");
        local.pointer(true, {0, 0});
        local.step();
        c.act(node, first);
        local.step(2);
        local.pointer(false, {0, 0});
        local.step();
        Journal expected{"first:down", "second:down"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(PointerDispatch, AHandlerThatDestroysItsNodeSilencesTheRest) {
    Node& node = target("first");
    node.addComponent<PointerRecorder>(journal, "second");
    // get() gives the first recorder on the node. Its handler destroys the node during the first
    // drag, so "second" must miss that same drag and not only the later frames.
    node.get<PointerRecorder>()->onDrag = [&node](PointerRecorder&) { node.destroy(); };
    press({0, 0});
    fx.step(2);
    release({0, 0});
    EXPECT_EQ(journal, (Journal{"first:down", "second:down", "first:drag"}));
}

TEST_F(PointerDispatch, ANewGestureStartsAfterRelease) {
    target("left", {-3, 0});
    target("right", {3, 0});
    press({-3, 0});
    release({-3, 0});
    // The release has cleared the target, so this press searches again. A target that was kept
    // would send these events to "left".
    press({3, 0});
    release({3, 0});
    EXPECT_EQ(journal, (Journal{"left:down", "left:up", "right:down", "right:up"}));
}

} // namespace
} // namespace lg::test

namespace lg::test {
namespace {

TEST(FingerFollowing, AGrabbedThingKeepsItsOffsetFromTheFinger) {
    EngineFixture fx;
    Input& input = fx.world().input();
    fx.pointer(true, {1, 2});
    fx.step();
    // Thing minus finger gives (1.5 - 1, 1 - 2), which is (0.5, -1). The depth is passed through,
    // as the finger has none.
    const Vec3 offset = input.grabOffset({1.5f, 1, 4});
    EXPECT_NEAR(offset.x, 0.5f, 1e-4f);
    EXPECT_NEAR(offset.y, -1, 1e-4f);
    EXPECT_EQ(offset.z, 4) << "the thing's own depth is kept";
    fx.pointer(true, {-3, 0.5f});
    fx.step();
    // The finger's new place plus the offset: -3 + 0.5 is -2.5 and 0.5 - 1 is -0.5.
    Vec2 at = input.followingGrab(offset);
    EXPECT_NEAR(at.x, -2.5f, 1e-4f);
    EXPECT_NEAR(at.y, -0.5f, 1e-4f);
}

} // namespace
} // namespace lg::test
