#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/ads/AdSettings.h"
#include "game/ads/HouseAdScreen.h"

#include <functional>
#include <optional>
#include <string>

namespace lg {

class Node;

// What both house-ad networks share: their settings, the clock their loads wait on, the
// fill rolls, and the one full-screen ad that may be up at a time. Its node, below the ad
// facade's, holds every house ad drawn.
class HouseAdStage : public Component {
  public:
    explicit HouseAdStage(HouseAdSettings settings);

    const HouseAdSettings& settings() const { return settings_; }
    double now() const;

    // Runs `then` after `seconds` of game time, unless this stage goes first.
    void after(double seconds, std::function<void()> then);

    // The outcome of one load on a network with these settings: nothing when an ad fills,
    // else the network's error text.
    std::optional<std::string> loadProblem(const HouseNetworkSettings& network, const std::string& what);

    // A plain log line "house ads: <text>".
    void note(const std::string& text);

    // No other full-screen ad is up and the quiet start of the run is over.
    bool mayShowFullScreen() const;
    // Opens a full-screen ad (the caller checked mayShowFullScreen).
    void openScreen(HouseAdScreen::Kind kind, std::function<void()> onReward, HouseAdScreen::Closed onClosed);

  private:
    Routine delayed(double seconds, std::function<void()> then);

    HouseAdSettings settings_;
    bool screenOpen_ = false;
};

} // namespace lg
