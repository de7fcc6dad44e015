#pragma once

#include "engine/core/Result.h"
#include "game/ads/NimboNetwork.h"

#include <string>

namespace lg {

// The banner visibility the game last asked for.
enum class BannerStatus { Show = 0, Hide = 1 };

// The banner sizes the facade chooses between.
enum class AdSizes { Banner = 0, SmartBanner = 1 };

// How the in-game house-ad networks behave, per network.
struct HouseNetworkSettings {
    bool supported = false; // the second network only: whether it runs on this device
    double initSeconds = 0; // game seconds until initialisation completes
    double loadSeconds = 0; // game seconds a load takes
    double fillRate = 0;    // 0..1: the share of loads that bring an ad
    bool fail = false;      // every load (and the second network's start) fails with an error
};

struct HouseAdSettings {
    HouseNetworkSettings nimbo;
    HouseNetworkSettings korva;
    double closeButtonSeconds = 0;      // until an interstitial's close button shows (at most 5)
    double rewardedClipSeconds = 0;     // length of a rewarded clip
    double adLifetimeSeconds = 0;       // a loaded full-screen ad expires after this long
    double quietSecondsAfterLaunch = 0; // no full-screen ad shows this early in a run
};

// The networks' identifiers and choices, which the facade keeps under these names.
struct AdNetworkSettings {
    std::string PackageName;
    bool TestMode = false;
    std::string KorvaIdAndroid;
    std::string RewardedPlacementId;
    std::string InterstitialPlacementId;
    AdSizes _bannerType = AdSizes::Banner;
    AdPosition _bannerPosition = AdPosition::Top;
    std::string Nimbo_Banner;
    AdPosition _customBannerPosition = AdPosition::Top;
    BannerStatus statusOfCustomBanner = BannerStatus::Show;
    std::string Nimbo_Custom_Banner;
    std::string Nimbo_Interstitial1;
    std::string Nimbo_Interstitial2;
    std::string Nimbo_Interstitial3;
    std::string Nimbo_Rewarded;
};

// Every setting of the ad service, as the "ads" object of settings.json holds it. A value-
// initialised one (a settings file that cannot be read) fills nothing.
struct AdSettings : AdNetworkSettings {
    HouseAdSettings houseAds;

    // Reads `basePath`, which must give every setting, then `overridePath` (when not empty),
    // whose keys replace those of the base. The settings, or the first problem with its file
    // and place (line:column or a JSON pointer). Other top-level keys belong to others.
    [[nodiscard]] static Result<AdSettings> load(const std::string& basePath,
                                                 const std::string& overridePath);
};

} // namespace lg
