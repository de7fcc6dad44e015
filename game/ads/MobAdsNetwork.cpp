#include "game/ads/MobAdsNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace lg {

MobAdsNetwork* MobAdsNetwork::instance = nullptr;

void MobAdsNetwork::describe(FieldList<MobAdsNetwork>& /*f*/) {}

void MobAdsNetwork::awake() {
    if (!node().parent()) node().markSurvivesSceneLoad();
    if (instance && instance != this && instance->live()) {
        node().destroy();
        return;
    }
    instance = this;
}

void MobAdsNetwork::onDestroy() {
    if (instance == this) instance = nullptr;
}

void MobAdsNetwork::InitializeAds() {
    if (initialized || initializing_) return;
    initializing_ = true;
    // The network reports the end of its initialisation later, as a real one would.
    NodeHandle self(&node());
    world().mainThread().post([this, self] {
        if (self) initializationComplete();
    });
}

void MobAdsNetwork::initializationComplete() {
    initialized = true;
    world().log().info("Ads initialised: no ad network in this build");
}

void MobAdsNetwork::ShowBanner() {
    statusOfBanner = BannerStatus::Show;
}

void MobAdsNetwork::HideBanner() {
    statusOfBanner = BannerStatus::Hide;
}

void MobAdsNetwork::ShowInterstitial() {}

void MobAdsNetwork::ShowRewardedAd(Action success, Action fail) {
    successAction = std::move(success);
    failAction = std::move(fail);
    // Nothing can be offered: the caller hears so before the call returns.
    if (failAction) failAction();
}

} // namespace lg
