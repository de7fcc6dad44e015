/*
 * Feeds touch, mouse and back events to WebPointer and checks the InputFrame that each poll makes
 * of them. Several events may come between two polls, so a press and a release that arrive
 * together are spread over two frames, while moves are folded into the frame of the press they
 * follow. One source, a finger or the mouse, holds the pointer until it lets go, and the events of
 * others are dropped meanwhile. Each poll uses up waiting changes, so the number of poll calls in
 * a test matters.
 */
#include "platform/web/logic/WebPointer.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

using platform::InputFrame;
using platform::WebPointer;

struct Held {
    bool down;
    float x, y;
};

// The same three checks run for many frames, so the text in when is what tells a failure's frame.
void expectFrame(const InputFrame& frame, Held held, const char* when) {
    EXPECT_EQ(frame.pointerDown, held.down) << when;
    EXPECT_FLOAT_EQ(frame.pointerX, held.x) << when;
    EXPECT_FLOAT_EQ(frame.pointerY, held.y) << when;
}

TEST(WebPointer, AQuickTapIsHeldForOneFrameAndReleasedInTheNext) {
    WebPointer pointer;
    pointer.touchStart(7, 100, 50);
    pointer.touchEnd(7, 102, 51);
    expectFrame(pointer.poll(800, 400), {true, 100, 50}, "the tap's frame");
    // The press frame keeps the landing place and the release frame has the lifting place. With
    // nothing left waiting, later polls repeat the last state.
    expectFrame(pointer.poll(800, 400), {false, 102, 51}, "the next frame");
    expectFrame(pointer.poll(800, 400), {false, 102, 51}, "afterwards");
}

TEST(WebPointer, ACancelledTouchLetsGoOutsideTheScreenSoItIsNoTap) {
    WebPointer pointer;
    pointer.touchStart(4, 100, 50);
    pointer.touchCancel(9); // another finger's cancel changes nothing
    expectFrame(pointer.poll(800, 400), {true, 100, 50}, "pressed");
    pointer.touchCancel(4);
    pointer.touchEnd(4, 100, 50); // a late lift of the same touch is no second release
    const InputFrame cancelled = pointer.poll(800, 400);
    EXPECT_FALSE(cancelled.pointerDown);
    // Only the distance is checked: more than a whole screen to the left and above, with the
    // pointer up.
    EXPECT_TRUE(cancelled.pointerX < -800 && cancelled.pointerY < -400)
        << cancelled.pointerX << ", " << cancelled.pointerY;
    pointer.touchStart(5, 300, 200);
    expectFrame(pointer.poll(800, 400), {true, 300, 200}, "the next touch presses as usual");
}

TEST(WebPointer, MovesBetweenPressAndReleaseArriveInTheirFrames) {
    WebPointer pointer;
    pointer.touchStart(1, 10, 10);
    pointer.touchMove(1, 20, 15);
    pointer.touchMove(1, 30, 20);
    expectFrame(pointer.poll(800, 400), {true, 30, 20}, "pressed and dragged");
    pointer.touchEnd(1, 30, 20);
    // The same id comes back before any poll. Were the release and this press merged, the pointer
    // would seem to be dragged from (30, 20) to (200, 200) without ever lifting.
    pointer.touchStart(1, 200, 200);
    expectFrame(pointer.poll(800, 400), {false, 30, 20}, "released where the drag ended");
    expectFrame(pointer.poll(800, 400), {true, 200, 200}, "the second touch waits a frame");
}

TEST(WebPointer, OnlyTheFirstFingerIsThePointerUntilItLifts) {
    WebPointer pointer;
    pointer.touchStart(1, 10, 10);
    pointer.touchStart(2, 500, 300);
    pointer.touchMove(2, 510, 310);
    expectFrame(pointer.poll(800, 400), {true, 10, 10}, "the second finger is ignored");
    pointer.touchEnd(2, 510, 310);
    expectFrame(pointer.poll(800, 400), {true, 10, 10}, "its lift is ignored too");
    pointer.touchEnd(1, 12, 12);
    // Finger 2 was ignored while finger 1 held the pointer, but its new touch counts because
    // finger 1 has lifted by now.
    pointer.touchStart(2, 400, 200);
    expectFrame(pointer.poll(800, 400), {false, 12, 12}, "the first finger lifts");
    expectFrame(pointer.poll(800, 400), {true, 400, 200},
                "a finger that goes down afterwards is the pointer");
}

