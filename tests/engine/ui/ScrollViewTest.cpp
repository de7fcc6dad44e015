/*
 * Checks that a scroll view, its content and its scroll bar stay in step whichever of them is
 * moved. Dragging in the viewport moves the content and the bar, and setting or dragging the bar
 * moves the content. The fixture links the three before the first step, and most tests take that
 * step before they touch the pointer. The rest covers gliding after release, and which object a
 * gesture belongs to: the view, a button in it, the bar or a panel on top.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollBar.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/input/PointerRecorder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lg::test {
namespace {

using Journal = std::vector<std::string>;

// A carousel: a 8 x 4 viewport at the origin, five items 2 apart (so position p puts the
// content at x = -8 p), a button on the first item, and a 4 long scroll bar inside the
// viewport, below the items.
class ScrollViewTest : public EngineTest {
  protected:
    ScrollViewTest() {
        Node& viewNode = world().createNode("view");
        Node& content = viewNode.createChild("content");
        for (int i = 0; i < 5; ++i)
            content.createChild("item" + std::to_string(i))
                .setLocalPosition({2.0f * static_cast<float>(i), 0, 0});
        Node& first = *content.child(0);
        first.addComponent<BoxCollider>().size = {1.5f, 1.5f};
        button = &first.addComponent<Button>();
        button->addPressListener([this] { journal.push_back("press"); });
        button->addReleaseListener([this] { journal.push_back("release"); });
        button->addClickListener([this] { journal.push_back("click"); });

        Node& barNode = world().createNode("bar");
        // The bar isn't a child of the view, yet it lies inside the viewport, so a drag on it
        // could also be taken for a drag of the content.
        barNode.setPosition({0, -1.5f, 0});
        handle = &barNode.createChild("handle");
        barNode.addComponent<BoxCollider>().size = {4, 0.5f};
        bar = &barNode.addComponent<ScrollBar>();
        bar->handle = handle;
        bar->length = 4;

        view = &viewNode.addComponent<ScrollView>();
        view->viewport = {8, 4};
        view->content = &content;
        view->scrollBar = &barNode;
    }

    float contentX() { return world().find("content")->position().x; }
    // One frame of pointer input: successive calls make up a drag, and a last one with `down`
    // false lets go.
    void at(Vec2 p, bool down = true) {
        pointer(down, p);
        step();
    }

    ScrollView* view = nullptr;
    ScrollBar* bar = nullptr;
    Button* button = nullptr;
    Node* handle = nullptr;
    Journal journal;
};

TEST_F(ScrollViewTest, TheBarsValueAtStartPlacesTheContent) {
    // Set before the first step, so the view must take its starting position from the bar: content
    // at -8 * 0.75 = -6, handle at (0.75 - 0.5) * 4 = 1.
    bar->setValue(0.75f);
    step();
    EXPECT_FLOAT_EQ(contentX(), -6);
    EXPECT_FLOAT_EQ(handle->position().x, 1);
}

TEST_F(ScrollViewTest, BarAndContentFollowEachOtherAtOnce) {
    step();
    bar->setValue(0.25f);
    // No step in between: the change reaches the other side within the call.
    EXPECT_FLOAT_EQ(contentX(), -2);
    EXPECT_FLOAT_EQ(view->normalizedPosition().x, 0.25f);

    view->setNormalizedPosition({1, 0});
    EXPECT_FLOAT_EQ(contentX(), -8);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    EXPECT_FLOAT_EQ(handle->position().x, 2);

    bar->setValue(7); // out of range: clamped
    EXPECT_FLOAT_EQ(bar->value(), 1);
    EXPECT_FLOAT_EQ(contentX(), -8);
}

TEST_F(ScrollViewTest, DraggingInTheViewportMovesContentAndBar) {
    step();
    // Beside the first item's collider, which reaches only 0.75 from the centre, so the button
    // takes no part.
    at({1, 1});
    at({0, 1.2f});
    at({-1, 0.8f}); // 2 to the left; the vertical wobble is ignored
    // The whole way from x = 1 to -1 counts, including the part before the drag passed the
    // threshold: 2 of 8 units is 0.25.
    EXPECT_FLOAT_EQ(contentX(), -2);
    EXPECT_FLOAT_EQ(world().find("content")->position().y, 0);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    EXPECT_TRUE(view->isScrolling());

    at({-30, 1}); // past the end: stops at the last item
    EXPECT_FLOAT_EQ(contentX(), -8);
    EXPECT_FLOAT_EQ(bar->value(), 1);
}

TEST_F(ScrollViewTest, GlidesOnAfterAFlickThenComesToRest) {
    step();
    at({3, 1});
    at({2.5f, 1});
    at({2, 1});
    at({1.5f, 1});
    // Let go where the last move ended, so the movement that follows can come only from the speed
    // of the frames before.
    at({1.5f, 1}, false);
    float released = view->normalizedPosition().x;
    step(10);
    float gliding = view->normalizedPosition().x;
    EXPECT_GT(gliding, released);
    step(600);
    // Exactly zero: the glide has to end, not just fade, or the position compared below would
    // still creep.
    EXPECT_EQ(view->velocity().x, 0);
    float rest = view->normalizedPosition().x;
    EXPECT_GT(rest, gliding);
    EXPECT_LE(rest, 1);
    step(10);
    EXPECT_EQ(view->normalizedPosition().x, rest);
}

TEST_F(ScrollViewTest, WithoutInertiaTheContentStopsOnRelease) {
    view->inertia = false;
    step();
    at({3, 1});
    at({2, 1});
    at({1, 1});
    at({1, 1}, false);
    float released = contentX();
    step(10);
    EXPECT_EQ(contentX(), released);
}

TEST_F(ScrollViewTest, AScrollThatBeganOnAButtonIsNoClick) {
    step();
    at({0, 0});
    // Still over the button, which reaches to x = -0.75, so it is the scroll that ends the press,
    // not leaving the button.
    at({-0.5f, 0});                                          // past the threshold: a scroll
    EXPECT_EQ(button->node().localScale(), (Vec3{1, 1, 1})); // looks released at once
    at({0, 0});                                              // back over the button
    at({0, 0}, false);
    EXPECT_EQ(journal, (Journal{"press", "release"}));
    // The content follows the pointer back, so ending where the drag began leaves it at 0.
    EXPECT_FLOAT_EQ(contentX(), 0);
}

TEST_F(ScrollViewTest, AWobbleWithinTheThresholdIsStillAClick) {
    step();
    at({0, 0});
    at({0.1f, 0.05f});
    at({0.1f, 0.05f}, false);
    EXPECT_EQ(journal, (Journal{"press", "release", "click"}));
    // Below the threshold the content doesn't move at all, not even by the 0.1 the pointer went.
    EXPECT_FLOAT_EQ(contentX(), 0);
}

TEST_F(ScrollViewTest, LeavesOtherObjectsGesturesAlone) {
    Journal panelJournal;
    Node& panel = world().createNode("panel");
    panel.setPosition({3, 1, 0});
    panel.addComponent<BoxCollider>();
    panel.addComponent<PointerRecorder>(panelJournal, "panel");
    step();
    at({3, 1});
    // The drag runs on inside the viewport, but it began on the panel, so the panel gets the whole
    // gesture.
    at({1, 1});
    at({1, 1}, false);
    EXPECT_FLOAT_EQ(contentX(), 0);
    EXPECT_EQ(panelJournal, (Journal{"panel:down", "panel:drag", "panel:up"}));

    // The viewport reaches up to y = 2 only, so a drag starting here isn't the view's.
    at({0, 3}); // above the viewport
    at({-2, 3});
    at({-2, 3}, false);
    EXPECT_FLOAT_EQ(contentX(), 0);
}

TEST_F(ScrollViewTest, DraggingTheBarScrollsTheContent) {
    step();
    at({2, -1.5f}); // the bar's right end
    EXPECT_FLOAT_EQ(bar->value(), 1);
    EXPECT_FLOAT_EQ(contentX(), -8);
    // (-1 + 2) / 4 = 0.25, which puts the content at -2.
    at({-1, -1.5f});
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    EXPECT_FLOAT_EQ(contentX(), -2); // moved by the bar only, not dragged as well
    at({-1, -1.5f}, false);
    // Time for a glide to show, if the drag on the bar had left the view any speed.
    step(30);
    EXPECT_FLOAT_EQ(contentX(), -2);
}

TEST(ScrollViewVertical, ScrollsAlongYAndTheBarFollowsIt) {
    EngineFixture fx;
    Node& viewNode = fx.world().createNode("list");
    Node& content = viewNode.createChild("content");
    // The rows go down from 0 to -6, so the content's travel is 6 upwards: position 1 puts it at y
    // = 6.
    for (int i = 0; i < 3; ++i)
        content.createChild("row").setLocalPosition({0, -3.0f * static_cast<float>(i), 0});
    Node& barNode = fx.world().createNode("bar");
    auto& bar = barNode.addComponent<ScrollBar>();
    bar.vertical = true;
    auto& view = viewNode.addComponent<ScrollView>();
    view.viewport = {4, 6};
    view.content = &content;
    view.scrollBar = &barNode;
    view.horizontal = false;
    view.vertical = true;
    fx.step();

    fx.pointer(true, {0, -1});
    fx.step();
    // 3 of the 6 units of travel, so the bar reads 0.5.
    fx.pointer(true, {0, 2}); // drags the rows up by 3: the second row comes to the centre
    fx.step();
    EXPECT_FLOAT_EQ(content.position().y, 3);
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);
    bar.setValue(1);
    EXPECT_FLOAT_EQ(content.position().y, 6);
}

} // namespace
} // namespace lg::test
