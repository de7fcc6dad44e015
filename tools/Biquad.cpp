/*
 * Computes filter coefficients and runs samples through them one at a time. The factories share
 * angleOf for the frequency terms, and the constructor scales the result for process, whose output
 * depends on the two previous inputs and outputs.
 */
#include "tools/Biquad.h"

#include <algorithm>
#include <cmath>

namespace lg::tools {

namespace {

struct Angle {
    double cosW, alpha;
};

Angle angleOf(double hz, double q, int sampleRate) {
    // Stays below half the sample rate, where the sine and with it alpha would reach zero: 15000
    // Hz at 22050 becomes 9922.5. q must not be zero, as it divides below.
    double nyquistSafe = std::min(hz, sampleRate * 0.45);
    double w = 2 * std::acos(-1.0) * nyquistSafe / sampleRate;
    return {std::cos(w), std::sin(w) / (2 * q)};
}

} // namespace

Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::lowPass(double cutoffHz, double q, int sampleRate) {
    Angle a = angleOf(cutoffHz, q, sampleRate);
    return {(1 - a.cosW) / 2, 1 - a.cosW, (1 - a.cosW) / 2, 1 + a.alpha, -2 * a.cosW, 1 - a.alpha};
}

Biquad Biquad::highPass(double cutoffHz, double q, int sampleRate) {
    Angle a = angleOf(cutoffHz, q, sampleRate);
    return {(1 + a.cosW) / 2, -(1 + a.cosW), (1 + a.cosW) / 2, 1 + a.alpha, -2 * a.cosW, 1 - a.alpha};
}

Biquad Biquad::bandPass(double centreHz, double q, int sampleRate) {
    Angle a = angleOf(centreHz, q, sampleRate);
    return {a.alpha, 0, -a.alpha, 1 + a.alpha, -2 * a.cosW, 1 - a.alpha};
}

void Biquad::retune(const Biquad& other) {
    b0_ = other.b0_;
    b1_ = other.b1_;
    b2_ = other.b2_;
    a1_ = other.a1_;
    a2_ = other.a2_;
}

float Biquad::process(float x) {
    // The memory is shifted only after use, older values first.
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

} // namespace lg::tools
