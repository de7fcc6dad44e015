// Keys and gamepads to the navigation keys of a frame.
#include "platform/headless/NavKeys.h"

#include <gtest/gtest.h>

namespace lg::platform {
namespace {

// One call stands for one frame. Filling uses up the new presses, so a second call reports keys as
// held but not as pressed.
InputFrame filled(NavKeys& keys) {
    InputFrame frame;
    keys.fill(frame);
    return frame;
}

TEST(NavKeys, TheBrowsersKeyNamesOfTheArrowsSpaceAndEnter) {
    EXPECT_EQ(NavKeys::fromKeyName("ArrowUp"), NavKey::Up);
    EXPECT_EQ(NavKeys::fromKeyName("ArrowDown"), NavKey::Down);
    EXPECT_EQ(NavKeys::fromKeyName("ArrowLeft"), NavKey::Left);
    EXPECT_EQ(NavKeys::fromKeyName("ArrowRight"), NavKey::Right);
    EXPECT_EQ(NavKeys::fromKeyName(" "), NavKey::Choose);
    EXPECT_EQ(NavKeys::fromKeyName("Enter"), NavKey::Choose);
    EXPECT_EQ(NavKeys::fromKeyName("Escape"), std::nullopt) << "Escape stays the back key";
    EXPECT_EQ(NavKeys::fromKeyName("a"), std::nullopt);
}

TEST(NavKeys, APressCountsInOneFrameAndTheKeyStaysHeldUntilReleased) {
    NavKeys keys;
    keys.press(NavKey::Choose);
    InputFrame frame = filled(keys);
    EXPECT_EQ(frame.keysPressed, navKeyBit(NavKey::Choose));
    EXPECT_EQ(frame.keysHeld, navKeyBit(NavKey::Choose));
    frame = filled(keys);
    EXPECT_EQ(frame.keysPressed, 0);
    EXPECT_EQ(frame.keysHeld, navKeyBit(NavKey::Choose));
    keys.release(NavKey::Choose);
    EXPECT_EQ(filled(keys).keysHeld, 0);
}

TEST(NavKeys, AGamepadsButtonsPressOnceAndBIsTheBackKey) {
    NavKeys keys;
    NavKeys::Pad pad;
    pad.a = pad.left = pad.b = true;
    // The first argument is the pad's number; forgetPad must be given the same one to let its
    // buttons go.
    keys.pad(1, pad);
    InputFrame frame = filled(keys);
    EXPECT_EQ(frame.keysPressed, navKeyBit(NavKey::Choose) | navKeyBit(NavKey::Left));
    EXPECT_TRUE(frame.backPressed);
    // A pad is reported as its whole current state, not as events, so a press is the difference
    // from the last report, and the same state again presses nothing.
    keys.pad(1, pad); // still held
    frame = filled(keys);
    EXPECT_EQ(frame.keysPressed, 0);
    EXPECT_EQ(frame.keysHeld, navKeyBit(NavKey::Choose) | navKeyBit(NavKey::Left));
    EXPECT_FALSE(frame.backPressed) << "B held is one back press";
    keys.forgetPad(1);
    EXPECT_EQ(filled(keys).keysHeld, 0) << "an unplugged pad lets go";
}

// The two limits keep a trembling stick from pressing repeatedly: 0.45 from rest is not yet a
// press, 0.6 is, 0.4 and 0.5 keep it held, 0.3 lets go, and 0.55 presses anew.
TEST(NavKeys, TheStickHoldsPastHalfwayAndLetsGoOnlyUnderAThird) {
    struct Case {
        float y;
        bool held;
        bool pressed;
    };
    // Down the stick goes, trembles about 0.4, comes back, and is pushed again.
    const Case cases[] = {{0.2f, false, false}, {0.45f, false, false}, {0.6f, true, true},
                          {0.4f, true, false},  {0.5f, true, false},   {0.3f, false, false},
                          {0.55f, true, true},  {-0.7f, false, false}};
    // One object serves all the cases, because what 0.4 means depends on whether the stick was
    // already held.
    NavKeys keys;
    for (const Case& c : cases) {
        NavKeys::Pad pad;
        pad.stickY = c.y;
        keys.pad(0, pad);
        const InputFrame frame = filled(keys);
        // Down is masked out because the last case, -0.7, pushes the stick the other way.
        EXPECT_EQ((frame.keysHeld & navKeyBit(NavKey::Down)) != 0, c.held) << "stick at " << c.y;
        EXPECT_EQ((frame.keysPressed & navKeyBit(NavKey::Down)) != 0, c.pressed) << "stick at " << c.y;
    }
    NavKeys::Pad up;
    up.stickY = -0.9f;
    keys.pad(0, up);
    // The whole mask is compared here, so Down must be clear as well as Up set.
    EXPECT_EQ(filled(keys).keysHeld, navKeyBit(NavKey::Up)) << "up is negative y";
}

} // namespace
} // namespace lg::platform
