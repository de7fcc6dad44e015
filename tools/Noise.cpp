/*
 * Steps one xorshift32 state per sample, which next stretches to -1..1.
 */
#include "tools/Noise.h"

namespace lg::tools {

float Noise::unit() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // 24 bits fit a float exactly, so 1 is never reached.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

float Noise::next() {
    return unit() * 2.0f - 1.0f;
}

} // namespace lg::tools
