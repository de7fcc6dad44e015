#pragma once

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace lg {

class World;
struct TweenState; // defined in TweenManager.cpp

// Owns every running tween. World::step advances it once per frame (frame step 6); tweens
// created while it advances begin in the next advance.
class TweenManager {
public:
    explicit TweenManager(World& world);
    ~TweenManager();

    // Frame step 6: applies every tween at the world's current time and runs completions.
    void advance();
    std::size_t activeCount() const;

    // Used by the functions of Tween.h.
    TweenState* state(TweenId id);
    Tween add(std::unique_ptr<TweenState> state);
    World& world() const { return world_; }

private:
    World& world_;
    std::vector<std::unique_ptr<TweenState>> tweens_;
    std::vector<std::unique_ptr<TweenState>> added_;
    TweenId nextId_ = 1;
};

} // namespace lg
