#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"

namespace lg {

// A small diagnostics panel that counts rewarded successes and failures in two labels. Its
// ad buttons are bound to the facade itself; the panel's own ad methods do nothing.
class AdsCallingScript : public Component {
  public:
    static constexpr const char* kTypeName = "AdsCallingScript";
    static void describe(FieldList<AdsCallingScript>& f);

    int success = 0;
    int fails = 0;
    NodeHandle successCount; // a Text
    NodeHandle failCOunt;    // a Text

    // Shows "0" in both labels; the counters keep their values.
    void InitializeAds();
    void RewardSuccessfull();
    void RewardFailed();
    void ShowIntersitial() {}
    void ShowBanner() {}
    void HideBanner() {}
    void ShowRewardedAd() {}

  private:
    static void show(const NodeHandle& label, const std::string& text);
};

} // namespace lg
