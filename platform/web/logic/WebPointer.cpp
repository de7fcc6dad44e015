/*
 * Turns mouse and touch callbacks into a queue of presses, moves and releases, which poll() drains
 * into a state that lasts from frame to frame. The callbacks first check which pointer is down, so
 * a mouse and a finger cannot mix. A drain stops before its second press or release, and the rest
 * waits in order for the next poll().
 */
#include "platform/web/logic/WebPointer.h"

#include <utility>

namespace lg::platform {

namespace {

// Far beyond any screen, so that nothing in the world lies under it.
constexpr float kNowhere = -1.0e6f;

} // namespace

bool WebPointer::queuePress(float x, float y) {
    // Decided anew at each press. The release of a kept press skips this check, so five can wait:
    // with three queued, a press makes four and its release five.
    dropRelease_ = pendingChanges_ >= kMostPendingChanges;
    if (dropRelease_) return false;
    ++pendingChanges_;
    pending_.push_back({Kind::Press, x, y});
    return true;
}

void WebPointer::queueRelease(float x, float y) {
    if (std::exchange(dropRelease_, false)) return;
    ++pendingChanges_;
    pending_.push_back({Kind::Release, x, y});
}

void WebPointer::queueMove(float x, float y) {
    if (dropRelease_) return; // the pointer of a dropped tap
    // Only neighbours fold, so a move before a press never swallows one after it.
    if (!pending_.empty() && pending_.back().kind == Kind::Move)
        pending_.back() = {Kind::Move, x, y};
    else
        pending_.push_back({Kind::Move, x, y});
}

void WebPointer::mouseDown(float x, float y) {
    if (fingerDown_ || mouseDown_) return;
    mouseDown_ = true;
    queuePress(x, y);
}

void WebPointer::mouseMove(float x, float y) {
    if (!fingerDown_) queueMove(x, y);
}

void WebPointer::mouseUp(float x, float y) {
    if (!mouseDown_) return;
    mouseDown_ = false;
    queueRelease(x, y);
}

void WebPointer::touchStart(int touch, float x, float y) {
    if (fingerDown_ || mouseDown_) return;
    fingerDown_ = true;
    finger_ = touch;
    queuePress(x, y);
}

void WebPointer::touchMove(int touch, float x, float y) {
    if (fingerDown_ && touch == finger_) queueMove(x, y);
}

void WebPointer::touchEnd(int touch, float x, float y) {
    if (!fingerDown_ || touch != finger_) return;
    fingerDown_ = false;
    queueRelease(x, y);
}

void WebPointer::touchCancel(int touch) {
    if (!fingerDown_ || touch != finger_) return;
    fingerDown_ = false;
    queueRelease(kNowhere, kNowhere);
}

void WebPointer::back() {
    backPending_ = true;
}

InputFrame WebPointer::poll(int screenWidth, int screenHeight) {
    // Starting from the last state keeps a held pointer down, and in its place, through frames
    // without events.
    InputFrame frame = state_;
    frame.backPressed = std::exchange(backPending_, false);
    changedThisFrame_ = false;
    while (!pending_.empty() && apply(pending_.front(), frame))
        pending_.pop_front();
    frame.screenWidth = screenWidth;
    frame.screenHeight = screenHeight;
    state_ = frame;
    return frame;
}

bool WebPointer::apply(const Event& event, InputFrame& frame) {
    switch (event.kind) {
    case Kind::Move:
        break;
    case Kind::Press:
    case Kind::Release:
        // Refused before the frame is touched, as the same event comes again in the next poll().
        if (changedThisFrame_) return false;
        changedThisFrame_ = true;
        --pendingChanges_;
        frame.pointerDown = event.kind == Kind::Press;
        break;
    }
    frame.pointerX = event.x;
    frame.pointerY = event.y;
    return true;
}

} // namespace lg::platform
