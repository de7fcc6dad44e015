/*
 * Computes a sound layer's gain as the product of rise, decay and closing fade, which may overlap
 * in short layers.
 */
#include "tools/Envelope.h"

#include <algorithm>
#include <cmath>

namespace lg::tools {

double Envelope::level(double t, double length) const {
    if (t < 0 || t >= length) return 0;
    double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    // One `decay` after the attack ends, about 0.37 remains.
    double fall = decay > 0 && t > attack ? std::exp(-(t - attack) / decay) : 1.0;
    double fade = release > 0 ? std::clamp((length - t) / release, 0.0, 1.0) : 1.0;
    return rise * fall * fade;
}

Envelope Envelope::withFasterDecay(double factor) const {
    Envelope faster = *this;
    if (factor > 0) faster.decay = decay / factor;
    return faster;
}

} // namespace lg::tools
