#pragma once

#include "game/autoplay/ScenePlayer.h"

namespace lg {

class Node;

// The dish selection: swipes the carousel until the dish is in the middle, unlocks it with
// the rewarded video when it is locked, and presses it.
class SelectionPlayer : public ScenePlayer {
  public:
    explicit SelectionPlayer(int dish) : dish_(dish) {}
    bool planNext(World& world, Finger& finger) override;
    std::string stageText() const override;

  private:
    bool swipeTowardsDish(World& world, Finger& finger);
    bool pressDish(World& world, Finger& finger, Node& dish);

    int dish_;
    std::string stage_ = "the carousel";
};

} // namespace lg
