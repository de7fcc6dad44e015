#include "game/cooking/CheeseDrag.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "game/cooking/Making.h"
#include "game/cooking/StageCollider.h"
#include "game/cooking/StationActions.h"

#include <algorithm>

namespace lg {

using namespace station;

void CheeseDrag::describe(FieldList<CheeseDrag>& f) {
    f.field("offset", &CheeseDrag::offset);
}

void CheeseDrag::awake() {
    enableStageCollider(node());
}

void CheeseDrag::onPointerDown() {
    held_ = true;
    offset = world().input().grabOffset(node().position());
    playPickUpSound(world());
    tween::pause(node());
    ActionDownEvent.raise();
}

void CheeseDrag::onPointerDrag() {
    if (!held_) return;
    float y = world().input().followingGrab(offset).y;
    movement_.check(node().position());
    node().setLocalPosition({kRailX, std::clamp(y, kMinY, kMaxY), 0});
    if (movement_.progress()) grate();
    ActionMoveEvent.raise();
}

void CheeseDrag::grate() {
    Vec3 scale = node().localScale();
    if (scale.x <= kDoneScale) {
        finish();
        return;
    }
    playParticles(world(), "cheesepar");
    node().setLocalScale({scale.x - kShrinkStep, scale.y - kShrinkStep, 0});
}

void CheeseDrag::finish() {
    held_ = false;
    remove();
    removeStageCollider(node());
    stopParticles(world(), "cheesepar");
    tween::kill(node());
    Node* station = world().find("Making");
    if (Making* making = station ? station->get<Making>() : nullptr) making->crusherOut(node());
}

void CheeseDrag::onPointerUp() {
    if (!held_) return;
    held_ = false;
    stopParticles(world(), "cheesepar");
    ActionUpEvent.raise();
}

} // namespace lg
