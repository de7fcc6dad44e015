#include "engine/render/ShineEffect.h"

#include "engine/core/World.h"

#include <cmath>

namespace lg {

void ShineEffect::describe(FieldList<ShineEffect>& f) {
    f.field("speed", &ShineEffect::speed);
    f.field("interval", &ShineEffect::interval);
}

void ShineEffect::onEnable() {
    since_ = world().time();
}

float ShineEffect::bandPosition() const {
    if (!isActiveAndEnabled() || speed <= 0) return -1;
    double sweep = 1.0 / speed;
    double cycle = sweep + std::max(0.0f, interval);
    // Within a micro-second, like waits: game time summed from 1/60 s frames lands a hair
    // short of the end of a sweep.
    constexpr double kTimeTolerance = 1e-6;
    double t = std::fmod(world().time() - since_ + kTimeTolerance, cycle);
    return t < sweep ? static_cast<float>(t / sweep) : -1.0f;
}

} // namespace lg
