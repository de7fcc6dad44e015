#pragma once

#include "game/autoplay/ScenePlayer.h"

namespace lg {

// Anywhere: closes a full-screen ad as a child would, once its close button shows (and a
// rewarded clip has played to its end), and holds every other gesture back while it is up.
class AdCloser : public ScenePlayer {
  public:
    bool planNext(World& world, Finger& finger) override;
    std::string stageText() const override { return "an ad on the screen"; }
    // A rewarded clip shows how far it has played; a child who wants the reward waits for the end.
    static bool rewardedClipStillPlaying(World& world);
    // How many ads it has seen go.
    int closed() const { return closed_; }

  private:
    bool adUp_ = false;
    int closed_ = 0;
};

} // namespace lg
