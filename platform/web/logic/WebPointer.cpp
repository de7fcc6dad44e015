#include "platform/web/logic/WebPointer.h"

namespace lg::platform {

namespace {

// Far beyond any screen, so that nothing in the world lies under it.
constexpr float kNowhere = -1.0e6f;

} // namespace

void WebPointer::mouseDown(float x, float y) {
    if (fingerDown_ || mouseDown_) return;
    mouseDown_ = true;
    pending_.push_back({Kind::Press, x, y});
}

void WebPointer::mouseMove(float x, float y) {
    if (!fingerDown_) pending_.push_back({Kind::Move, x, y});
}

void WebPointer::mouseUp(float x, float y) {
    if (!mouseDown_) return;
    mouseDown_ = false;
    pending_.push_back({Kind::Release, x, y});
}

void WebPointer::touchStart(int touch, float x, float y) {
    if (fingerDown_ || mouseDown_) return;
    fingerDown_ = true;
    finger_ = touch;
    pending_.push_back({Kind::Press, x, y});
}

void WebPointer::touchMove(int touch, float x, float y) {
    if (fingerDown_ && touch == finger_) pending_.push_back({Kind::Move, x, y});
}

void WebPointer::touchEnd(int touch, float x, float y) {
    if (!fingerDown_ || touch != finger_) return;
    fingerDown_ = false;
    pending_.push_back({Kind::Release, x, y});
}

void WebPointer::touchCancel(int touch) {
    if (!fingerDown_ || touch != finger_) return;
    fingerDown_ = false;
    pending_.push_back({Kind::Release, kNowhere, kNowhere});
}

void WebPointer::back() {
    pending_.push_back({Kind::Back});
}

InputFrame WebPointer::poll(int screenWidth, int screenHeight) {
    InputFrame frame = state_;
    frame.backPressed = false;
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
    case Kind::Back:
        frame.backPressed = true;
        return true;
    case Kind::Move:
        break;
    case Kind::Press:
    case Kind::Release:
        if (changedThisFrame_) return false;
        changedThisFrame_ = true;
        frame.pointerDown = event.kind == Kind::Press;
        break;
    }
    frame.pointerX = event.x;
    frame.pointerY = event.y;
    return true;
}

} // namespace lg::platform
