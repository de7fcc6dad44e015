#pragma once

#include "game/autoplay/ScenePlayer.h"

namespace lg {

// The main menu: acknowledges the privacy panel when it is shown, then presses play.
class MenuPlayer : public ScenePlayer {
  public:
    bool planNext(World& world, Finger& finger) override;
    std::string stageText() const override;

  private:
    bool played_ = false;
};

} // namespace lg
