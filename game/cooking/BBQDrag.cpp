#include "game/cooking/BBQDrag.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "game/cooking/Making.h"
#include "game/cooking/StageCollider.h"
#include "game/cooking/StationActions.h"

#include <algorithm>
#include <string>

namespace lg {

using namespace station;

void BBQDrag::describe(FieldList<BBQDrag>& f) {
    f.field("offset", &BBQDrag::offset);
}

void BBQDrag::awake() {
    enableStageCollider(node());
}

void BBQDrag::onPointerDown() {
    held_ = true;
    offset = world().input().grabOffset(node().localPosition());
    playPickUpSound(world());
    hidePointer(world(), "pointer3");
    ActionDownEvent.raise();
}

void BBQDrag::onPointerDrag() {
    if (!held_) return;
    Vec2 target = world().input().followingGrab(offset);
    movement_.check(node().localPosition());
    node().setLocalPosition({std::clamp(target.x, kMinX, kMaxX), std::clamp(target.y, kMinY, kMaxY), 0});
    if (movement_.progress()) rub();
    ActionMoveEvent.raise();
}

void BBQDrag::rub() {
    Node* coating = firstChild(&node());
    float alpha = spriteAlpha(coating);
    if (alpha < 1) {
        setWhiteAlpha(coating, alpha + 0.1f);
        return;
    }
    finish();
}

void BBQDrag::finish() {
    held_ = false;
    remove();
    removeStageCollider(node());
    tween::kill(node());
    ++Making::piecesCount;
    world().log().info("placement count" + std::to_string(Making::piecesCount));
}

void BBQDrag::onPointerUp() {
    if (!held_) return;
    held_ = false;
    showPointer(world(), "pointer3");
    ActionUpEvent.raise();
}

} // namespace lg
