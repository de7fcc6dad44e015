#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/input/Finger.h"

#include <functional>
#include <string>

namespace lg {

// The house-ad preview scene, for reviewing what the ad service shows: its buttons start the
// ads and ask for a banner, an interstitial and a rewarded video, and the diagnostics panel
// counts the rewards. With `tour` set, a finger presses through all of it by itself (start,
// interstitial, close, rewarded, close), so a headless run logs the whole cycle and
// screenshots at chosen times catch each ad.
class AdPreview : public Component {
  public:
    static constexpr const char* kTypeName = "AdPreview";
    static void describe(FieldList<AdPreview>& f);

    NodeHandle panel; // holds the AdsCallingScript
    bool tour = false;
    // Game time of the tour's interstitial: after the quiet start in which none may show.
    float interstitialAt = 11;

    // The rewarded button: the panel counts what comes of it.
    void watchRewarded();

    void start() override;
    void update() override;

  private:
    Routine Tour();
    // Taps the middle of an active node.
    void press(const std::string& name);
    bool visible(const std::string& name) const;

    static constexpr double kPoll = 0.1;
    Finger finger_;
    bool touring_ = false;
};

} // namespace lg
