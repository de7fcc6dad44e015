#pragma once

#include "engine/core/Component.h"
#include "game/ads/HouseAdArt.h"

#include <functional>

namespace lg {

// A full-screen house ad while it is up: an interstitial whose close button appears after a
// few seconds, or a rewarded clip with a countdown that grants the reward when it ends (its
// close button is there from the start: closing early forgoes the reward). Sits on the
// screen's root node and ends it when closed. It also ends by itself after a short while
// (a rewarded clip not before it has run out), so a child who never finds the close button
// is not held there.
class HouseAdScreen : public Component {
  public:
    static constexpr double kEndsBySelfSeconds = 15;

    enum class Kind { Interstitial, Rewarded };
    // watchedToTheEnd: a rewarded clip ran out (an interstitial always counts as watched).
    using Closed = std::function<void(bool watchedToTheEnd)>;

    struct Setup {
        Kind kind = Kind::Interstitial;
        double openedAt = 0;    // game time
        double closeAfter = 0;  // interstitial: seconds until it can be closed
        double clipSeconds = 0; // rewarded: length of the clip
        std::function<void()> onReward;
        Closed onClosed;
    };

    HouseAdScreen(houseAdArt::ScreenParts parts, Setup setup);

    // Wires the close button and shows the first moment; the opener calls it at once, so the
    // frame in which the ad opens already draws it right.
    void begin();
    void update() override;
    // What the close button does.
    void close();

  private:
    double elapsed() const;
    double endsBySelfAt() const;
    void showInterstitialCountdown(double remaining);
    void showClipProgress(double remaining);

    houseAdArt::ScreenParts parts_;
    Setup setup_;
    bool rewardGranted_ = false;
    bool closed_ = false;
};

} // namespace lg
