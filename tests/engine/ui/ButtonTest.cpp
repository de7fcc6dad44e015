#include "engine/ui/Button.h"

#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/EngineFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lg::test {
namespace {

using Journal = std::vector<std::string>;

class ButtonTest : public EngineTest {
  protected:
    // A button with a 2x1 collider at `at`, journalling its press, release and click.
    Button& makeButton(const std::string& name, Vec2 at = {0, 0}) {
        Node& node = world().createNode(name);
        node.setPosition({at.x, at.y, 0});
        node.addComponent<BoxCollider>().size = {2, 1};
        return listenTo(node.addComponent<Button>(), name);
    }
    // The listeners outlive this call, so they hold their own copy of the name; the journal is
    // reached through the fixture.
    Button& listenTo(Button& button, const std::string& name) {
        button.addPressListener([this, name] { journal.push_back(name + ":press"); });
        button.addReleaseListener([this, name] { journal.push_back(name + ":release"); });
        button.addClickListener([this, name] { journal.push_back(name + ":click"); });
        return button;
    }
    // Setting the pointer only prepares the input; the step is what delivers it to the button.
    void press(Vec2 at) {
        pointer(true, at);
        step();
    }
    void release(Vec2 at) {
        pointer(false, at);
        step();
    }
    Journal journal;
};

TEST_F(ButtonTest, PressReleaseAndClickOverTheButton) {
    makeButton("play");
    press({0.5f, 0});
    EXPECT_EQ(journal, Journal{"play:press"});
    pointer(true, {-0.8f, 0.3f}); // wanders, but stays on the button
    // Holding for more frames must add no further entries to the journal.
    step(3);
    release({-0.8f, 0.3f});
    EXPECT_EQ(journal, (Journal{"play:press", "play:release", "play:click"}));
}

TEST_F(ButtonTest, ReleasedElsewhereIsNoClick) {
    makeButton("play");
    press({0, 0});
    release({3, 0});
    EXPECT_EQ(journal, (Journal{"play:press", "play:release"}));
}

TEST_F(ButtonTest, ReleasedOverAnotherButtonClicksNeither) {
    makeButton("left", {-2, 0});
    // The boxes span x from -3 to -1 and from 1 to 3, so they don't overlap and the release is
    // clearly over the other button.
    makeButton("right", {2, 0});
    press({-2, 0});
    release({2, 0});
    EXPECT_EQ(journal, (Journal{"left:press", "left:release"}));
}

TEST_F(ButtonTest, ReleasedWhereAPanelHasComeUpOverItIsNoClick) {
    makeButton("play");
    press({0, 0});
    Node& panel = world().createNode("exitPanel"); // later in the tree: on top
    panel.addComponent<BoxCollider>().size = {6, 6};
    // The pointer hasn't moved, but the panel now covers it. The held button still hears its
    // release; only the click is lost.
    release({0, 0});
    EXPECT_EQ(journal, (Journal{"play:press", "play:release"}));
}

// A shaky finger that slips just off the edge still clicks within the drag slop; further
// away, or where a panel has come up meanwhile, it does not.
TEST_F(ButtonTest, WithADragSlopAFingerThatSlippedOffByALittleStillClicks) {
    struct Case {
        float slop;
        Vec2 releasedAt;
        bool panel;
        bool clicks;
    };
    float x = 0; // each case's button stands apart from the others
    for (Case c : {Case{0, {1.2f, 0}, false, false}, Case{0.3f, {1.2f, 0}, false, true},
                   Case{0.3f, {1.5f, 0}, false, false}, Case{0.3f, {1.2f, 0}, true, false}}) {
        x += 10;
        journal.clear();
        world().input().setDragSlop(c.slop);
        makeButton("play", {x, 0});
        press({x + 0.95f, 0}); // at its right edge
        if (c.panel) {
            Node& panel = world().createNode("exitPanel");
            panel.setPosition({x, 0, 0});
            panel.addComponent<BoxCollider>().size = {6, 6};
        }
        release({x + c.releasedAt.x, c.releasedAt.y});
        const bool clicked = std::count(journal.begin(), journal.end(), "play:click") == 1;
        EXPECT_EQ(clicked, c.clicks) << c.slop << " " << c.releasedAt.x << " " << c.panel;
    }
}

TEST_F(ButtonTest, ReleasedOverItsOwnChildStillClicks) {
    Button& play = makeButton("play");
    Node& icon = play.node().createChild("icon");
    // The icon covers 0.25 to either side of the centre, so the press at x = 1 lands on the button
    // itself and the release on its child.
    icon.addComponent<BoxCollider>().size = {0.5f, 0.5f};
    press({1, 0});
    release({0, 0});
    EXPECT_EQ(journal, (Journal{"play:press", "play:release", "play:click"}));
}

TEST_F(ButtonTest, NoClickWhenItStopsBeingPressableWhileHeld) {
    Button& button = makeButton("play");
    press({0, 0});
    // Unlike disabling the component, this leaves the release to be heard and drops only the
    // click.
    button.setInteractable(false);
    release({0, 0});
    EXPECT_EQ(journal, (Journal{"play:press", "play:release"}));
}

TEST_F(ButtonTest, ANotPressableButtonIgnoresThePointer) {
    Button& notInteractable = makeButton("locked", {-2, 0});
    notInteractable.setInteractable(false);
    Button& disabled = makeButton("off", {2, 0});
    disabled.setEnabled(false);
    press({-2, 0});
    release({-2, 0});
    press({2, 0});
    release({2, 0});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world().input().selectedObject(), nullptr);
}

