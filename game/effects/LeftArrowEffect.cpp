/*
 * Captures the node's position at start, then leaves one endless yoyo tween to move it.
 */
#include "game/effects/LeftArrowEffect.h"

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

namespace lg {

void LeftArrowEffect::start() {
    const Vec3 at = node().position();
    tween::move(node(), {at.x + 0.2f, at.y, 0}, 0.5f).ease(Ease::OutSine).loops(-1, LoopType::Yoyo);
}

} // namespace lg
