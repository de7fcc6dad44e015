#include "game/cooking/Drag.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace lg {

void Drag::describe(FieldList<Drag>& f) {
    f.field("offset", &Drag::offset);
}

void Drag::onPointerDown() {
    held_ = true;
    Vec2 pointer = world().input().pointerWorld();
    offset = node().position() - Vec3{pointer.x, pointer.y, 0};
    ActionDownEvent.raise();
}

void Drag::onPointerDrag() {
    if (!held_) return;
    Vec2 pointer = world().input().pointerWorld();
    node().setPosition({pointer.x + offset.x, pointer.y + offset.y, 0});
    ActionMoveEvent.raise();
}

void Drag::onPointerUp() {
    if (!held_) return;
    held_ = false;
    ActionUpEvent.raise();
}

} // namespace lg