TEST_F(ButtonTest, ThePressedButtonBecomesTheSelectedObject) {
    Button& lock = makeButton("lock", {-2, 0});
    makeButton("watch", {2, 0});
    Node& plain = world().createNode("plainCollider");
    plain.setPosition({0, 3, 0});
    plain.addComponent<BoxCollider>();

    press({-2, 0});
    EXPECT_EQ(world().input().selectedObject(), &lock.node());
    release({-2, 0});
    EXPECT_EQ(world().input().selectedObject(), &lock.node()); // stays after release
    // Pressing something that is no button neither takes the selection nor clears it.
    press({0, 3});
    release({0, 3});
    EXPECT_EQ(world().input().selectedObject(), &lock.node()); // a plain collider is no button
    press({2, 0});
    EXPECT_EQ(world().input().selectedObject(), world().find("watch"));
}

TEST_F(ButtonTest, ShrinksWhileHeldAndRestoresOnRelease) {
    Button& button = makeButton("play");
    button.pressedScale = 0.5f;
    button.node().setLocalScale({2, 2, 1});
    press({0, 0});
    // The pressed scale multiplies all three axes, depth included: (2, 2, 1) * 0.5 = (1, 1, 0.5).
    EXPECT_EQ(button.node().localScale(), (Vec3{1, 1, 0.5f}));
    EXPECT_TRUE(button.isHeld());
    // Released off the button, so getting the scale back doesn't depend on a click.
    release({5, 5});
    EXPECT_EQ(button.node().localScale(), (Vec3{2, 2, 1}));
    EXPECT_FALSE(button.isHeld());
}

TEST_F(ButtonTest, AScaleSetWhileHeldIsKeptOnRelease) {
    Button& button = makeButton("dish");
    press({0, 0});
    // The release must not put back the scale from before the press once something else has
    // changed it.
    button.node().setLocalScale({0.7f, 0.7f, 0}); // a script took over the scale
    release({0, 0});
    EXPECT_EQ(button.node().localScale(), (Vec3{0.7f, 0.7f, 0}));
}

TEST_F(ButtonTest, DisabledWhileHeldLooksReleasedAndHearsNoMore) {
    Button& button = makeButton("play");
    press({0, 0});
    button.setEnabled(false);
    // Checked without a step: disabling restores the scale within the call itself.
    EXPECT_EQ(button.node().localScale(), (Vec3{1, 1, 1}));
    release({0, 0});
    EXPECT_EQ(journal, Journal{"play:press"});
}

