#pragma once

#include "platform/Platform.h"

#include <deque>

namespace lg::platform {

// The browser's mouse and touch events to the one-pointer input of a frame, with the
// desktop's rules: the mouse or the first finger down is the pointer (other fingers are
// ignored until it lifts), and a frame carries at most one press or release, so a quick tap
// whose down and up arrive together is seen held for one frame and released in the next.
// Positions are canvas pixels. Pure logic: the web event source feeds it from html5.h.
//
// A storm of taps cannot pile up: once kMostPendingChanges presses and releases wait, a new
// tap is dropped whole (its press and its release), and moves in a row fold into the last,
// so a kept press waits a few frames at most. The back key never waits behind taps: it is
// seen in the next frame.
class WebPointer {
  public:
    static constexpr int kMostPendingChanges = 4;

    void mouseDown(float x, float y);
    void mouseMove(float x, float y);
    void mouseUp(float x, float y);
    void touchStart(int touch, float x, float y);
    void touchMove(int touch, float x, float y);
    void touchEnd(int touch, float x, float y);
    // A cancelled touch (the browser or the system took it over) is no tap: it lets go far
    // outside the screen, where no button is hit and a held piece goes back home.
    void touchCancel(int touch);
    void back();

    // This frame's input on a screen of the given pixel size.
    InputFrame poll(int screenWidth, int screenHeight);

  private:
    enum class Kind { Press, Move, Release };
    struct Event {
        Kind kind;
        float x = 0, y = 0;
    };
    // False when the event must wait for the next frame.
    bool apply(const Event& event, InputFrame& frame);
    // Queues a press (false: dropped, so its release goes too) or a release.
    bool queuePress(float x, float y);
    void queueRelease(float x, float y);
    void queueMove(float x, float y);

    std::deque<Event> pending_;
    int pendingChanges_ = 0;
    bool dropRelease_ = false;
    bool backPending_ = false;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    int finger_ = 0;
    bool changedThisFrame_ = false;
    InputFrame state_{};
};

} // namespace lg::platform
