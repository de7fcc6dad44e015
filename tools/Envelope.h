#pragma once

namespace lg::tools {

// The loudness shape of one sound layer: a linear rise over `attack`, then an exponential
// fall with time constant `decay` (0 holds the level), and a linear fade over the last
// `release` seconds, so no layer ever starts or stops with a click.
struct Envelope {
    double attack = 0.003;
    double decay = 0;
    double release = 0.01;

    // The level 0..1 at `t` seconds into a layer of `length` seconds.
    double level(double t, double length) const;
    // The same shape with its decay shortened by `factor` (higher partials of a bell ring
    // out sooner than its fundamental).
    Envelope withFasterDecay(double factor) const;
};

} // namespace lg::tools
