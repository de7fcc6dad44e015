/*
 * Turns the platform's next input into the state of the current frame and sends pointer events to
 * one node per gesture. beginFrame runs first, since dispatchPointer reads the down and up edges
 * it leaves. A press picks its target by hit test once; drags and the release go to that same node
 * wherever the pointer is, until the target no longer holds.
 */
#include "engine/input/Input.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/input/HitTest.h"
#include "engine/render/Camera.h"

namespace lg {

Input::Input(World& world) : world_(world) {}

void Input::beginFrame() {
    // Taken before current_ is replaced, and from the pointer the game saw, so a press taken as
    // the Choose key leaves no down or up edge.
    previousDown_ = current_.pointerDown;
    const Vec2 screenBefore = pointerScreen();
    const std::uint8_t keysBefore = current_.keysHeld;
    current_ = next_;
    // The platform reports the back key and key presses once, in the frame they went down.
    next_.backPressed = false;
    next_.keysPressed = 0;
    if (scriptedKeys_) {
        current_.keysHeld = *scriptedKeys_;
        // Held now but not last frame: with 0b001 before and 0b011 now, only 0b010 counts as
        // pressed.
        current_.keysPressed = static_cast<std::uint8_t>(*scriptedKeys_ & ~keysBefore);
    }
    if (scriptedBack_) current_.backPressed = true;
    scriptedBack_ = false;
    // Set before takePressAsChoose, which converts the pointer to world coordinates through this
    // camera.
    if (current_.screenWidth > 0 && current_.screenHeight > 0)
        world_.camera().setScreenSize(current_.screenWidth, current_.screenHeight);
    if (takePressAsChoose()) {
        // Not dispatched: the game sees no pointer, left where it was.
        current_.pointerDown = false;
        current_.pointerX = screenBefore.x;
        current_.pointerY = screenBefore.y;
    }
    if (scripted_) {
        current_.pointerDown = scripted_->down;
        current_.pointerX = scripted_->screen.x;
        current_.pointerY = scripted_->screen.y;
    }
}

bool Input::takePressAsChoose() {
    const bool down = current_.pointerDown;
    const bool wentDown = down && !platformDownBefore_;
    platformDownBefore_ = down;
    if (!down) {
        pressTaken_ = false;
        return false;
    }
    // The filter is asked only in the frame the press begins; its answer stands until the pointer
    // lifts.
    if (wentDown) pressTaken_ = pressAsChoose_ && pressAsChoose_(pointerWorld());
    if (!pressTaken_) return false;
    const std::uint8_t choose = platform::navKeyBit(platform::NavKey::Choose);
    current_.keysHeld |= choose;
    if (wentDown) current_.keysPressed |= choose;
    return true;
}

Vec2 Input::pointerWorld() const {
    return world_.camera().screenToWorld(pointerScreen());
}

Vec3 Input::grabOffset(Vec3 position) const {
    Vec2 pointer = pointerWorld();
    return position - Vec3{pointer.x, pointer.y, 0};
}

void Input::dispatchPointer() {
    if (pointerWentDown()) {
        beginGesture();
    } else if (pointerHeld()) {
        noteTravel();
        sendToTarget(&Component::onPointerDrag);
    } else if (pointerWentUp()) {
        noteTravel();
        sendToTarget(&Component::onPointerUp);
        endGesture();
    }
}

void Input::noteTravel() {
    if ((pointerWorld() - pressWorld_).length() > dragSlop_) travelled_ = true;
}

void Input::beginGesture() {
    pressWorld_ = pointerWorld();
    travelled_ = false;
    HitTest::Target hit = HitTest::topmostAt(world_, pointerWorld());
    target_ = NodeHandle(hit.node);
    targetCollider_ = hit.collider;
    sendToTarget(&Component::onPointerDown);
}

void Input::endGesture() {
    target_ = NodeHandle();
    targetCollider_ = 0;
}

// A component's handler may destroy or deactivate the node or take its collider away; from
// then on no component of the node hears of this gesture again.
void Input::sendToTarget(void (Component::*event)()) {
    if (!gestureStillHeld()) {
        endGesture();
        return;
    }
    for (Component* component : target_->components()) {
        // Checked again before each component, because the handler just called may have ended the
        // gesture for this node.
        if (!gestureStillHeld()) {
            endGesture();
            return;
        }
        if (component->isActiveAndEnabled()) (component->*event)();
    }
}

bool Input::gestureStillHeld() const {
    Node* node = target_.get();
    if (!node || !HitTest::isLiveAndActive(*node)) return false;
    if (targetCollider_ == 0) return true;
    for (Component* component : node->components())
        if (component->id() == targetCollider_) return component->enabled();
    return false;
}

} // namespace lg
