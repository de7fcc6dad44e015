#pragma once

#include <cstdint>

namespace lg::tools {

// White noise from a fixed seed (xorshift32), so every build makes the same sounds.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}

    // Uniform in -1..1.
    float next();
    // Uniform in 0..1.
    float unit();

  private:
    std::uint32_t state_;
};

} // namespace lg::tools
