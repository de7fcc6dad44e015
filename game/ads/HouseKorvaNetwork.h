#pragma once

#include "game/ads/AdSettings.h"
#include "game/ads/KorvaNetwork.h"

#include <set>
#include <string>

namespace lg {

class HouseAdStage;

// The second network as house ads drawn by the game. The rewarded placement of the settings
// plays a rewarded clip, any other placement an interstitial. A placement shows once per
// load; loads before initialisation fail, as a real network's do.
class HouseKorvaNetwork : public KorvaNetwork {
  public:
    HouseKorvaNetwork(HouseAdStage& stage, const AdSettings& settings)
        : stage_(stage), rewardedPlacement_(settings.RewardedPlacementId) {}

    bool isInitialized() const override { return initialized_; }
    bool isSupported() const override;
    // Logs what it was told, as a real network would apply it to every load.
    void setAudience(const AdAudience& audience) override;
    void initialize(const std::string& gameId, bool testMode, KorvaInitializationListener& listener) override;
    void load(const std::string& placement, KorvaLoadListener& listener) override;
    void show(const std::string& placement, KorvaShowListener& listener) override;

  private:
    void finishLoad(const std::string& placement, KorvaLoadListener& listener);

    HouseAdStage& stage_;
    std::string rewardedPlacement_;
    std::set<std::string> ready_;
    bool initialized_ = false;
};

} // namespace lg
