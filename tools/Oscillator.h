#pragma once

#include "tools/Noise.h"

#include <cstdint>
#include <string>

namespace lg::tools {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// "sine", "triangle", "square", "saw" or "noise"; false for anything else.
bool waveNamed(const std::string& name, Wave& wave);

// One voice of a wave shape. Square and saw are smoothed at their jumps (poly-BLEP), so high
// notes do not alias into harsh whistles; noise ignores the frequency.
class Oscillator {
  public:
    explicit Oscillator(Wave wave, std::uint32_t seed = 1) : wave_(wave), noise_(seed) {}

    // The next sample, in -1..1, at `hz`.
    float next(double hz, int sampleRate);

  private:
    Wave wave_;
    double phase_ = 0; // 0..1
    Noise noise_;
};

} // namespace lg::tools
