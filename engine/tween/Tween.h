#pragma once

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace lg {

class Component;
class TweenManager;
class TweenState;

enum class LoopType { Restart, Yoyo, Incremental };

using TweenId = std::uint64_t;

// A weak handle to one tween, returned by the tween functions below; its setters configure
// the tween before it first advances (in the same frame). Calls on a dead tween do nothing.
//
//   tween::localMove(node, {3.34f, -2.72f, 0}, 0.7f).ease(Ease::OutBack)
//       .onComplete(this, [this] { showPointer2(); });
//   co_await tween::localMove(node, {3.34f, -2.72f, 0}, 0.7f);   // in a routine
class Tween {
  public:
    Tween() = default;
    Tween(TweenManager* manager, TweenId id) : manager_(manager), id_(id) {}

    Tween& ease(Ease ease);
    Tween& delay(float seconds);
    // count: total number of plays; -1 plays for ever.
    Tween& loops(int count, LoopType type = LoopType::Restart);
    // The duration given is a speed (units or degrees per second): duration = distance / speed,
    // measured when the tween starts playing.
    Tween& speedBased();
    // Runs when the last loop ends, unless `owner` (may be null) has gone by then.
    Tween& onComplete(Component* owner, std::function<void()> callback);

    void kill(bool complete = false);
    bool isActive() const;
    TweenId id() const { return id_; }

    // In a routine, `co_await tween` goes on right where its completion callback would run
    // (frame step 6, just after the final value); awaiting takes that callback. A tween
    // that never completes (killed, or made for a missing node) keeps the routine waiting
    // until it is stopped, as a callback chain would stop there.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}

  private:
    TweenState* liveState() const;

    TweenManager* manager_ = nullptr;
    TweenId id_ = 0;
};

namespace tween {

// Position tweens; z of the target is used as given.
Tween move(Node& node, Vec3 worldTarget, float duration);
Tween localMove(Node& node, Vec3 localTarget, float duration);
Tween localMoveX(Node& node, float x, float duration);
Tween localMoveY(Node& node, float y, float duration);
// Hops to the target in `jumps` arcs of height `power` (y up); the ease runs over the whole
// jump, arcs included.
Tween jump(Node& node, Vec3 worldTarget, float power, int jumps, float duration);
Tween localJump(Node& node, Vec3 localTarget, float power, int jumps, float duration);

// Rotation about the screen axis, degrees. "To" first moves the target by one turn when it
// lies more than 180 degrees from the current angle; "by" adds to the current angle.
Tween rotateTo(Node& node, float worldDeg, float duration);
Tween localRotateTo(Node& node, float localDeg, float duration);
Tween localRotateBy(Node& node, float deltaDeg, float duration);
// One Euler axis ('x', 'y' or 'z') of the local rotation, with the same one-turn rule.
Tween localRotateAxisTo(Node& node, char axis, float deg, float duration);

Tween scale(Node& node, Vec3 target, float duration);
Tween scaleX(Node& node, float x, float duration);
Tween scaleXY(Node& node, Vec2 xy, float duration);

// Sprite colour of the node's SpriteRenderer (a node without one gets a dead tween).
Tween color(Node& node, Color target, float duration);
Tween fade(Node& node, float alpha, float duration);

// Generic: animate a float from `from` to `to`, calling `apply` each advance. Lives while
// `node` lives.
Tween value(Node& node, float from, float to, float duration, std::function<void(float)> apply);

// By target node; return how many tweens were affected.
int kill(Node& node, bool complete = false);
int pause(Node& node);
int play(Node& node);
int countActive(Node& node);

} // namespace tween
} // namespace lg
