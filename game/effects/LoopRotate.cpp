#include "game/effects/LoopRotate.h"

#include "engine/tween/Tween.h"

namespace lg {

void LoopRotate::start() {
    // The short-way rule makes -1080 a target of -720 from rest at 0: two turns a run.
    tween::rotateTo(node(), -1080, 45).speedBased().ease(Ease::Linear).loops(-1, LoopType::Restart);
}

} // namespace lg
