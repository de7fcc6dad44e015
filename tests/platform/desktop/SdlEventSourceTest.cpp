// Only desktop builds have SDL.
#if LG_HAVE_DESKTOP

#include "platform/desktop/SdlEventSource.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

using platform::InputFrame;

// SDL's event queue without any window: events pushed here come out of the source's poll.
class SdlEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body is not run, so a machine without SDL
        // events reports a skip, not a failure.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << "SDL events: " << SDL_GetError();
        // Whatever is already in the queue is dropped, so a test's first poll sees what the test
        // pushed.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // number on error, so comparing with 1 catches both failures.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Positions are window pixels. A `which` of SDL_TOUCH_MOUSEID marks a mouse event that SDL
    // made from a touch.
    static void mouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    static void mouseMove(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels like the
    // mouse.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    static void key(SDL_Keycode code, Uint8 repeat = 0, Uint32 type = SDL_KEYDOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        push(e);
    }

    // There is no window to ask, so the size is given here; finger fractions scale by it, 0.5
    // across becoming pixel 500. Googletest builds a new fixture for each test, so held buttons
    // and keys do not carry over.
    platform::SdlEventSource source{nullptr, 1000, 500};
};

// Press and release are both queued before the first poll. If one poll applied both, the frame
// would show the button up and the click would be lost, so the release waits for the second poll.
TEST_F(SdlEvents, AQuickClickIsHeldForOneFrameAndReleasedInTheNext) {
    mouseButton(true, 100, 50);
    mouseButton(false, 100, 50);
    const InputFrame first = source.poll();
    EXPECT_TRUE(first.pointerDown);
    EXPECT_EQ(first.pointerX, 100);
    EXPECT_EQ(first.pointerY, 50);
    EXPECT_EQ(first.screenWidth, 1000);
    EXPECT_EQ(first.screenHeight, 500);
    EXPECT_FALSE(source.poll().pointerDown);
}

TEST_F(SdlEvents, TheMouseMovesThePointerHeldOrNotAndOnlyTheLeftButtonPresses) {
    mouseMove(30, 40);
    mouseButton(true, 30, 40, 0, SDL_BUTTON_RIGHT);
    InputFrame frame = source.poll();
    EXPECT_FALSE(frame.pointerDown);
    EXPECT_EQ(frame.pointerX, 30);
    // The press and the later move go into one poll, and the frame shows the button down at the
    // newest position, 200 and 300, not where it was pressed.
    mouseButton(true, 30, 40);
    mouseMove(200, 300);
    frame = source.poll();
    EXPECT_TRUE(frame.pointerDown);
    EXPECT_EQ(frame.pointerX, 200);
    EXPECT_EQ(frame.pointerY, 300);
}

TEST_F(SdlEvents, TheFirstFingerIsThePointerAndItsMouseEchoCountsNothing) {
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    // The echo is at 1, 1, so counting it would pull the pointer away from the finger's 0.5 * 1000
    // = 500 and 0.25 * 500 = 125.
    mouseButton(true, 1, 1, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    InputFrame frame = source.poll();
    EXPECT_TRUE(frame.pointerDown);
    EXPECT_EQ(frame.pointerX, 500);
    EXPECT_EQ(frame.pointerY, 125);

    // Finger 8 moves and lifts while finger 7 still holds the pointer. Only finger 7's move may
    // show: 0.6 * 1000 = 600 and 0.5 * 500 = 250.
    finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f);
    finger(SDL_FINGERUP, 8, 0.1f, 0.1f);
    finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f);
    frame = source.poll();
    EXPECT_TRUE(frame.pointerDown) << "the second finger's lift is not the pointer's";
    EXPECT_EQ(frame.pointerX, 600);
    EXPECT_EQ(frame.pointerY, 250);

    finger(SDL_FINGERUP, 7, 0.6f, 0.5f);
    EXPECT_FALSE(source.poll().pointerDown);
}

TEST_F(SdlEvents, EscapeAndTheAndroidBackKeyAreBackForTheFrameTheyWentDownIn) {
    key(SDLK_ESCAPE);
    EXPECT_TRUE(source.poll().backPressed);
    // No key-up was pushed in between, so the repeat field is what tells this event from a new
    // press.
    key(SDLK_ESCAPE, 1); // held down: auto-repeat
    EXPECT_FALSE(source.poll().backPressed);
    key(SDLK_AC_BACK);
    EXPECT_TRUE(source.poll().backPressed);
    key(SDLK_SPACE);
    EXPECT_FALSE(source.poll().backPressed);
}

