/*
 * Moves the node with the pointer between press and release, holding it at the grabbed point and
 * inside the visible area. The press stores the grab offset and the resting layer, which the drag
 * and the release then rely on.
 */
#include "game/demo/DemoDrag.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cstdio>

namespace lg {

void DemoDrag::awake() {
    // Kept from the start rather than read at each press, since a press during the drop bounce
    // would otherwise take a half-way scale as the resting one.
    restScale_ = node().localScale();
    if (world().assets().sortingLayer(dragLayer) < 0)
        world().log().error("DemoDrag on \"" + node().name() + "\": unknown sorting layer \"" + dragLayer +
                            "\"");
}

void DemoDrag::onPointerDown() {
    grabOffset_ = world().input().grabOffset(node().position());
    // Stops a drop bounce still running, which would compete with the lift for the scale.
    tween::kill(node());
    tween::scale(node(), restScale_ * liftScale, 0.15f).ease(Ease::OutBack);
    setDrawnOnTop(true);
    if (pickUpSound)
        if (auto* source = pickUpSound->get<SoundSource>()) source->play();
}

void DemoDrag::onPointerDrag() {
    node().setPosition(followPosition());
}

void DemoDrag::onPointerUp() {
    node().setPosition(followPosition());
    tween::scale(node(), restScale_, 0.35f).ease(Ease::OutBounce);
    setDrawnOnTop(false);
    char where[64];
    std::snprintf(where, sizeof where, "%.2f, %.2f", node().position().x, node().position().y);
    world().log().info("demo: " + node().name() + " dropped at " + where);
}

// The clamp applies to the node's position, not its edges, so part of the sprite can hang off
// screen. Depth is left as it was.
Vec3 DemoDrag::followPosition() const {
    Vec2 target = world().input().followingGrab(grabOffset_);
    Rect screen = world().camera().visibleRect();
    target.x = std::clamp(target.x, screen.minX, screen.maxX);
    target.y = std::clamp(target.y, screen.minY, screen.maxY);
    return {target.x, target.y, node().position().z};
}

void DemoDrag::setDrawnOnTop(bool onTop) {
    auto* sprite = node().get<SpriteRenderer>();
    if (!sprite) return;
    if (onTop) {
        // Calls must alternate between true and false: a second true in a row would store the drag
        // layer as the resting one.
        restLayer_ = sprite->sortingLayer();
        sprite->setSortingLayer(dragLayer);
    } else {
        sprite->setSortingLayer(restLayer_);
    }
}

} // namespace lg
