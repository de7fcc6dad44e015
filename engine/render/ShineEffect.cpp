#include "engine/render/ShineEffect.h"

#include "engine/core/World.h"

#include <cmath>

namespace lg {

void ShineEffect::describe(FieldList<ShineEffect>& f) {
    f.field("speed", &ShineEffect::speed);
    f.field("interval", &ShineEffect::interval);
}

void ShineEffect::onEnable() { since_ = world().time(); }

float ShineEffect::bandPosition() const {
    if (!isActiveAndEnabled() || speed <= 0) return -1;
    double sweep = 1.0 / speed;
    double cycle = sweep + std::max(0.0f, interval);
    double t = std::fmod(world().time() - since_, cycle);
    return t < sweep ? static_cast<float>(t / sweep) : -1.0f;
}

} // namespace lg
