#pragma once

#include "game/ads/NimboNetwork.h"

namespace lg {

class HouseAdStage;

// The first network as house ads drawn by the game: banners at their screen position,
// interstitials and rewarded clips full screen. Loads take the configured time and fill at
// the configured rate; a full-screen ad expires after its lifetime, as a real one does. It
// reports the end of its initialisation from a thread of its own, as a real one may.
class HouseNimboNetwork : public NimboNetwork {
  public:
    explicit HouseNimboNetwork(HouseAdStage& stage) : stage_(stage) {}

    // Logs what it was told, as a real network would apply it to every request.
    void setAudience(const AdAudience& audience) override;
    void initialize(std::function<void()> done) override;
    std::unique_ptr<NimboBannerView> createBanner(const std::string& adUnit, AdSize size,
                                                  AdPosition position) override;
    void loadInterstitial(const std::string& adUnit, InterstitialLoaded done) override;
    void loadRewarded(const std::string& adUnit, RewardedLoaded done) override;

  private:
    HouseAdStage& stage_;
};

} // namespace lg
