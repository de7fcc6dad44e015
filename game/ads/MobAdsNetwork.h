#pragma once

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

#include <functional>

namespace lg {

enum class BannerStatus { Show = 0, Hide = 1 };

// The one place through which the game shows ads: the banner, the interstitial of the
// loading screen and the rewarded video of the dish selection. Its node survives scene
// loads; a copy in a reloaded scene removes itself so there is always exactly one.
//
// Until the ad networks are wired in, the networks behind it fill nothing: initialisation
// completes on the next frame, no banner or interstitial ever loads, and a rewarded request
// fails at once.
class MobAdsNetwork : public Component {
  public:
    static constexpr const char* kTypeName = "MobAdsNetwork";
    static void describe(FieldList<MobAdsNetwork>& f);

    using Action = std::function<void()>;

    static MobAdsNetwork* instance;

    bool initialized = false;
    BannerStatus statusOfBanner = BannerStatus::Show;
    Action successAction;
    Action failAction;

    void InitializeAds();
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewardedAd(Action success, Action fail);

    void awake() override;
    void onDestroy() override;

  private:
    void initializationComplete();

    bool initializing_ = false;
};

} // namespace lg
