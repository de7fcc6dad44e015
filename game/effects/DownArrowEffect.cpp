/*
 * Reads the node's position once at start and hands the bob to one endless yoyo tween.
 */
#include "game/effects/DownArrowEffect.h"

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

namespace lg {

void DownArrowEffect::start() {
    const Vec3 at = node().position();
    tween::move(node(), {at.x, at.y - 0.2f, 0}, 0.5f).ease(Ease::OutSine).loops(-1, LoopType::Yoyo);
}

} // namespace lg
