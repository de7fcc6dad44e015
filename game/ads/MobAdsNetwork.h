#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/ads/AdServices.h"
#include "game/ads/AdSettings.h"
#include "game/ads/KorvaNetwork.h"
#include "game/ads/NimboNetwork.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace lg {

// The one place through which the game shows ads: the banner, the interstitial of the
// loading screen and the rewarded video of the dish selection. Its node survives scene
// loads; a copy in a reloaded scene removes itself so there is always exactly one.
//
// Behind it are two networks (AdServices makes them): the first serves banners, three
// interstitial slots and a rewarded ad by ad unit; the second, which it falls back to,
// serves placements under a game identifier. Its identifiers and choices are the "ads"
// settings of settings.json, copied into its AdNetworkSettings when it registers. Everything
// runs on the main thread; only the first network's end of initialisation may come from
// another, and is queued onto the main loop.
class MobAdsNetwork : public Component,
                      public AdNetworkSettings,
                      public KorvaInitializationListener,
                      public KorvaLoadListener,
                      public KorvaShowListener {
  public:
    static constexpr const char* kTypeName = "MobAdsNetwork";
    static void describe(FieldList<MobAdsNetwork>& f);

    using Action = std::function<void()>;

    // The world's one facade, the one that survives scene loads; nullptr before it wakes.
    [[nodiscard]] static MobAdsNetwork* instance(World& world);

    // --- state ------------------------------------------------------------------------------
    std::string _gameId; // KorvaIdAndroid as handed to the second network
    BannerStatus statusOfBanner = BannerStatus::Show;
    bool initialized = false;
    bool isRewardedAdLoaded = false;
    Action successAction;
    Action failAction;

    // --- what game code calls ---------------------------------------------------------------
    void InitializeAds();
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewardedAd(Action Success, Action Fail);

    // --- for buttons bound in scene files ---------------------------------------------------
    void RemoveBanner();
    void RequestCustomBanner();
    void ShowCustomBanner();
    void HideCustomBanner();
    void ShowKorvaInterstitial();
    void LoadKorvaInterstitial();
    void LoadKorvaRewarded();
    void ShowKorvaRewarded();
    void ShowRewardedAd();
    void CreateAndLoadRewardedAd();
    void RateUs();

    // --- the second network's callbacks -----------------------------------------------------
    void OnInitializationComplete() override;
    void OnInitializationFailed(const std::string& message) override;
    void OnKorvaAdsAdLoaded(const std::string& placement) override;
    void OnKorvaAdsFailedToLoad(const std::string& placement, const std::string& message) override;
    void OnKorvaAdsShowFailure(const std::string& placement, const std::string& message) override;
    void OnKorvaAdsShowStart(const std::string& placement) override;
    void OnKorvaAdsShowClick(const std::string& placement) override;
    void OnKorvaAdsShowComplete(const std::string& placement, KorvaShowCompletion completion) override;

    void awake() override;
    void onDestroy() override;

    // What the networks hold for the facade now (tests and the house ads read these).
    [[nodiscard]] bool hasBannerView() const { return bannerView_ != nullptr; }
    [[nodiscard]] bool hasCustomBannerView() const { return customBannerView_ != nullptr; }
    // Slot 1 to 3.
    [[nodiscard]] bool hasInterstitial(int slot) const;
    [[nodiscard]] bool hasRewardedAd() const { return rewardedAd_ != nullptr; }

  private:
    static constexpr int kSlots = 3;

    // Tells the network to destroy the ad object, then lets it go.
    template <class Ad> static void destroyAd(std::unique_ptr<Ad>& ad) {
        if (!ad) return;
        ad->destroy();
        ad.reset();
    }

    void registerFacade();
    AdSettings settingsToUse();
    // The continuation of the first network's initialisation, on the main thread.
    void initializationComplete();
    void RequestBanner();
    void onBannerLoaded();
    void onCustomBannerLoaded();
    // What both banners do: a fresh view, loading, in place of the old one;
    void requestBannerView(std::unique_ptr<NimboBannerView>& view, const std::string& unit, AdSize size,
                           AdPosition position, void (MobAdsNetwork::*onLoaded)());
    // the banner wanted: its view shown, or one asked for when there is none;
    void showBannerView(BannerStatus& status, std::unique_ptr<NimboBannerView>& view,
                        void (MobAdsNetwork::*request)());
    // the banner not wanted: its view hidden.
    static void hideBannerView(BannerStatus& status, std::unique_ptr<NimboBannerView>& view);
    void RequestInterstitial(int slot);
    void interstitialLoaded(int slot, std::unique_ptr<NimboInterstitialAd> ad, std::optional<AdError> error);
    void rewardedLoaded(std::unique_ptr<NimboRewardedAd> ad, std::optional<AdError> error);
    // A failed rewarded load asks again after a wait that doubles up to a minute.
    void retryRewardedLoad();
    void showRewarded(std::function<void()> onReward);
    void runSuccessAction();
    [[nodiscard]] const std::string& interstitialUnit(int slot) const;
    // Logs what a network call threw, as a plain line.
    void logThrown(const std::exception& error);

    AdNetworks networks_;
    std::unique_ptr<NimboBannerView> bannerView_;
    std::unique_ptr<NimboBannerView> customBannerView_;
    std::array<std::unique_ptr<NimboInterstitialAd>, kSlots> interstitials_;
    std::unique_ptr<NimboRewardedAd> rewardedAd_;
    // The ad in the rewarded slot went on screen: it is spent, and its closing reloads the slot.
    bool rewardedAdShown_ = false;
    bool rewardedLoading_ = false;
    double rewardedRetrySeconds_ = kFirstRewardedRetrySeconds;
    static constexpr double kFirstRewardedRetrySeconds = 2;
    static constexpr double kLongestRewardedRetrySeconds = 60;
};

} // namespace lg
