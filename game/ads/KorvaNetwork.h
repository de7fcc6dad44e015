#pragma once

#include "game/ads/AdAudience.h"

#include <string>

namespace lg {

// The second ad network: interstitial and rewarded placements under a game identifier. Every
// call and listener callback is on the main thread. Its error texts are its own.

enum class KorvaShowCompletion { Completed, Skipped };

class KorvaInitializationListener {
  public:
    virtual ~KorvaInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(const std::string& message) = 0;
};

class KorvaLoadListener {
  public:
    virtual ~KorvaLoadListener() = default;
    virtual void OnKorvaAdsAdLoaded(const std::string& placement) = 0;
    virtual void OnKorvaAdsFailedToLoad(const std::string& placement, const std::string& message) = 0;
};

class KorvaShowListener {
  public:
    virtual ~KorvaShowListener() = default;
    virtual void OnKorvaAdsShowFailure(const std::string& placement, const std::string& message) = 0;
    virtual void OnKorvaAdsShowStart(const std::string& placement) = 0;
    virtual void OnKorvaAdsShowClick(const std::string& placement) = 0;
    virtual void OnKorvaAdsShowComplete(const std::string& placement, KorvaShowCompletion completion) = 0;
};

// Listeners are kept by reference: they must outlive the network's callbacks to them.
class KorvaNetwork {
  public:
    virtual ~KorvaNetwork() = default;
    // Who the ads are for; told before initialize, and it holds for every later load.
    virtual void setAudience(const AdAudience& audience) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isSupported() const = 0;
    virtual void initialize(const std::string& gameId, bool testMode,
                            KorvaInitializationListener& listener) = 0;
    virtual void load(const std::string& placement, KorvaLoadListener& listener) = 0;
    virtual void show(const std::string& placement, KorvaShowListener& listener) = 0;
};

} // namespace lg
