#pragma once

// Helpers for the tests of the scenes around the cooking station.

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/ads/AdServices.h"
#include "game/ads/MobAdsNetwork.h"
#include "tests/game/GameFixture.h"
#include "tests/game/ads/FakeKorvaNetwork.h"
#include "tests/game/ads/FakeNimboNetwork.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace lg::test {

// Puts the scriptable fake networks behind the ad facade of the scenes loaded while it lives,
// to see what the scenes ask of it. Make it before the first scene with a facade loads.
class FakeAdNetworks {
  public:
    FakeAdNetworks() {
        AdServices::Instance().makeNetworks = [this](Node&, const AdSettings&) {
            auto nimboNetwork = std::make_unique<FakeNimboNetwork>();
            auto korvaNetwork = std::make_unique<FakeKorvaNetwork>();
            // The first facade is the one that survives; copies remove themselves.
            if (!korva) {
                nimbo = nimboNetwork.get();
                korva = korvaNetwork.get();
            }
            return AdNetworks{std::move(nimboNetwork), std::move(korvaNetwork)};
        };
    }
    ~FakeAdNetworks() { AdServices::Instance().reset(); }
    FakeAdNetworks(const FakeAdNetworks&) = delete;
    FakeAdNetworks& operator=(const FakeAdNetworks&) = delete;

    // With no interstitial ready, every request falls back to the second network's placement.
    int interstitialRequests() const {
        if (!korva) return 0;
        int n = 0;
        for (const auto* calls : {&korva->loads, &korva->shows})
            for (const FakeKorvaNetwork::Call& call : *calls)
                n += call.placement == "Interstitial_Android";
        return n;
    }

    FakeNimboNetwork* nimbo = nullptr;
    FakeKorvaNetwork* korva = nullptr;
};

class FlowTest : public ::testing::Test {
  protected:
    Node* anyNode(const std::string& name) const { return fx.anyNode(name); }
    Node& node(const std::string& name) const { return fx.node(name); }
    bool shown(const std::string& name) const { return node(name).activeInHierarchy(); }
    Button& buttonOf(const std::string& name) const {
        Button* button = node(name).get<Button>();
        if (!button) throw std::runtime_error(name + " has no button");
        return *button;
    }
    MobAdsNetwork& ads() const {
        MobAdsNetwork* facade = MobAdsNetwork::instance(fx.world());
        if (!facade) throw std::runtime_error("no ad facade");
        return *facade;
    }
    // Runs until the current scene is `name`; false after `maxSeconds`.
    bool runUntilScene(const std::string& name, double maxSeconds = 10) {
        return fx.runUntil([&] { return fx.world().currentSceneName() == name; }, maxSeconds);
    }
    std::size_t countLog(LogLevel level, const std::string& text) const {
        std::size_t n = 0;
        for (const LogLine& line : fx.logLines)
            n += line.level == level && line.text == text;
        return n;
    }

    mutable GameFixture fx;
};

} // namespace lg::test
