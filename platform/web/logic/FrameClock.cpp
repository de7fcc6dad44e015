/*
 * Remembers the last timestamp and returns the clamped seconds between calls.
 */
#include "platform/web/logic/FrameClock.h"

#include <algorithm>

namespace lg::platform {

double FrameClock::step(double nowMilliseconds) {
    const double previous = last_;
    last_ = nowMilliseconds;
    if (!started_) {
        started_ = true;
        return 0;
    }
    // From 1000 to 1016 gives 0.016, from 1000 to 6000 gives 0.1, and a timestamp that goes
    // backwards gives 0.
    return std::clamp((nowMilliseconds - previous) / 1000.0, 0.0, kLongestStep);
}

} // namespace lg::platform
