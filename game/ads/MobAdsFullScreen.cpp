// The full-screen side of the ad facade: the three interstitial slots and the fall-back to
// the second network, the rewarded ad and its actions, and the second network's callbacks.

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/MobAdsNetwork.h"

#include <algorithm>

namespace lg {

namespace {

// Log texts of one slot. failed ends in a separator because the error text is appended to it;
// loaded and closed are logged as they stand.
struct SlotTexts {
    const char* failed;
    const char* loaded;
    const char* closed;
};

// Indexed by slot - 1, so slot 2 reads the second entry.
constexpr std::array<SlotTexts, 3> kSlotTexts{{
    {"interstitial ad1 failed to load an ad with error : ", "Interstitial ad1 loaded with response : ",
     "Interstitial ad1 full screen content closed."},
    {"interstitial ad2 failed to load an ad with error : ", "Interstitial ad2 loaded with response : ",
     "Interstitial ad2 full screen content closed."},
    {"interstitial ad3 failed to load an ad with error : ", "Interstitial ad3 loaded with response : ",
     "Interstitial ad3 full screen content closed."},
}};

std::string errorText(const std::optional<AdError>& error) {
    return error ? error->message : std::string();
}

// Runs a copy: the action may start a new request that replaces the stored one.
void run(const MobAdsNetwork::Action& action) {
    if (MobAdsNetwork::Action copy = action) copy();
}

} // namespace

// Slots count from 1, so slot 3 reads index 2, and at throws for a slot outside the array. True
// means an ad is held, not that it can be shown now.
bool MobAdsNetwork::hasInterstitial(int slot) const {
    return interstitials_.at(slot - 1) != nullptr;
}

const std::string& MobAdsNetwork::interstitialUnit(int slot) const {
    const std::array<const std::string*, kSlots> units{&Nimbo_Interstitial1, &Nimbo_Interstitial2,
                                                       &Nimbo_Interstitial3};
    return *units.at(slot - 1);
}

// --- interstitials ------------------------------------------------------------------------

void MobAdsNetwork::RequestInterstitial(int slot) {
    // The held ad goes first, so the slot has nothing to show until the new load reports.
    destroyAd(interstitials_.at(slot - 1));
    networks_.nimbo->loadInterstitial(
        interstitialUnit(slot),
        [this, slot](std::unique_ptr<NimboInterstitialAd> ad, std::optional<AdError> error) {
            interstitialLoaded(slot, std::move(ad), std::move(error));
        });
}

void MobAdsNetwork::interstitialLoaded(int slot, std::unique_ptr<NimboInterstitialAd> ad,
                                       std::optional<AdError> error) {
    const SlotTexts& texts = kSlotTexts.at(slot - 1);
    if (error || !ad) {
        world().log().error(texts.failed + errorText(error));
        destroyAd(ad);
        return;
    }
    world().log().info(texts.loaded);
    // Two requests of one slot can both fill: the later ad replaces the earlier one.
    std::unique_ptr<NimboInterstitialAd>& held = interstitials_.at(slot - 1);
    destroyAd(held);
    held = std::move(ad);
    // Closing an ad asks for the slot's next one. That request destroys the ad whose handler is
    // still running, so an ad must run a copy of its handler, as the house ads do.
    held->setClosedHandler([this, slot] {
        world().log().info(kSlotTexts.at(slot - 1).closed);
        RequestInterstitial(slot);
    });
}

// Tries the slots in order and shows the first ad that can be shown; its closed handler later
// refills that slot. If none can, the second network is asked to show when initialised and
// otherwise to load, and then each slot is requested anew, even one that still holds an ad.
void MobAdsNetwork::ShowInterstitial() {
    try {
        for (auto& ad : interstitials_)
            if (ad && ad->canShow()) {
                ad->show();
                return;
            }
        if (networks_.korva->isInitialized())
            networks_.korva->show(InterstitialPlacementId, *this);
        else
            networks_.korva->load(InterstitialPlacementId, *this);
        for (int slot = 1; slot <= kSlots; ++slot)
            RequestInterstitial(slot);
    } catch (const std::exception& error) {
        logThrown(error);
    }
}

void MobAdsNetwork::ShowKorvaInterstitial() {
    try {
        if (networks_.korva->isInitialized()) networks_.korva->show(InterstitialPlacementId, *this);
    } catch (const std::exception& error) {
        logThrown(error);
    }
}

void MobAdsNetwork::LoadKorvaInterstitial() {
    networks_.korva->load(InterstitialPlacementId, *this);
}

void MobAdsNetwork::LoadKorvaRewarded() {
    networks_.korva->load(RewardedPlacementId, *this);
}

// --- rewarded -----------------------------------------------------------------------------

void MobAdsNetwork::CreateAndLoadRewardedAd() {
    destroyAd(rewardedAd_);
    // Raised before the request, so retryRewardedLoad and the show methods do not start a second
    // load beside this one.
    rewardedLoading_ = true;
    networks_.nimbo->loadRewarded(Nimbo_Rewarded,
                                  [this](std::unique_ptr<NimboRewardedAd> ad, std::optional<AdError> error) {
                                      rewardedLoaded(std::move(ad), std::move(error));
                                  });
}

void MobAdsNetwork::rewardedLoaded(std::unique_ptr<NimboRewardedAd> ad, std::optional<AdError> error) {
    rewardedLoading_ = false;
    if (error || !ad) {
        world().log().error("Rewarded ad failed to load an ad with error : " + errorText(error));
        isRewardedAdLoaded = false;
        destroyAd(ad);
        // Without this nothing would ask the first network again for the rest of the run.
        invoke(&MobAdsNetwork::retryRewardedLoad, rewardedRetrySeconds_);
        // The wait just scheduled doubles for the next failure, up to the cap. After a success,
        // failures in a row wait 1, 2, then 4 times kFirstRewardedRetrySeconds, as far as the cap
        // allows.
        rewardedRetrySeconds_ = std::min(2 * rewardedRetrySeconds_, kLongestRewardedRetrySeconds);
        return;
    }
    world().log().info("Rewarded ad loaded with response : ");
    rewardedRetrySeconds_ = kFirstRewardedRetrySeconds;
    destroyAd(rewardedAd_);
    rewardedAd_ = std::move(ad);
    rewardedAdShown_ = false;
    isRewardedAdLoaded = true;
    rewardedAd_->setClosedHandler([this] {
        CreateAndLoadRewardedAd();
        world().log().info("Rewarded ad full screen content closed.");
    });
}

void MobAdsNetwork::retryRewardedLoad() {
    // By the time the delay ends another call may have brought in an ad or started a load, and
    // then there is nothing to do.
    if (!rewardedAd_ && !rewardedLoading_) CreateAndLoadRewardedAd();
}

// Every request ends in the success or the fail action (the child's "no video now"), except
// one made while the rewarded ad is on screen: its reward then runs the pair given last.
void MobAdsNetwork::ShowRewardedAd(Action Success, Action Fail) {
    // Stored before anything is tried, because the outcome can arrive in a later callback that
    // reads these members.
    successAction = std::move(Success);
    failAction = std::move(Fail);
    try {
        if (rewardedAd_) {
            if (rewardedAd_->canShow()) {
                showRewarded([this] { runSuccessAction(); });
                return;
            }
            // An ad already shown stays held until its closed handler replaces it; a request made
            // meanwhile runs neither action here.
            if (rewardedAdShown_) return;
            // Not now (another ad is up, the quiet start): a good ad is kept for later.
            if (!rewardedAd_->hasExpired()) {
                run(failAction);
                return;
            }
            // An expired ad is replaced, and this request goes on to the second network instead of
            // waiting for the load.
            CreateAndLoadRewardedAd();
        }
        if (networks_.korva->isInitialized()) {
            // The result comes back through OnKorvaAdsShowComplete or OnKorvaAdsShowFailure, which
            // run the stored action.
            networks_.korva->show(RewardedPlacementId, *this);
            return;
        }
        run(failAction);
        // If an expired ad was replaced above, its load has already raised the flag and no second
        // one starts. Otherwise this asks at once, without waiting for a pending retry.
        if (!rewardedLoading_) CreateAndLoadRewardedAd();
    } catch (const std::exception& error) {
        logThrown(error);
    }
}

// Repeats the request with the pair given last. It takes the ordinary path, so an ad of the first
// network still goes first.
void MobAdsNetwork::ShowKorvaRewarded() {
    ShowRewardedAd(successAction, failAction);
}

// Shows without a reward action. When nothing can be shown, a held ad is replaced once it has
// expired and a missing one is requested unless a load is running; an unexpired ad is kept.
void MobAdsNetwork::ShowRewardedAd() {
    if (rewardedAd_ && rewardedAd_->canShow())
        showRewarded({});
    else if (rewardedAd_ ? rewardedAd_->hasExpired() : !rewardedLoading_)
        CreateAndLoadRewardedAd();
}

void MobAdsNetwork::showRewarded(std::function<void()> onReward) {
    // Raised before show, so ShowRewardedAd recognises a request that arrives while the ad is up.
    rewardedAdShown_ = true;
    rewardedAd_->show(std::move(onReward));
}

void MobAdsNetwork::runSuccessAction() {
    run(successAction);
}

// --- the second network's callbacks -------------------------------------------------------

void MobAdsNetwork::OnInitializationComplete() {
    // Loads start here because the house network fails a load whose wait ends before it is
    // initialised.
    LoadKorvaInterstitial();
    LoadKorvaRewarded();
    world().log().info("KorvaAds OnInitializationComplete");
}

void MobAdsNetwork::OnInitializationFailed(const std::string& /*message*/) {
    world().log().info("KorvaAds OnInitializationFailed");
}

void MobAdsNetwork::OnKorvaAdsAdLoaded(const std::string& /*placement*/) {
    world().log().info("KorvaAds OnKorvaAdsAdLoaded");
}

void MobAdsNetwork::OnKorvaAdsFailedToLoad(const std::string& /*placement*/, const std::string& /*message*/) {
    world().log().info("KorvaAds OnKorvaAdsFailedToLoad");
}

void MobAdsNetwork::OnKorvaAdsShowFailure(const std::string& placement, const std::string& /*message*/) {
    world().log().info("KorvaAds OnKorvaAdsShowFailure");
    // A failed rewarded show ends the request with the fail action; a failed interstitial has no
    // action to run.
    if (placement == RewardedPlacementId) run(failAction);
}

void MobAdsNetwork::OnKorvaAdsShowStart(const std::string& /*placement*/) {
    world().log().info("KorvaAds OnKorvaAdsShowStart");
}

void MobAdsNetwork::OnKorvaAdsShowClick(const std::string& /*placement*/) {
    world().log().info("KorvaAds OnKorvaAdsShowClick");
}

// Skipped or completed alike: the second network's reward is granted either way.
void MobAdsNetwork::OnKorvaAdsShowComplete(const std::string& placement, KorvaShowCompletion /*completion*/) {
    // A house placement is spent by one show, so each branch loads its own placement again.
    if (placement == InterstitialPlacementId) {
        LoadKorvaInterstitial();
    } else if (placement == RewardedPlacementId) {
        runSuccessAction();
        LoadKorvaRewarded();
    }
    world().log().info("KorvaAds OnKorvaAdsShowComplete");
}

} // namespace lg
