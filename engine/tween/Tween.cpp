/*
 * Implements the tween handle and the functions that create tweens or act on a node's tweens. Each
 * creator describes its animation as a TweenProperty and passes it to start, which builds a
 * TweenState and gives its ownership to the world's TweenManager. The handle that comes back holds
 * just the manager and an id. Its setters look the state up afresh on each call, so they can be
 * chained on a handle whose tween is gone or was never made.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <string>
#include <utility>

namespace lg {

// Null for an empty handle and for a finished tween. Use the pointer at once and don't store it:
// the manager deletes finished states at the end of an advance.
TweenState* Tween::liveState() const {
    return manager_ ? manager_->state(id_) : nullptr;
}

Tween& Tween::ease(Ease ease) {
    if (TweenState* s = liveState()) s->ease = ease;
    return *this;
}

Tween& Tween::delay(float seconds) {
    // A negative delay counts as none.
    if (TweenState* s = liveState()) s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    if (TweenState* s = liveState()) {
        // Any negative count plays for ever; zero plays once, like one.
        s->loops = count < 0 ? -1 : std::max(count, 1);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::speedBased() {
    if (TweenState* s = liveState()) s->speedBased = true;
    return *this;
}

// On a dead tween the callback is dropped and never runs.
Tween& Tween::onComplete(Component* owner, std::function<void()> callback) {
    if (TweenState* s = liveState()) s->setCompletion(owner, std::move(callback));
    return *this;
}

// Resumes through the owner by routine id instead of keeping the coroutine handle. Passing the
// owner to onComplete as well ties the callback to its lifetime, so the captured pointer is not
// used once the component has gone.
void Tween::await_suspend(Routine::Handle routine) {
    Component* owner = routine.promise().owner;
    const std::uint64_t id = routine.promise().id;
    onComplete(owner, [owner, id] { owner->resumeRoutineWaiting(id); });
}

void Tween::kill(bool complete) {
    if (manager_) manager_->kill(id_, complete);
}

// Being unfinished is not enough: live() must hold too, the same test the manager uses for its
// counts.
bool Tween::isActive() const {
    const TweenState* s = liveState();
    return s && s->live();
}

namespace tween {
namespace {

// Common path of all the creators. If the node lacks what the property needs, the result is an
// empty handle, on which setters, kill and isActive are harmless. Otherwise the tween waits in the
// manager's list of new tweens until the next advance, which leaves the caller time to configure
// it.
Tween start(Node& node, TweenProperty property, float duration) {
    if (!property.availableOn(node)) return {};
    World& world = node.world();
    return world.tweens().add(
        std::make_unique<TweenState>(std::move(property), NodeHandle(&node), duration, world.time()));
}

} // namespace

Tween move(Node& node, Vec3 worldTarget, float duration) {
    return start(node, TweenProperty::worldPosition(worldTarget), duration);
}

Tween localMove(Node& node, Vec3 localTarget, float duration) {
    return start(node, TweenProperty::localPosition(localTarget), duration);
}

// The mask names x alone, so the zeros for y and z are placeholders that are never written: a node
// at (2, 3, 0) moved to x = 5 ends at (5, 3, 0) unless something else moves it.
Tween localMoveX(Node& node, float x, float duration) {
    return start(node, TweenProperty::localPosition({x, 0, 0}, TweenProperty::kX), duration);
}

Tween localMoveY(Node& node, float y, float duration) {
    return start(node, TweenProperty::localPosition({0, y, 0}, TweenProperty::kY), duration);
}

Tween jump(Node& node, Vec3 worldTarget, float power, int jumps, float duration) {
    return start(node, TweenProperty::jump(worldTarget, power, jumps, false), duration);
}

Tween localJump(Node& node, Vec3 localTarget, float power, int jumps, float duration) {
    return start(node, TweenProperty::jump(localTarget, power, jumps, true), duration);
}

Tween rotateTo(Node& node, float worldDeg, float duration) {
    return start(node, TweenProperty::worldRotation(worldDeg), duration);
}

// Axis 2 is z, the screen axis.
Tween localRotateTo(Node& node, float localDeg, float duration) {
    return start(node, TweenProperty::localRotation(2, localDeg, false), duration);
}

// A relative turn is not shortened, so a delta of 720 makes two full turns.
Tween localRotateBy(Node& node, float deltaDeg, float duration) {
    return start(node, TweenProperty::localRotation(2, deltaDeg, true), duration);
}

Tween localRotateAxisTo(Node& node, char axis, float deg, float duration) {
    // Lower case only; the range test and the subtraction below rely on x, y and z being
    // neighbouring character codes, so 'y' gives axis 1.
    if (axis < 'x' || axis > 'z') {
        node.world().log().error("tween: node \"" + node.name() + "\" has no rotation axis '" +
                                 std::string(1, axis) + "' (x, y or z)");
        return {};
    }
    return start(node, TweenProperty::localRotation(axis - 'x', deg, false), duration);
}

Tween scale(Node& node, Vec3 target, float duration) {
    return start(node, TweenProperty::localScale(target), duration);
}

Tween scaleX(Node& node, float x, float duration) {
    return start(node, TweenProperty::localScale({x, 0, 0}, TweenProperty::kX), duration);
}

// The z scale stays as the node has it, since the mask leaves it out.
Tween scaleXY(Node& node, Vec2 xy, float duration) {
    return start(node, TweenProperty::localScale({xy.x, xy.y, 0}, TweenProperty::kX | TweenProperty::kY),
                 duration);
}

Tween color(Node& node, Color target, float duration) {
    return start(node, TweenProperty::color(target), duration);
}

// Changes alpha and leaves red, green and blue alone, whereas color() drives all four channels,
// alpha included.
Tween fade(Node& node, float alpha, float duration) {
    return start(node, TweenProperty::alpha(alpha), duration);
}

// The callback must not be empty, because each write calls it directly.
Tween value(Node& node, float from, float to, float duration, std::function<void(float)> apply) {
    return start(node, TweenProperty::value(from, to, std::move(apply)), duration);
}

// With complete set, callbacks run inside this call; tweens they start on the same node are
// neither killed nor counted.
int kill(Node& node, bool complete) {
    return node.world().tweens().killTarget(node, complete);
}
int pause(Node& node) {
    return node.world().tweens().pauseTarget(node);
}
int play(Node& node) {
    return node.world().tweens().playTarget(node);
}
int countActive(Node& node) {
    return node.world().tweens().countTarget(node);
}

} // namespace tween
} // namespace lg
