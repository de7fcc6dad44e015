#pragma once

// The first ad network under a test's control: every banner, load and initialisation is
// recorded, and the test decides when each load completes and how, what can-show answers,
// when an ad closes or earns its reward, and on which thread initialisation reports. What a
// test inspects lives in shared state records, so it outlives the facade's ad objects.

#include "game/ads/NimboNetwork.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace lg::test {

class FakeNimboNetwork : public NimboNetwork {
  public:
    struct BannerState {
        std::string adUnit;
        AdSize size = AdSize::Banner;
        AdPosition position = AdPosition::Top;
        int loads = 0;
        int shows = 0;
        int hides = 0;
        bool visible = false;
        bool destroyed = false;
        bool throwOnDestroy = false;
        std::function<void()> loadedHandler;

        // The load completes: the network shows the view, then tells the facade.
        void finishLoad() {
            visible = true;
            if (auto handler = loadedHandler) handler();
        }
    };

    struct AdState {
        bool ready = true;    // what can-show answers
        bool expired = false; // what has-expired answers
        bool destroyed = false;
        int shows = 0;
        bool throwOnShow = false;
        std::function<void()> closedHandler;
        std::function<void()> rewardHandler;

        void close() {
            if (auto handler = closedHandler) handler();
        }
        void earnReward() {
            if (auto handler = rewardHandler) handler();
        }
    };

    struct Load {
        std::string adUnit;
        bool rewarded = false;
        InterstitialLoaded interstitialDone;
        RewardedLoaded rewardedDone;
        bool completed = false;
    };

    // --- what the facade called ---
    std::vector<std::function<void()>> initHandlers;
    std::vector<std::shared_ptr<BannerState>> banners;
    std::vector<Load> loads;
    // Every call in order: "init", "banner <unit>", "interstitial <unit>", "rewarded <unit>".
    std::vector<std::string> calls;
    std::vector<std::thread::id> callingThreads;

    // What the facade told, apart from `calls` (it tells before any of them).
    std::vector<AdAudience> audiences;
    void setAudience(const AdAudience& audience) override { audiences.push_back(audience); }

    void initialize(std::function<void()> done) override {
        note("init");
        initHandlers.push_back(std::move(done));
    }

    std::unique_ptr<NimboBannerView> createBanner(const std::string& adUnit, AdSize size,
                                                  AdPosition position) override {
        note("banner " + adUnit);
        auto state = std::make_shared<BannerState>();
        state->adUnit = adUnit;
        state->size = size;
        state->position = position;
        banners.push_back(state);
        return std::make_unique<View>(state);
    }

    void loadInterstitial(const std::string& adUnit, InterstitialLoaded done) override {
        note("interstitial " + adUnit);
        loads.push_back({adUnit, false, std::move(done), {}, false});
    }

    void loadRewarded(const std::string& adUnit, RewardedLoaded done) override {
        note("rewarded " + adUnit);
        loads.push_back({adUnit, true, {}, std::move(done), false});
    }

    // --- completing loads (index into `loads`) ---
    std::shared_ptr<AdState> fill(std::size_t index) {
        auto state = std::make_shared<AdState>();
        Load& load = loads.at(index);
        load.completed = true;
        if (load.rewarded)
            load.rewardedDone(std::make_unique<Rewarded>(state), std::nullopt);
        else
            load.interstitialDone(std::make_unique<Interstitial>(state), std::nullopt);
        return state;
    }
    void fail(std::size_t index, std::optional<AdError> error) {
        Load& load = loads.at(index);
        load.completed = true;
        if (load.rewarded)
            load.rewardedDone(nullptr, std::move(error));
        else
            load.interstitialDone(nullptr, std::move(error));
    }
    // The index of the last load of that kind, or -1.
    int lastLoad(const std::string& adUnit, bool rewarded) const {
        for (int i = static_cast<int>(loads.size()) - 1; i >= 0; --i)
            if (loads[i].adUnit == adUnit && loads[i].rewarded == rewarded) return i;
        return -1;
    }
    int pendingLoads() const {
        int n = 0;
        for (const Load& load : loads)
            n += load.completed ? 0 : 1;
        return n;
    }

  private:
    void note(std::string call) {
        calls.push_back(std::move(call));
        callingThreads.push_back(std::this_thread::get_id());
    }

    class View : public NimboBannerView {
      public:
        explicit View(std::shared_ptr<BannerState> state) : s_(std::move(state)) {}
        void setLoadedHandler(std::function<void()> handler) override {
            s_->loadedHandler = std::move(handler);
        }
        void load() override { ++s_->loads; }
        void show() override {
            ++s_->shows;
            s_->visible = true;
        }
        void hide() override {
            ++s_->hides;
            s_->visible = false;
        }
        void destroy() override {
            if (s_->throwOnDestroy) throw AdNetworkError("banner view cannot be destroyed now");
            s_->destroyed = true;
            s_->visible = false;
            s_->loadedHandler = nullptr;
        }

      private:
        std::shared_ptr<BannerState> s_;
    };

    template <class Interface> class FullScreen : public Interface {
      public:
        explicit FullScreen(std::shared_ptr<AdState> state) : s_(std::move(state)) {}
        bool canShow() const override { return s_->ready && !s_->destroyed; }
        bool hasExpired() const override { return s_->expired; }
        void destroy() override {
            s_->destroyed = true;
            s_->closedHandler = nullptr;
            s_->rewardHandler = nullptr;
        }
        void setClosedHandler(std::function<void()> handler) override {
            s_->closedHandler = std::move(handler);
        }

      protected:
        void shown() {
            if (s_->throwOnShow) throw AdNetworkError("the ad cannot be shown now");
            ++s_->shows;
            s_->ready = false; // spent, as a shown ad is
        }
        std::shared_ptr<AdState> s_;
    };

    class Interstitial : public FullScreen<NimboInterstitialAd> {
      public:
        using FullScreen::FullScreen;
        void show() override { shown(); }
    };

    class Rewarded : public FullScreen<NimboRewardedAd> {
      public:
        using FullScreen::FullScreen;
        void show(std::function<void()> onReward) override {
            shown();
            s_->rewardHandler = std::move(onReward);
        }
    };
};

} // namespace lg::test