TEST(WebPointer, TheMouseIsIgnoredWhileAFingerIsDownAndTheOtherWayRound) {
    WebPointer pointer;
    pointer.touchStart(1, 10, 10);
    pointer.mouseMove(300, 300);
    pointer.mouseDown(300, 300);
    pointer.mouseUp(300, 300);
    expectFrame(pointer.poll(800, 400), {true, 10, 10}, "finger down");
    pointer.touchEnd(1, 10, 10);
    // Takes the finger's release out of the queue, so that the mouse press below shows in the very
    // next frame.
    pointer.poll(800, 400);

    pointer.mouseDown(50, 60);
    pointer.touchStart(3, 90, 90);
    pointer.touchEnd(3, 90, 90);
    expectFrame(pointer.poll(800, 400), {true, 50, 60}, "mouse held");
    pointer.mouseUp(55, 65);
    expectFrame(pointer.poll(800, 400), {false, 55, 65}, "mouse released");
}

TEST(WebPointer, MouseHoverMovesThePointerWithoutPressingIt) {
    WebPointer pointer;
    pointer.mouseMove(40, 30);
    expectFrame(pointer.poll(800, 400), {false, 40, 30}, "hover");
    pointer.mouseUp(40, 30); // a release without a press (it began outside the page)
    expectFrame(pointer.poll(800, 400), {false, 40, 30}, "a stray release");
}

TEST(WebPointer, BackIsTrueOnlyInTheFrameItCameAndTheScreenSizeFollows) {
    WebPointer pointer;
    pointer.back();
    const InputFrame first = pointer.poll(800, 400);
    EXPECT_TRUE(first.backPressed);
    EXPECT_EQ(first.screenWidth, 800);
    EXPECT_EQ(first.screenHeight, 400);
    // The new size is given straight to poll and must show in that same frame.
    const InputFrame second = pointer.poll(400, 800);
    EXPECT_FALSE(second.backPressed);
    EXPECT_EQ(second.screenWidth, 400);
    EXPECT_EQ(second.screenHeight, 800);
}

// 1,000 clicks in a burst once made the back key wait 20 s behind them. Now a storm keeps a
// few taps, each pressed for one frame and released in the next, and back comes at once.
TEST(WebPointer, AStormOfTapsIsBoundedAndBackNeverWaitsBehindIt) {
    WebPointer pointer;
    for (int i = 0; i < 1000; ++i) {
        // Tap 0 presses at (0, 5) and moves to (0.5, 5) before its release, which is why the first
        // frame below expects 0.5.
        pointer.mouseDown(static_cast<float>(i), 5);
        pointer.mouseMove(static_cast<float>(i) + 0.5f, 5);
        pointer.mouseUp(static_cast<float>(i) + 0.5f, 6);
    }
    pointer.back();
    InputFrame first = pointer.poll(800, 400);
    EXPECT_TRUE(first.backPressed) << "back in the very next frame";
    expectFrame(first, {true, 0.5f, 5}, "the first tap pressed");
    int presses = 1;
    bool down = true;
    int frames = 1;
    // The first frame is already counted in presses and frames. The limit of 100 ends the loop
    // even if the queue never drains.
    for (; frames < 100; ++frames) {
        const InputFrame frame = pointer.poll(800, 400);
        EXPECT_FALSE(frame.backPressed);
        if (frame.pointerDown && !down) ++presses;
        // One frame with the pointer up is just the gap between two taps; two in a row mean that
        // no change is left.
        if (frame.pointerDown == down && !frame.pointerDown) break;
        down = frame.pointerDown;
    }
    // A tap takes two pending changes, its press and its release, so half the limit is the number
    // of whole taps kept.
    EXPECT_EQ(presses, WebPointer::kMostPendingChanges / 2) << "the rest of the storm is dropped";
    EXPECT_LE(frames, WebPointer::kMostPendingChanges + 1) << "the queue drains in a few frames";
    // Also shows that the dropped taps left no press held, which would have blocked or delayed
    // this one.
    pointer.mouseDown(300, 30);
    expectFrame(pointer.poll(800, 400), {true, 300, 30}, "a press after the storm comes at once");
}

} // namespace
} // namespace lg::test
