/*
 * Claims the world's single ad facade slot, starts two ad networks behind it and runs two banners.
 * awake must come before InitializeAds, since it creates the networks that InitializeAds calls.
 * Once the first network reports back, a task on the main thread requests the banners, the
 * interstitial slots and the rewarded ad. Each banner pairs a view, which may be null, with a
 * status holding what the game last asked for; the load callbacks consult that status, so a show
 * or hide made during a load still counts.
 */
#include "game/ads/MobAdsNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "game/outside/WayOut.h"

namespace lg {

namespace {

// Where the world keeps its facade.
struct FacadeSlot {
    MobAdsNetwork* facade = nullptr;
};

} // namespace

MobAdsNetwork* MobAdsNetwork::instance(World& world) {
    return world.record<FacadeSlot>().facade;
}

void MobAdsNetwork::describe(FieldList<MobAdsNetwork>& f) {
    f.method("InitializeAds", &MobAdsNetwork::InitializeAds);
    f.method("ShowBanner", &MobAdsNetwork::ShowBanner);
    f.method("HideBanner", &MobAdsNetwork::HideBanner);
    f.method("RemoveBanner", &MobAdsNetwork::RemoveBanner);
    f.method("RequestCustomBanner", &MobAdsNetwork::RequestCustomBanner);
    f.method("ShowCustomBanner", &MobAdsNetwork::ShowCustomBanner);
    f.method("HideCustomBanner", &MobAdsNetwork::HideCustomBanner);
    f.method("ShowInterstitial", &MobAdsNetwork::ShowInterstitial);
    f.method("ShowKorvaInterstitial", &MobAdsNetwork::ShowKorvaInterstitial);
    f.method("LoadKorvaInterstitial", &MobAdsNetwork::LoadKorvaInterstitial);
    f.method("LoadKorvaRewarded", &MobAdsNetwork::LoadKorvaRewarded);
    f.method("ShowKorvaRewarded", &MobAdsNetwork::ShowKorvaRewarded);
    // The cast picks the overload without arguments; the name alone would be ambiguous with the
    // one taking two actions.
    f.method("ShowRewardedAd", static_cast<void (MobAdsNetwork::*)()>(&MobAdsNetwork::ShowRewardedAd));
    f.method("CreateAndLoadRewardedAd", &MobAdsNetwork::CreateAndLoadRewardedAd);
    f.method("RateUs", &MobAdsNetwork::RateUs);
}

// --- registration -------------------------------------------------------------------------

void MobAdsNetwork::awake() {
    if (!node().parent()) node().markSurvivesSceneLoad();
    MobAdsNetwork*& facade = world().record<FacadeSlot>().facade;
    // A facade that is no longer live does not block the slot: the newcomer takes it over. A
    // duplicate leaves before registerFacade, so it never makes networks of its own.
    if (facade && facade != this && facade->live()) {
        node().destroy();
        return;
    }
    facade = this;
    registerFacade();
}

void MobAdsNetwork::onDestroy() {
    MobAdsNetwork*& facade = world().record<FacadeSlot>().facade;
    // A duplicate removed in awake also ends up here, and must not clear the slot of the facade
    // that stays.
    if (facade == this) facade = nullptr;
}

void MobAdsNetwork::registerFacade() {
    const AdSettings settings = settingsToUse();
    // Copies just the AdNetworkSettings part into this object; the networks are made from the
    // whole settings.
    static_cast<AdNetworkSettings&>(*this) = settings;
    networks_ = AdServices::Instance().make(node(), settings);
    // Whatever a parent answered: the audience is children, and ads are never personalised.
    networks_.nimbo->setAudience(AdAudience::children());
    networks_.korva->setAudience(AdAudience::children());
}

AdSettings MobAdsNetwork::settingsToUse() {
    // Settings already placed in AdServices win, and settings.json is then not read.
    if (const auto& given = AdServices::Instance().settings) return *given;
    Result<AdSettings> settings = AdSettings::load(world().assets().path("settings.json"), "");
    if (settings) return *settings;
    world().log().error(settings.error().describe() + "; no ads will fill");
    return {};
}

// --- initialisation -----------------------------------------------------------------------

void MobAdsNetwork::InitializeAds() {
    if (initialized) return;
    // The first network may report from its own thread: its handler only queues the rest.
    MainThreadQueue& mainThread = world().mainThread();
    // The facade may be gone by the time the queued task runs. The handle lets the task check that
    // the node still exists and still carries this very component before it uses the pointer. The
    // queue is captured by reference so that the reporting thread need not go through the
    // component to reach it.
    NodeHandle self(&node());
    networks_.nimbo->initialize([&mainThread, self, this] {
        mainThread.post([self, this] {
            if (self && self->get<MobAdsNetwork>() == this) initializationComplete();
        });
    });
    _gameId = KorvaIdAndroid;
    if (!networks_.korva->isInitialized() && networks_.korva->isSupported())
        networks_.korva->initialize(_gameId, TestMode, *this);
}

void MobAdsNetwork::initializationComplete() {
    // Reached only through the main-thread queue, so the flag and the requests below need no
    // locking.
    initialized = true;
    RequestBanner();
    RequestCustomBanner();
    for (int slot = 1; slot <= kSlots; ++slot)
        RequestInterstitial(slot);
    CreateAndLoadRewardedAd();
}

// --- banners ------------------------------------------------------------------------------

void MobAdsNetwork::RequestBanner() {
    // Any configured type other than Banner becomes a SmartBanner.
    const AdSize size = _bannerType == AdSizes::Banner ? AdSize::Banner : AdSize::SmartBanner;
    requestBannerView(bannerView_, Nimbo_Banner, size, _bannerPosition, &MobAdsNetwork::onBannerLoaded);
}

void MobAdsNetwork::onBannerLoaded() {
    // A loaded view is visible by itself, so one that the game hid while it was loading has to be
    // hidden again here.
    if (statusOfBanner == BannerStatus::Hide && bannerView_) bannerView_->hide();
}

void MobAdsNetwork::ShowBanner() {
    showBannerView(statusOfBanner, bannerView_, &MobAdsNetwork::RequestBanner);
}

void MobAdsNetwork::HideBanner() {
    hideBannerView(statusOfBanner, bannerView_);
}

void MobAdsNetwork::RemoveBanner() {
    try {
        // Leaves the view null and the status as it was, so the next ShowBanner requests a new
        // view instead of showing the old one.
        destroyAd(bannerView_);
    } catch (const std::exception& error) {
        logThrown(error);
    }
}

void MobAdsNetwork::RequestCustomBanner() {
    requestBannerView(customBannerView_, Nimbo_Custom_Banner, AdSize::MediumRectangle, _customBannerPosition,
                      &MobAdsNetwork::onCustomBannerLoaded);
}

void MobAdsNetwork::onCustomBannerLoaded() {
    if (statusOfCustomBanner == BannerStatus::Hide) {
        if (customBannerView_) customBannerView_->hide();
        return;
    }
    // The view exists by now, so this shows it and does not start another request.
    ShowCustomBanner();
}

void MobAdsNetwork::ShowCustomBanner() {
    showBannerView(statusOfCustomBanner, customBannerView_, &MobAdsNetwork::RequestCustomBanner);
}

void MobAdsNetwork::HideCustomBanner() {
    hideBannerView(statusOfCustomBanner, customBannerView_);
}

void MobAdsNetwork::requestBannerView(std::unique_ptr<NimboBannerView>& view, const std::string& unit,
                                      AdSize size, AdPosition position, void (MobAdsNetwork::*onLoaded)()) {
    // Releasing the pointer alone would not do: a house banner's strip leaves the screen through
    // the view's destroy.
    destroyAd(view);
    view = networks_.nimbo->createBanner(unit, size, position);
    // Set before load, so that a load finishing at once still finds its handler.
    view->setLoadedHandler([this, onLoaded] { (this->*onLoaded)(); });
    view->load();
}

void MobAdsNetwork::showBannerView(BannerStatus& status, std::unique_ptr<NimboBannerView>& view,
                                   void (MobAdsNetwork::*request)()) {
    // Recorded before the view is looked at: a view requested here arrives later, and its loaded
    // callback reads this status to decide whether it stays visible.
    status = BannerStatus::Show;
    if (view)
        view->show();
    else
        (this->*request)();
}

void MobAdsNetwork::hideBannerView(BannerStatus& status, std::unique_ptr<NimboBannerView>& view) {
    // Recorded even when there is no view or it is still loading, so that a later arrival is
    // hidden.
    status = BannerStatus::Hide;
    if (view) view->hide();
}

// --- the rest -----------------------------------------------------------------------------

void MobAdsNetwork::RateUs() {
    WayOut::open(world(), "market://details?id=" + PackageName);
}

void MobAdsNetwork::logThrown(const std::exception& error) {
    world().log().info(error.what());
}

} // namespace lg
