/*
 * Turns pointer events on one tool into a single call of the station's step handler. Press, drag
 * and release each look up the current stage row anew, and that row supplies the layer, the target
 * test, the optional hooks and the handler. A drag that reaches the target ends the hold and
 * removes the controller, so the release that follows does nothing. A release before that restores
 * the layer and sends the tool to the position stored in start().
 */
#include "game/cooking/Making_Drag.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/cooking/Making.h"
#include "game/cooking/StageCollider.h"
#include "game/cooking/StationActions.h"
#include "game/flow/GameManager.h"

namespace lg {

using namespace station;

void Making_Drag::describe(FieldList<Making_Drag>& f) {
    f.field("offset", &Making_Drag::offset);
    f.field("pos", &Making_Drag::pos);
}

void Making_Drag::awake() {
    enableStageCollider(node());
}

void Making_Drag::start() {
    // Home is wherever the tool stands at this moment, so the controller should be added only
    // after the tool's entry move has ended.
    pos = node().localPosition();
    Node* station = world().find("Making");
    makingScripting = station ? station->get<Making>() : nullptr;
}

const Stage* Making_Drag::stageNow() {
    return dragStageOf(node(), GameManager::Instance(world()));
}

DragContext Making_Drag::context() {
    return {world(), node(), makingScripting.get(), GameManager::Instance(world()), restingLayer_};
}

Node* Making_Drag::liftedLook(const Stage& stage) {
    // The roasted look is the first child of the coating, itself the first child of the piece. The
    // result is null if that chain is broken.
    if (stage.lifted == LiftedLook::RoastedLook) return firstChild(firstChild(&node()));
    return &node();
}

void Making_Drag::onPointerDown() {
    held_ = true;
    offset = world().input().grabOffset(node().position());
    playPickUpSound(world());
    if (const Stage* stage = stageNow()) pickUp(*stage);
    ActionDownEvent.raise();
}

void Making_Drag::pickUp(const Stage& stage) {
    Node* look = liftedLook(stage);
    // Only the roasted look has its layer remembered; other tools go back to "Default" on release.
    if (stage.lifted == LiftedLook::RoastedLook)
        if (const auto* sprite = look ? look->get<SpriteRenderer>() : nullptr)
            restingLayer_ = sprite->sortingLayer();
    setSortingLayer(look, stage.pickUpLayer);
    DragContext drag = context();
    if (stage.pickedUp) stage.pickedUp(drag);
}

void Making_Drag::onPointerDrag() {
    if (!held_) return;
    Vec2 target = world().input().steadyGrab(offset);
    node().setPosition({target.x, target.y, 0});
    if (const Stage* stage = stageNow()) tryArrive(*stage);
    ActionMoveEvent.raise();
}

// The order matters: the controller and collider go first, then the row's own hook runs, and the
// handler comes last, as it starts the next step.
bool Making_Drag::tryArrive(const Stage& stage) {
    Making* making = makingScripting.get();
    if (!making || !reachedTarget(stage, node(), world())) return false;
    DragContext drag = context();
    // A refusal leaves held_ set, so the tool keeps following the finger and is tested again on
    // the next drag event.
    if (stage.canHandOver && !stage.canHandOver(drag)) return false;
    // A row without a hitParticles test plays them; a row with one lets the round decide.
    handOver(!stage.hitParticles || stage.hitParticles(drag.round));
    if (stage.arrived) stage.arrived(drag);
    (making->*stage.handler)(node());
    return true;
}

void Making_Drag::handOver(bool hitParticles) {
    // The finger is still down here. Clearing this makes onPointerUp() return early, so the tool
    // isn't sent home from its target.
    held_ = false;
    remove();
    removeStageCollider(node());
    if (!hitParticles) return;
    for (const char* hit : {"hit1", "hit2", "hit3", "hit4"})
        playParticles(world(), hit);
}

void Making_Drag::onPointerUp() {
    if (!held_) return;
    held_ = false;
    if (const Stage* stage = stageNow()) putBack(*stage);
    ActionUpEvent.raise();
}

void Making_Drag::putBack(const Stage& stage) {
    setSortingLayer(liftedLook(stage), stage.lifted == LiftedLook::RoastedLook ? restingLayer_ : "Default");
    returnHome(node(), pos);
    DragContext drag = context();
    if (stage.putBack) stage.putBack(drag);
}

} // namespace lg
