#pragma once

#include "game/autoplay/ScenePlayer.h"

#include <cstddef>

namespace lg {

// The decoration: tries every kind, some more than once, presses done, then replay, or home
// after the last round.
class DecorPlayer : public ScenePlayer {
  public:
    explicit DecorPlayer(bool lastRound) : lastRound_(lastRound) {}
    bool planNext(World& world, Finger& finger) override;
    std::string stageText() const override;
    // The scene is being left (replay or home was pressed).
    bool left() const { return left_; }

  private:
    bool lastRound_;
    std::size_t decorations_ = 0;
    bool done_ = false;
    double doneAt_ = 0;
    bool left_ = false;
};

} // namespace lg
