#pragma once

#include "game/autoplay/ScenePlayer.h"
#include "game/autoplay/StubbornChild.h"

#include <cstdint>
#include <optional>
#include <string>

namespace lg {

class Node;

// Plays the cooking station as a child would: it looks at what the station offers now (a
// tool that carries a drag controller, a tappable cover, the next button) and gives the
// finger the gesture for it. It knows each stage's target, and nothing else about the game.
class StationPlayer : public ScenePlayer {
  public:
    StationPlayer() = default;
    // A stubborn player: a child's mistakes at every stage first, picked by the seed.
    explicit StationPlayer(std::uint64_t stubbornSeed) : stubborn_(std::in_place, stubbornSeed) {}

    // Plans the next gesture when there is something to do; false while there is not.
    bool planNext(World& world, Finger& finger) override;
    // The stage of the cooking sequence the player last acted on or now waits after.
    [[nodiscard]] int stage() const { return stage_; }
    [[nodiscard]] std::string stageText() const override;
    // True once the next button has been pressed and released.
    [[nodiscard]] bool through() const override { return nextReleased_; }

  private:
    bool tapNextButton(World& world, Finger& finger);
    bool tapCover(World& world, Finger& finger);
    bool dragTool(World& world, Finger& finger);
    bool rubPiece(World& world, Finger& finger);
    bool grateCheese(World& world, Finger& finger);
    void actedOn(int stage);
    // The stubborn child's mistake before `move`, when it has one left.
    bool mistakeFirst(World& world, Finger& finger, const StationMove& move);

    std::optional<StubbornChild> stubborn_;
    const Node* lastTool_ = nullptr;
    Vec2 lastToolAt_{};
    int stage_ = 1;
    bool waiting_ = false;
    bool nextPressed_ = false;
    bool nextReleased_ = false;
};

} // namespace lg
