/*
 * Plays the second network on the game's own stage and answers through listeners. initialize and
 * load wait on the stage's clock before they report, while show accepts or refuses at once and
 * reports completion when the screen closes. ready_ carries a placement from a filled load to its
 * one show, and initialized_ is tested when a load's wait ends.
 */
#include "game/ads/HouseKorvaNetwork.h"

#include "game/ads/HouseAdStage.h"

namespace lg {

bool HouseKorvaNetwork::isSupported() const {
    return stage_.settings().korva.supported;
}

void HouseKorvaNetwork::setAudience(const AdAudience& audience) {
    stage_.note("second network told: " + audience.describe());
}

void HouseKorvaNetwork::initialize(const std::string& /*gameId*/, bool /*testMode*/,
                                   KorvaInitializationListener& listener) {
    stage_.after(stage_.settings().korva.initSeconds, [this, &listener] {
        if (stage_.settings().korva.fail) {
            listener.OnInitializationFailed("Network error: the house-ad server cannot be reached");
            return;
        }
        // Set before the listener hears of it, since the listener may start loads or ask
        // isInitialized from inside the callback.
        initialized_ = true;
        listener.OnInitializationComplete();
    });
}

void HouseKorvaNetwork::load(const std::string& placement, KorvaLoadListener& listener) {
    stage_.after(stage_.settings().korva.loadSeconds,
                 [this, placement, &listener] { finishLoad(placement, listener); });
}

void HouseKorvaNetwork::finishLoad(const std::string& placement, KorvaLoadListener& listener) {
    // Checked after the wait, so a load requested before initialisation can still fill if
    // initialisation completes first.
    if (!initialized_) {
        listener.OnKorvaAdsFailedToLoad(placement, "Not initialized: initialize the network before loading");
        return;
    }
    if (auto problem = stage_.loadProblem(stage_.settings().korva, "placement " + placement)) {
        listener.OnKorvaAdsFailedToLoad(placement, *problem);
        return;
    }
    ready_.insert(placement);
    listener.OnKorvaAdsAdLoaded(placement);
}

void HouseKorvaNetwork::show(const std::string& placement, KorvaShowListener& listener) {
    if (!ready_.contains(placement)) {
        listener.OnKorvaAdsShowFailure(placement, "Not ready: load the placement first");
        return;
    }
    // A refusal here leaves the placement in ready_, so it can be shown later without another
    // load.
    if (!stage_.mayShowFullScreen()) {
        listener.OnKorvaAdsShowFailure(placement,
                                       "Not now: another ad is up or the game has only just started");
        return;
    }
    ready_.erase(placement);
    listener.OnKorvaAdsShowStart(placement);
    const bool rewarded = placement == rewardedPlacement_;
    // The reward callback is left empty: the listener learns how the clip ended from the
    // completion value alone.
    stage_.openScreen(rewarded ? HouseAdScreen::Kind::Rewarded : HouseAdScreen::Kind::Interstitial, {},
                      [placement, &listener](bool watched) {
                          listener.OnKorvaAdsShowComplete(placement, watched ? KorvaShowCompletion::Completed
                                                                             : KorvaShowCompletion::Skipped);
                      });
}

} // namespace lg
