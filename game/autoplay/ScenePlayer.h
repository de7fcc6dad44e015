#pragma once

#include <string>

namespace lg {

class Finger;
class World;

// What the built-in player does in one visit of one scene: it looks at what the scene offers
// now and gives the finger the next gesture.
class ScenePlayer {
  public:
    virtual ~ScenePlayer() = default;
    // Plans the next gesture when there is something to do; false while there is not.
    virtual bool planNext(World& world, Finger& finger) = 0;
    // Where the player is in the scene, for the message when it gets stuck.
    virtual std::string stageText() const = 0;
    // Its part of the road is played: the station's next button was released, the decoration
    // left by replay or home.
    virtual bool through() const { return false; }
};

} // namespace lg
