#pragma once

#include <cstdint>
#include <random>

namespace lg {

// The game's one seedable source of uniform random numbers.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t seed) { engine_.seed(seed); }
    // Uniform integer in [minInclusive, maxInclusive].
    int range(int minInclusive, int maxInclusive);
    // Uniform float in [0, 1], both ends included.
    float value();
    // Uniform float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);

  private:
    std::mt19937_64 engine_;
};

} // namespace lg
