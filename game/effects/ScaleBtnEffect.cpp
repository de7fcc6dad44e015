/*
 * Hands the pulse to one endless scale tween started at start.
 */
#include "game/effects/ScaleBtnEffect.h"

#include "engine/tween/Tween.h"

namespace lg {

void ScaleBtnEffect::start() {
    tween::scaleXY(node(), {1.1f, 1.1f}, 0.5f).ease(Ease::OutElastic).loops(-1, LoopType::Yoyo);
}

} // namespace lg
