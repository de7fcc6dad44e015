#include "engine/core/Random.h"

#include <algorithm>
#include <utility>

namespace lg {

// Our own draws instead of std:: distributions, whose results differ between standard
// libraries: a seed must replay the same game on desktop and web.
int Random::range(int minInclusive, int maxInclusive) {
    if (minInclusive > maxInclusive) std::swap(minInclusive, maxInclusive);
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxInclusive) - minInclusive) + 1;
    // Rejecting the first 2^64 mod span values leaves a whole number of equal buckets.
    const std::uint64_t threshold = (0 - span) % span;
    std::uint64_t draw = engine_();
    while (draw < threshold)
        draw = engine_();
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::value() {
    constexpr std::uint64_t kSteps = (1u << 24) - 1; // every step exact in a float
    return static_cast<float>(engine_() >> 40) / static_cast<float>(kSteps);
}

float Random::range(float minInclusive, float maxInclusive) {
    float picked = minInclusive + (maxInclusive - minInclusive) * value();
    return std::clamp(picked, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

} // namespace lg
