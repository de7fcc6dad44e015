#pragma once

#include "platform/Platform.h"

#include <cstdint>
#include <deque>
#include <functional>

namespace lg::platform {

// Input for runs without a window: frames queued by a test or a script called every frame,
// on a screen of a fixed size (1280x720 unless told otherwise).
//
// Each poll starts from the previous frame (the pointer stays where it was, held or not;
// the back key is up again), then takes the next queued frame if there is one, else lets
// the script edit the frame. The screen size is always the fixed one.
class ScriptedEventSource : public EventSource {
  public:
    // Edits the coming frame; `frameIndex` counts polls from 0.
    using Script = std::function<void(InputFrame& frame, std::uint64_t frameIndex)>;

    explicit ScriptedEventSource(int screenWidth = 1280, int screenHeight = 720);

    void setScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // One frame's input, used by one poll, in the order pushed.
    void push(const InputFrame& frame) { queue_.push_back(frame); }
    std::size_t queuedFrames() const { return queue_.size(); }
    void setScript(Script script) { script_ = std::move(script); }

    InputFrame poll() override;
    std::uint64_t framesPolled() const { return polled_; }

  private:
    int width_;
    int height_;
    std::deque<InputFrame> queue_;
    Script script_;
    InputFrame last_{};
    std::uint64_t polled_ = 0;
};

} // namespace lg::platform
