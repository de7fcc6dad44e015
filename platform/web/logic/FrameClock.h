#pragma once

namespace lg::platform {

// Turns the browser's animation-frame timestamps into game steps. A hidden tab gets no frames;
// when it comes back the gap is one short step, never minutes simulated in a burst.
class FrameClock {
  public:
    static constexpr double kLongestStep = 0.1; // seconds

    // Seconds since the previous frame (0 for the first), at most kLongestStep.
    double step(double nowMilliseconds);

  private:
    bool started_ = false;
    double last_ = 0;
};

} // namespace lg::platform
