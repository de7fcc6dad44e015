/*
 * Checks how a scripted input source builds the frame for each poll. Frames pushed beforehand are
 * handed out first, and once they run out the last frame is carried forward and passed to the
 * script for editing. The source's own screen size replaces whatever a frame holds.
 */
#include "platform/headless/ScriptedEventSource.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

using platform::InputFrame;
using platform::ScriptedEventSource;

TEST(ScriptedEventSource, QueuedFramesComeFirstThenTheScriptEditsTheLastFrame) {
    ScriptedEventSource source(800, 600);
    InputFrame pressed;
    pressed.pointerDown = true;
    pressed.pointerX = 10;
    pressed.pointerY = 20;
    pressed.backPressed = true;
    source.push(pressed);
    std::vector<std::uint64_t> scriptCalls;
    source.setScript([&](InputFrame& frame, std::uint64_t index) {
        scriptCalls.push_back(index);
        frame.pointerX += 5;
    });

    const InputFrame first = source.poll();
    EXPECT_TRUE(first.pointerDown);
    EXPECT_TRUE(first.backPressed);
    EXPECT_EQ(first.screenWidth, 800);
    EXPECT_EQ(first.screenHeight, 600);

    const InputFrame second = source.poll();
    EXPECT_TRUE(second.pointerDown) << "the pointer stays held";
    EXPECT_FALSE(second.backPressed) << "back is down in its own frame only";
    // The script adds 5 to the carried-over 10.
    EXPECT_EQ(second.pointerX, 15);
    EXPECT_EQ(second.pointerY, 20);
    // The index counts polls from 0, and the queued frame used up poll 0 without a script call.
    EXPECT_EQ(scriptCalls, std::vector<std::uint64_t>{1});
    EXPECT_EQ(source.framesPolled(), 2u);
}

TEST(ScriptedEventSource, TheScreenIsAlwaysTheFixedOneWhateverAFrameSays) {
    ScriptedEventSource source;
    InputFrame odd;
    odd.screenWidth = 3;
    odd.screenHeight = 4;
    source.push(odd);
    // The default width wins over the 3 in the queued frame.
    EXPECT_EQ(source.poll().screenWidth, 1280);
    source.setScreenSize(1024, 768);
    const InputFrame frame = source.poll();
    EXPECT_EQ(frame.screenWidth, 1024);
    EXPECT_EQ(frame.screenHeight, 768);
}

} // namespace
} // namespace lg::test
