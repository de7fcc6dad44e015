#include "game/effects/Rotation.h"

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

namespace lg {

void Rotation::start() {
    Vec3 turned = node().localRotation();
    turned.z += 5;
    node().setLocalRotation(turned);
    // From 5 degrees the short-way rule makes the target -14640 (shown as 120 degrees).
    tween::rotateTo(node(), -15000, 20).speedBased().ease(Ease::Linear);
}

} // namespace lg