// Bigger touch areas: a press a little beside a button clicks it, the nearer of two where
// their reaches meet and the one on top where they are as near; never past a target the
// press is on, nor under a dim drawn over the button.
TEST_F(ButtonTest, WithAReachAPressJustBesideAButtonClicksTheNearestOne) {
    Node& dimBelow = world().createNode("dimBelow"); // earlier in the tree: under the buttons
    dimBelow.addComponent<BoxCollider>().size = {60, 30};
    makeButton("left", {-1.2f, 0}); // x from -2.2 to -0.2
    makeButton("right", {1.2f, 0}); // x from 0.2 to 2.2
    Node& piece = world().createNode("piece");
    piece.setPosition({-2.9f, 0, 0}); // x from -3.4 to -2.4, not a button
    piece.addComponent<BoxCollider>().size = {1, 1};
    struct Case {
        Vec2 at;
        const char* clicked; // nullptr: no button
    };
    auto clickAt = [&](Vec2 at) -> std::string {
        journal.clear();
        press(at);
        release(at);
        for (const std::string& event : journal)
            if (event.ends_with(":click")) return event.substr(0, event.size() - 6);
        return {};
    };
    world().input().setPressReach(0.3f);
    for (const Case& c : {Case{{-2.3f, 0}, "left"}, Case{{-1.2f, 0.75f}, "left"}, Case{{-0.1f, 0}, "left"},
                          Case{{0.15f, 0}, "right"}, Case{{0, 0}, "right"}, Case{{-1.2f, 0.9f}, nullptr},
                          Case{{-2.5f, 0}, nullptr}, Case{{2.6f, 0}, nullptr}})
        EXPECT_EQ(clickAt(c.at), c.clicked ? c.clicked : "") << c.at.x << ", " << c.at.y;

    Node& dimAbove = world().createNode("dimAbove"); // later: a dialog's dim over both
    dimAbove.addComponent<BoxCollider>().size = {60, 30};
    EXPECT_EQ(clickAt({-2.3f, 0}), "") << "a button under a dim is not reached";
    dimAbove.destroy();
    step();
    world().input().setPressReach(0);
    EXPECT_EQ(clickAt({-2.3f, 0}), "") << "without a reach only the button itself";
    EXPECT_EQ(clickAt({-2.1f, 0}), "left");
}

TEST_F(ButtonTest, WithoutAColliderTheSpritesTurnedQuadIsTheHitArea) {
    Node& node = world().createNode("sign");
    node.setLocalRotation({0, 0, 45});
    node.addComponent<SpriteRenderer>().setSize({4, 0.5f});
    listenTo(node.addComponent<Button>(), "sign");
    // Along the strip this is 1.41 from the centre, within its half length of 2.
    press({1, 1}); // on the turned strip
    release({1, 1});
    // The turned strip's bounding box reaches (2 + 0.25) * 0.707 = 1.59 on both axes, so 1.2 is
    // inside it, yet the point is 1.70 across a strip only 0.25 thick to either side.
    press({1.2f, -1.2f}); // inside its bounding box, off the strip
    release({1.2f, -1.2f});
    EXPECT_EQ(journal, (Journal{"sign:press", "sign:release", "sign:click"}));
}

TEST_F(ButtonTest, ACancelledClickStillReleases) {
    Button& button = makeButton("dish");
    press({0, 0});
    button.cancelClick();
    EXPECT_EQ(button.node().localScale(), (Vec3{1, 1, 1}));
    release({0, 0});
    EXPECT_EQ(journal, (Journal{"dish:press", "dish:release"}));
}

TEST_F(ButtonTest, AListenerMayAddListenersWhileFiring) {
    Button& button = makeButton("play");
    // Every click adds one more listener, which must not be heard in the click that added it. The
    // first click journals no "late"; the second journals one, from the listener added by the
    // first, hence a count of 1.
    button.addClickListener([&] { button.addClickListener([this] { journal.push_back("late"); }); });
    press({0, 0});
    release({0, 0});
    press({0, 0});
    release({0, 0});
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late"), 1);
}

} // namespace
} // namespace lg::test
