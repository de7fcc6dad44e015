/*
 * Turns the button 5 degrees on, then swings it from there to -5 at 45 degrees a second.
 */
#include "game/effects/ButtonEffect.h"

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

namespace lg {

void ButtonEffect::start() {
    Vec3 turned = node().localRotation();
    turned.z += 5;
    node().setLocalRotation(turned);
    tween::rotateTo(node(), -5, 45).speedBased().ease(Ease::Linear).loops(-1, LoopType::Yoyo);
}

} // namespace lg
