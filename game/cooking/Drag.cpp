/*
 * Moves the object with the pointer, keeping the grab offset taken at pointer down; held_ lets
 * drag and up through only after a down, so an up is raised once per grab.
 */
#include "game/cooking/Drag.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace lg {

void Drag::describe(FieldList<Drag>& f) {
    f.field("offset", &Drag::offset);
}

void Drag::onPointerDown() {
    held_ = true;
    offset = world().input().grabOffset(node().position());
    ActionDownEvent.raise();
}

void Drag::onPointerDrag() {
    if (!held_) return;
    Vec2 target = world().input().followingGrab(offset);
    node().setPosition({target.x, target.y, 0});
    ActionMoveEvent.raise();
}

void Drag::onPointerUp() {
    if (!held_) return;
    held_ = false;
    ActionUpEvent.raise();
}

} // namespace lg
