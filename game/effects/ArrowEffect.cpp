#include "game/effects/ArrowEffect.h"

#include "engine/tween/Tween.h"

namespace lg {

void ArrowEffect::start() {
    // 0.02 of scale at 0.1 a second: each leg lasts 0.2 s.
    tween::scaleX(node(), 0.98f, 0.1f).speedBased().ease(Ease::Linear).loops(-1, LoopType::Yoyo);
}

} // namespace lg
