/*
 * Checks that a scroll bar keeps its value within 0 to 1, places its handle to match and tells its
 * listeners. The value is set either by call or by pressing and dragging on the bar's collider.
 * The fixture's bar is 4 long and centred on x = 1, so its track runs from x = -1 to 3.
 */
#include "engine/ui/ScrollBar.h"

#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace lg::test {
namespace {

constexpr float kNear = 1e-4f;

class ScrollBarTest : public EngineTest {
  protected:
    ScrollBarTest() {
        barNode.setPosition({1, 2, 0});
        handle = &barNode.createChild("handle");
        handle->setLocalPosition({0, 0, -1});
        bar.handle = handle;
        bar.length = 4;
        barNode.addComponent<BoxCollider>().size = {4, 1};
        bar.addValueListener([this](float v) { heard.push_back(v); });
    }
    // Declared before the bar, whose initialiser uses it; members are built in this order, before
    // the constructor's body.
    Node& barNode = world().createNode("bar");
    ScrollBar& bar = barNode.addComponent<ScrollBar>();
    Node* handle = nullptr;
    std::vector<float> heard;
};

struct ValueCase {
    float set, value, handleX;
};

TEST_F(ScrollBarTest, TheValueIsClampedAndPlacesTheHandleAlongTheTrack) {
    // The handle sits at 1 + (value - 0.5) * 4, so 0.25 gives x = 0.
    const ValueCase cases[] = {{0, 0, -1}, {1, 1, 3}, {0.25f, 0.25f, 0}, {-3, 0, -1}, {7, 1, 3}};
    for (const ValueCase& c : cases) {
        bar.setValue(c.set);
        EXPECT_FLOAT_EQ(bar.value(), c.value);
        EXPECT_NEAR(handle->position().x, c.handleX, kNear);
        EXPECT_NEAR(handle->position().y, 2, kNear);
        EXPECT_FLOAT_EQ(handle->position().z, -1) << "keeps its depth";
    }
}

TEST_F(ScrollBarTest, ListenersHearChangesOnlyAndCanBeRemoved) {
    bar.setValue(0.5f);
    bar.setValue(0.5f);
    bar.setValueWithoutNotify(0.75f);
    EXPECT_FLOAT_EQ(bar.value(), 0.75f);
    int second = bar.addValueListener([this](float) { heard.push_back(-1); });
    bar.setValue(1);
    bar.removeValueListener(second);
    bar.setValue(0);
    // The repeated 0.5 and the silent 0.75 are missing, the 1 is heard by both listeners in the
    // order they were added, and the 0 only by the first.
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1, -1, 0}));
}

TEST_F(ScrollBarTest, PressingAndDraggingOnTheBarMovesTheValue) {
    step();
    // (2 - -1) / 4 = 0.75.
    pointer(true, {2, 2}); // three quarters along
    step();
    EXPECT_NEAR(bar.value(), 0.75f, kNear);
    pointer(true, {-5, 2.3f}); // past the left end, still held
    step();
    EXPECT_FLOAT_EQ(bar.value(), 0);
}

TEST_F(ScrollBarTest, AVerticalOrTurnedBarRunsAlongItsOwnAxis) {
    bar.vertical = true;
    barNode.setLocalRotation({0, 0, 90}); // its y axis now points left
    bar.setValue(1);
    // Value 1 is half the length, 2, along the turned axis from the centre at x = 1.
    EXPECT_NEAR(handle->position().x, 1 - 2, kNear);
    EXPECT_NEAR(handle->position().y, 2, kNear);
}

} // namespace
} // namespace lg::test
