#pragma once

#include "game/autoplay/ScenePlayer.h"

#include <array>
#include <cstddef>

namespace lg {

// The decoration: tries every kind, some more than once, presses done, then replay, or home
// after the last round.
class DecorPlayer : public ScenePlayer {
  public:
    // Every kind once, then two of them again.
    static constexpr std::array<const char*, 6> kDecorations{"drink button", "napkin button", "salad button",
                                                             "sauce button", "drink button",  "salad button"};
    // A child watches the reward (the board growing in, the stars) before pressing on.
    static constexpr double kRewardSeconds = 2.0;

    explicit DecorPlayer(bool lastRound) : lastRound_(lastRound) {}
    bool planNext(World& world, Finger& finger) override;
    std::string stageText() const override;
    // The scene is being left (replay or home was pressed).
    bool through() const override { return left_; }

  private:
    bool lastRound_;
    std::size_t decorations_ = 0;
    bool done_ = false;
    double doneAt_ = 0;
    bool left_ = false;
};

} // namespace lg
