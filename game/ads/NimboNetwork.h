#pragma once

#include "game/ads/AdAudience.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace lg {

// The first ad network: banner views, interstitials and rewarded ads by ad unit. Every call
// and callback is on the main thread, except the end of initialisation, which may be
// reported from any thread. Each request is the network's default one (no targeting).
//
// Handlers may destroy the ad that calls them (a closed ad reloads its slot), so an
// implementation copies a handler before it calls it and touches the ad no more afterwards.

enum class AdSize { Banner, SmartBanner, MediumRectangle };

// Where a banner sits on the screen; the numbers are the network's own.
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

// Why a load failed, in the network's own words.
struct AdError {
    std::string message;
};

// What a network call throws when it cannot be carried out.
class AdNetworkError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class NimboBannerView {
  public:
    virtual ~NimboBannerView() = default;
    // Runs when the view has loaded; the view is visible by then.
    virtual void setLoadedHandler(std::function<void()> handler) = 0;
    virtual void load() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

// What interstitials and rewarded ads share: a full-screen ad that shows once.
class NimboFullScreenAd {
  public:
    virtual ~NimboFullScreenAd() = default;
    virtual bool canShow() const = 0;
    // Past its lifetime: it will never show. An ad that cannot show for now (another ad is
    // up, the run has only just started) has not expired.
    virtual bool hasExpired() const = 0;
    virtual void destroy() = 0;
    // Runs when the ad's full-screen content has closed.
    virtual void setClosedHandler(std::function<void()> handler) = 0;
};

class NimboInterstitialAd : public NimboFullScreenAd {
  public:
    virtual void show() = 0;
};

class NimboRewardedAd : public NimboFullScreenAd {
  public:
    // onReward runs when the user has earned the reward (may be empty).
    virtual void show(std::function<void()> onReward) = 0;
};

class NimboNetwork {
  public:
    // A load hands over the ad, or an error, or neither (a missing ad).
    using InterstitialLoaded =
        std::function<void(std::unique_ptr<NimboInterstitialAd>, std::optional<AdError>)>;
    using RewardedLoaded = std::function<void(std::unique_ptr<NimboRewardedAd>, std::optional<AdError>)>;

    virtual ~NimboNetwork() = default;
    // Who the ads are for; told before initialize, and it holds for every later request.
    virtual void setAudience(const AdAudience& audience) = 0;
    // `done` may run on any thread, once for every call.
    virtual void initialize(std::function<void()> done) = 0;
    virtual std::unique_ptr<NimboBannerView> createBanner(const std::string& adUnit, AdSize size,
                                                          AdPosition position) = 0;
    virtual void loadInterstitial(const std::string& adUnit, InterstitialLoaded done) = 0;
    virtual void loadRewarded(const std::string& adUnit, RewardedLoaded done) = 0;
};

} // namespace lg
