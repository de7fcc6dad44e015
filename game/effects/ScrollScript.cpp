/*
 * Each frame scales the velocity by the frame time, turns that step by the node's world angle and
 * adds it to the world position.
 */
#include "game/effects/ScrollScript.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace lg {

void ScrollScript::update() {
    const float dt = world().deltaTime();
    // With the defaults and dt = 0.5 the step is {-1.5, 0}.
    const Vec2 step{speed.x * direction.x * dt, speed.y * direction.y * dt};
    const Vec2 worldStep = Affine::trs({0, 0}, node().rotationZ(), {1, 1}).applyVector(step);
    const Vec3 at = node().position();
    node().setPosition({at.x + worldStep.x, at.y + worldStep.y, at.z});
}

} // namespace lg
