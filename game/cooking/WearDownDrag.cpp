/*
 * Turns pointer events into steps of work: a press takes the grab offset, a drag frame feeds the
 * to-and-fro test and places the node, a release ends the hold. The derived kind supplies
 * position, region and effect through virtual hooks.
 */
#include "game/cooking/WearDownDrag.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "game/cooking/StageCollider.h"
#include "game/cooking/StationActions.h"

namespace lg {

using namespace station;

void WearDownDrag::awake() {
    enableStageCollider(node());
}

void WearDownDrag::onPointerDown() {
    held_ = true;
    offset = world().input().grabOffset(measuredPosition());
    playPickUpSound(world());
    grabbed();
    ActionDownEvent.raise();
}

void WearDownDrag::onPointerDrag() {
    if (!held_) return;
    Vec2 target = world().input().followingGrab(offset);
    // Measured before the node is placed, so the test sees where the previous frame left it.
    movement_.check(measuredPosition());
    node().setLocalPosition(placeInRegion(target));
    if (movement_.progress()) worked();
    ActionMoveEvent.raise();
}

void WearDownDrag::onPointerUp() {
    if (!held_) return;
    held_ = false;
    released();
    ActionUpEvent.raise();
}

void WearDownDrag::finish() {
    held_ = false;
    remove();
    removeStageCollider(node());
    tween::kill(node());
}

} // namespace lg
