/*
 * Serves queued frames first and the script otherwise, carrying each frame over to the next poll.
 */
#include "platform/headless/ScriptedEventSource.h"

namespace lg::platform {

ScriptedEventSource::ScriptedEventSource(int screenWidth, int screenHeight)
    : width_(screenWidth), height_(screenHeight) {}

void ScriptedEventSource::setScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

InputFrame ScriptedEventSource::poll() {
    InputFrame frame = last_;
    frame.backPressed = false;
    if (!queue_.empty()) {
        frame = queue_.front();
        queue_.pop_front();
    } else if (script_) {
        script_(frame, polled_);
    }
    // Set last, so a size written by a queued frame or the script is overwritten. Queued frames
    // count in `polled_` too: after two of them the script's first index is 2.
    frame.screenWidth = width_;
    frame.screenHeight = height_;
    ++polled_;
    last_ = frame;
    return frame;
}

} // namespace lg::platform
