#pragma once

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/cooking/StationStages.h"

#include <cstdint>
#include <set>
#include <vector>

namespace lg {

class Finger;
class Node;
class World;

// The right gesture of a station stage, as the station player is about to make it.
struct StationMove {
    const station::Stage& stage;
    Node* node = nullptr;
    Vec2 press{};  // where the finger goes down
    Vec2 target{}; // where the right drag lets go (the press point for a tap or a rub)
};

// The station player's stubborn side: before the right gesture of each stage it makes a
// child's mistakes, one per call, in an order and at places the seed picks: a drop beside
// the target, letting go midway, the wrong item at the wrong time, very fast taps, scrubbing
// into a corner. There is one pointer, so it never holds two items at once.
class StubbornChild {
  public:
    explicit StubbornChild(std::uint64_t seed) : random_(seed) {}

    // Plans the next mistake for this stage; false once the stage has had all of them.
    bool mistake(World& world, Finger& finger, const StationMove& move);
    // While the station runs on by itself: now and then a tap on something that is not
    // wanted now. False when it lets the moment pass.
    bool fidget(World& world, Finger& finger);

  private:
    enum class Mistake { DropBeside, LetGoMidway, WrongItem, FastTaps, IntoCorner, TapBeside };
    std::vector<Mistake> mistakesFor(station::Gesture gesture);
    bool make(Mistake mistake, World& world, Finger& finger, const StationMove& move);
    bool dropBeside(World& world, Finger& finger, const StationMove& move);
    bool wrongItem(World& world, Finger& finger, const StationMove& move);
    void scrubIntoCorner(World& world, Finger& finger, const StationMove& move);
    void scrubBothIntoOneCorner(World& world, Finger& finger, const StationMove& move);
    Vec2 randomPointOnScreen(World& world);
    Node* randomStationItem(World& world, const Node* besides);

    Random random_;
    const station::Stage* stage_ = nullptr;
    std::vector<Mistake> pending_;
    int cornerX_ = 0, cornerY_ = 0;
    double nextFidgetAt_ = 0;
};

} // namespace lg
