#pragma once

// The ad facade over the scriptable fake networks, in an engine world of its own:
//
//   lg::test::AdsFixture fx;
//   fx.ads().ShowBanner();
//   fx.nimbo().banners[0]->finishLoad();
//
// Process-wide ad state (the facade instance, AdServices) is reset around each test.

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/ads/AdServices.h"
#include "game/ads/MobAdsNetwork.h"
#include "tests/engine/EngineFixture.h"
#include "tests/game/ads/FakeKorvaNetwork.h"
#include "tests/game/ads/FakeNimboNetwork.h"

#include <string>
#include <vector>

namespace lg::test {

// Settings with recognisable identifiers, one per ad unit.
inline AdSettings fakeAdSettings() {
    AdSettings s;
    s.PackageName = "com.example.grill";
    s.TestMode = true;
    s.KorvaIdAndroid = "game-77";
    s.RewardedPlacementId = "Rewarded_Android";
    s.InterstitialPlacementId = "Interstitial_Android";
    s.Nimbo_Banner = "unit-banner";
    s.Nimbo_Custom_Banner = "unit-custom";
    s.Nimbo_Interstitial1 = "unit-i1";
    s.Nimbo_Interstitial2 = "unit-i2";
    s.Nimbo_Interstitial3 = "unit-i3";
    s.Nimbo_Rewarded = "unit-rewarded";
    return s;
}

class AdsFixture {
  public:
    explicit AdsFixture(AdSettings settings = fakeAdSettings()) {
        resetAds();
        AdServices::Instance().settings = std::move(settings);
        AdServices::Instance().makeNetworks = [this](Node&, const AdSettings&) {
            auto nimbo = std::make_unique<FakeNimboNetwork>();
            auto korva = std::make_unique<FakeKorvaNetwork>();
            nimbo_ = nimbo.get();
            korva_ = korva.get();
            return AdNetworks{std::move(nimbo), std::move(korva)};
        };
    }
    ~AdsFixture() { resetAds(); }
    AdsFixture(const AdsFixture&) = delete;
    AdsFixture& operator=(const AdsFixture&) = delete;

    // The facade, on a root node "AdsManager" made on first use.
    MobAdsNetwork& ads() {
        if (!facade_) facade_ = &engine.world().createNode("AdsManager").addComponent<MobAdsNetwork>();
        return *facade_;
    }
    FakeNimboNetwork& nimbo() {
        ads();
        return *nimbo_;
    }
    FakeKorvaNetwork& korva() {
        ads();
        return *korva_;
    }

    // InitializeAds, the network's report, and the frame that runs the continuation.
    void initialize() {
        ads().InitializeAds();
        nimbo().initHandlers.back()();
        engine.step();
    }

    // Log lines of that level, in order.
    std::vector<std::string> lines(LogLevel level) const {
        std::vector<std::string> out;
        for (const LogLine& line : engine.logLines)
            if (line.level == level) out.push_back(line.text);
        return out;
    }
    std::vector<std::string> infoLines() const { return lines(LogLevel::Info); }
    std::vector<std::string> errorLines() const { return lines(LogLevel::Error); }
    bool logged(const std::string& text) const {
        for (const LogLine& line : engine.logLines)
            if (line.text == text) return true;
        return false;
    }

    EngineFixture engine;

  private:
    static void resetAds() { AdServices::Instance().reset(); }

    MobAdsNetwork* facade_ = nullptr;
    FakeNimboNetwork* nimbo_ = nullptr;
    FakeKorvaNetwork* korva_ = nullptr;
};

} // namespace lg::test