TEST_F(SdlEvents, ArrowsSpaceAndEnterAreNavigationKeysHeldUntilReleased) {
    using platform::NavKey;
    using platform::navKeyBit;
    key(SDLK_RIGHT);
    key(SDLK_SPACE);
    InputFrame frame = source.poll();
    EXPECT_EQ(frame.keysPressed, navKeyBit(NavKey::Right) | navKeyBit(NavKey::Choose));
    EXPECT_EQ(frame.keysHeld, frame.keysPressed);
    EXPECT_FALSE(frame.backPressed);

    key(SDLK_SPACE, 1); // auto-repeat of a held key presses nothing more
    frame = source.poll();
    EXPECT_EQ(frame.keysPressed, 0);
    EXPECT_EQ(frame.keysHeld, navKeyBit(NavKey::Right) | navKeyBit(NavKey::Choose));

    // Space and Enter share the Choose bit, so Space has to be released first for Enter to count
    // as a new press. Unlike a quick click, a quick key is not spread over two frames: one frame
    // has it in keysPressed and already gone from keysHeld.
    key(SDLK_RIGHT, 0, SDL_KEYUP);
    key(SDLK_SPACE, 0, SDL_KEYUP);
    // Pressed and let go between two frames: still pressed in one.
    key(SDLK_RETURN);
    key(SDLK_RETURN, 0, SDL_KEYUP);
    frame = source.poll();
    EXPECT_EQ(frame.keysPressed, navKeyBit(NavKey::Choose));
    EXPECT_EQ(frame.keysHeld, 0);
    key(SDLK_a);
    EXPECT_EQ(source.poll().keysPressed, 0) << "other keys are not the game's";
}

TEST_F(SdlEvents, ClosingTheWindowIsQuit) {
    EXPECT_FALSE(source.poll().quit);
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    EXPECT_TRUE(source.poll().quit);
}

// 3,000 clicks in a burst once made the back key act 94 s later and a closed window wait as
// long. Now a few taps are kept, one press or release a frame, and the rest are dropped.
TEST_F(SdlEvents, AStormOfClicksIsBoundedAndBackAndQuitNeverWaitBehindIt) {
    for (int i = 0; i < 3000; ++i) {
        mouseButton(true, i % 900, 40);
        mouseMove(i % 900 + 1, 41);
        mouseButton(false, i % 900 + 1, 41);
    }
    // Escape and quit are queued behind 9,000 mouse events, yet the first poll has to report both,
    // so it cannot stop reading at the first click.
    key(SDLK_ESCAPE);
    SDL_Event close{};
    close.type = SDL_QUIT;
    push(close);
    const InputFrame first = source.poll();
    EXPECT_TRUE(first.backPressed);
    EXPECT_TRUE(first.quit);
    EXPECT_TRUE(first.pointerDown) << "the first click is kept";
    // Both counts start at 1 because the first frame, with its press, was polled above. The limit
    // of 100 frames ends the loop even if the button never settles.
    int frames = 1, presses = 1;
    bool down = true;
    while (frames < 100) {
        const InputFrame frame = source.poll();
        ++frames;
        if (frame.pointerDown && !down) ++presses;
        // Kept changes alternate between press and release, one a frame, so two frames in a row
        // with the button up mean that none is left.
        if (!frame.pointerDown && !down) break;
        down = frame.pointerDown;
    }
    // A click takes two changes, a press and a release, so half the limit is the number of clicks
    // kept. Draining takes one frame a change plus the idle frame that ends the loop, which leaves
    // one frame to spare in the next check.
    EXPECT_EQ(presses, platform::SdlEventSource::kMostPendingChanges / 2);
    EXPECT_LE(frames, platform::SdlEventSource::kMostPendingChanges + 2) << "drained in a few frames";
    mouseButton(true, 500, 60);
    EXPECT_TRUE(source.poll().pointerDown) << "a click after the storm comes at once";
}

} // namespace
} // namespace lg::test

#endif
