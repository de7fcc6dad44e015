#pragma once

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace lg {

class World;
class TweenState;

// Owns every running tween. World::step advances it once per frame (frame step 6); tweens
// created while it advances begin in the next advance. Within an advance tweens run in the
// order they were made, each completion callback right after its tween's final value.
class TweenManager {
  public:
    explicit TweenManager(World& world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Frame step 6: applies every tween at the world's current time and runs completions.
    void advance();
    // Tweens not yet finished whose target is still there.
    std::size_t activeCount() const;

    // Used by the functions of Tween.h. state() is null once the tween has finished.
    TweenState* state(TweenId id);
    Tween add(std::unique_ptr<TweenState> state);
    World& world() const { return world_; }

    // complete: jump to the end and run the completion callback; otherwise just stop.
    void kill(TweenId id, bool complete);
    // By target node; each returns how many tweens it affected.
    int killTarget(const Node& node, bool complete);
    int pauseTarget(const Node& node);
    int playTarget(const Node& node);
    int countTarget(const Node& node) const;

  private:
    void finish(TweenState& tween, bool complete);
    template <class Fn> int forEachLiveOn(const Node& node, Fn&& fn) const;

    World& world_;
    // Both kept in creation order (ascending ids); added_ joins tweens_ when an advance begins.
    std::vector<std::unique_ptr<TweenState>> tweens_;
    std::vector<std::unique_ptr<TweenState>> added_;
    TweenId nextId_ = 1;
};

} // namespace lg
