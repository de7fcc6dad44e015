/*
 * Generates a wave one sample at a time from a phase that runs from 0 to 1 per cycle and carries
 * over between calls, so the pitch can change at any sample without breaking the wave. Noise
 * bypasses the phase.
 */
#include "tools/Oscillator.h"

#include <cmath>

namespace lg::tools {

namespace {

const double kTwoPi = 2 * std::acos(-1.0);

// The correction that rounds off a unit jump at phase 0 over one sample either side.
double polyBlep(double phase, double step) {
    // Just after the jump the correction climbs from -1 to 0, just before it from 0 to 1. A zero
    // step enters neither branch, so nothing divides by zero.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

} // namespace

bool waveNamed(const std::string& name, Wave& wave) {
    static const std::pair<const char*, Wave> kNames[] = {{"sine", Wave::Sine},
                                                          {"triangle", Wave::Triangle},
                                                          {"square", Wave::Square},
                                                          {"saw", Wave::Saw},
                                                          {"noise", Wave::Noise}};
    for (const auto& [known, value] : kNames) {
        if (name == known) {
            wave = value;
            return true;
        }
    }
    return false;
}

float Oscillator::next(double hz, int sampleRate) {
    if (wave_ == Wave::Noise) return noise_.next();
    // Capping the step at half a cycle lets one subtraction below bring the phase back under 1.
    double step = std::fmin(0.5, std::fabs(hz) / sampleRate);
    double value = 0;
    switch (wave_) {
    case Wave::Sine:
        value = std::sin(kTwoPi * phase_);
        break;
    case Wave::Triangle:
        value = 1 - 4 * std::fabs(phase_ - 0.5);
        break;
    case Wave::Square:
        // The upward jump is at phase 0; shifting by half a cycle brings the downward one at 0.5
        // there too.
        value =
            (phase_ < 0.5 ? 1 : -1) + polyBlep(phase_, step) - polyBlep(std::fmod(phase_ + 0.5, 1.0), step);
        break;
    case Wave::Saw:
        value = 2 * phase_ - 1 - polyBlep(phase_, step);
        break;
    case Wave::Noise:
        break;
    }
    phase_ += step;
    if (phase_ >= 1) phase_ -= 1;
    return static_cast<float>(value);
}

} // namespace lg::tools
