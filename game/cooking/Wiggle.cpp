/*
 * Turns the node about z along a fading sine, measured from the rotation read in awake().
 */
#include "game/cooking/Wiggle.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"

#include <cmath>
#include <numbers>

namespace lg {

void Wiggle::awake() {
    rest_ = written_ = node().localRotation();
}

void Wiggle::update() {
    elapsed_ += world().deltaTime();
    if (elapsed_ >= kSeconds) {
        end();
        return;
    }
    float t = elapsed_ / kSeconds;
    // At t = 0.25 the sine is -1 and the fade 0.75, so the turn is -9 degrees.
    float swing = std::sin(t * kSwings * 2 * std::numbers::pi_v<float>) * (1 - t);
    written_ = rest_ + Vec3{0, 0, kDegrees * swing};
    node().setLocalRotation(written_);
}

void Wiggle::onPointerDown() {
    end();
}

void Wiggle::end() {
    if (node().localRotation() == written_) node().setLocalRotation(rest_);
    remove();
}

} // namespace lg
