#include "game/ads/HouseNimboNetwork.h"

#include "engine/core/Node.h"
#include "game/ads/HouseAdArt.h"
#include "game/ads/HouseAdStage.h"

#include <thread>

namespace lg {

namespace {

// Callbacks scheduled by an ad check this first: the ad may have been destroyed meanwhile.
using AliveToken = std::shared_ptr<bool>;
using WeakToken = std::weak_ptr<bool>;

class HouseBannerView : public NimboBannerView {
  public:
    HouseBannerView(HouseAdStage& stage, std::string adUnit, AdSize size, AdPosition position)
        : stage_(stage), adUnit_(std::move(adUnit)), size_(size), position_(position) {}

    void setLoadedHandler(std::function<void()> handler) override { loaded_ = std::move(handler); }

    void load() override {
        if (loading_ || strip_) return;
        loading_ = true;
        stage_.after(stage_.settings().nimbo.loadSeconds, [this, weak = WeakToken(alive_)] {
            if (weak.lock()) finishLoad();
        });
    }

    void show() override {
        if (Node* strip = strip_.get()) strip->setActive(true);
    }

    void hide() override {
        if (Node* strip = strip_.get()) strip->setActive(false);
    }

    void destroy() override {
        alive_.reset();
        if (Node* strip = strip_.get()) strip->destroy();
    }

  private:
    void finishLoad() {
        loading_ = false;
        // A banner that gets no ad stays empty; the facade hears nothing of it.
        if (stage_.loadProblem(stage_.settings().nimbo, "ad unit " + adUnit_)) return;
        strip_ = &houseAdArt::buildBanner(stage_.node(), size_, position_);
        // A loaded banner shows by itself.
        show();
        if (auto handler = loaded_) handler();
    }

    HouseAdStage& stage_;
    std::string adUnit_;
    AdSize size_;
    AdPosition position_;
    std::function<void()> loaded_;
    NodeHandle strip_;
    bool loading_ = false;
    AliveToken alive_ = std::make_shared<bool>(true);
};

// An interstitial or a rewarded ad: shows once, while it has not expired.
template <class Interface> class HouseFullScreenAd : public Interface {
  public:
    HouseFullScreenAd(HouseAdStage& stage, HouseAdScreen::Kind kind)
        : stage_(stage), kind_(kind), expiresAt_(stage.now() + stage.settings().adLifetimeSeconds) {}

    bool canShow() const override { return alive_ && !shown_ && !hasExpired() && stage_.mayShowFullScreen(); }
    bool hasExpired() const override { return stage_.now() >= expiresAt_; }
    void destroy() override { alive_.reset(); }
    void setClosedHandler(std::function<void()> handler) override { closed_ = std::move(handler); }

  protected:
    void open(std::function<void()> onReward) {
        if (!canShow())
            throw AdNetworkError(
                "The ad cannot be shown: it was shown already, has expired or another ad is up");
        shown_ = true;
        WeakToken weak(alive_);
        stage_.openScreen(
            kind_,
            [weak, reward = std::move(onReward)] {
                if (weak.lock() && reward) reward();
            },
            [this, weak](bool) {
                if (!weak.lock()) return;
                if (auto handler = closed_) handler();
            });
    }

  private:
    HouseAdStage& stage_;
    HouseAdScreen::Kind kind_;
    double expiresAt_;
    std::function<void()> closed_;
    bool shown_ = false;
    AliveToken alive_ = std::make_shared<bool>(true);
};

class HouseInterstitialAd : public HouseFullScreenAd<NimboInterstitialAd> {
  public:
    explicit HouseInterstitialAd(HouseAdStage& stage)
        : HouseFullScreenAd(stage, HouseAdScreen::Kind::Interstitial) {}
    void show() override { open({}); }
};

class HouseRewardedAd : public HouseFullScreenAd<NimboRewardedAd> {
  public:
    explicit HouseRewardedAd(HouseAdStage& stage) : HouseFullScreenAd(stage, HouseAdScreen::Kind::Rewarded) {}
    void show(std::function<void()> onReward) override { open(std::move(onReward)); }
};

// Loads after the configured time, then hands over an ad of type Ad or the load's error.
template <class Ad, class Done>
void loadFullScreen(HouseAdStage& stage, const std::string& adUnit, Done done) {
    stage.after(stage.settings().nimbo.loadSeconds, [&stage, adUnit, done = std::move(done)] {
        if (auto problem = stage.loadProblem(stage.settings().nimbo, "ad unit " + adUnit))
            done(nullptr, AdError{*problem});
        else
            done(std::make_unique<Ad>(stage), std::nullopt);
    });
}

} // namespace

void HouseNimboNetwork::setAudience(const AdAudience& audience) {
    stage_.note("first network told: " + audience.describe());
}

void HouseNimboNetwork::initialize(std::function<void()> done) {
    stage_.after(stage_.settings().nimbo.initSeconds, [done = std::move(done)] {
#ifdef __EMSCRIPTEN__
        // A page has no threads (they need cross-origin isolation), and a browser network calls
        // back on the main thread anyway; the report still goes through the main-thread queue.
        done();
#else
        // Joined at once, so the report is in before the next frame, every run.
        std::thread reporter(done);
        reporter.join();
#endif
    });
}

std::unique_ptr<NimboBannerView> HouseNimboNetwork::createBanner(const std::string& adUnit, AdSize size,
                                                                 AdPosition position) {
    return std::make_unique<HouseBannerView>(stage_, adUnit, size, position);
}

void HouseNimboNetwork::loadInterstitial(const std::string& adUnit, InterstitialLoaded done) {
    loadFullScreen<HouseInterstitialAd>(stage_, adUnit, std::move(done));
}

void HouseNimboNetwork::loadRewarded(const std::string& adUnit, RewardedLoaded done) {
    loadFullScreen<HouseRewardedAd>(stage_, adUnit, std::move(done));
}

} // namespace lg
