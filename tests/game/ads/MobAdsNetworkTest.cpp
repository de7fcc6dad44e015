// The ad facade's registration, initialisation and banners, against the fake networks.

#include "engine/core/World.h"
#include "tests/game/ads/AdsFixture.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

using Banner = FakeNimboNetwork::BannerState;

TEST(MobAdsRegistration, FirstFacadeSurvivesAndACopyRemovesItself) {
    AdsFixture fx;
    MobAdsNetwork& first = fx.ads();
    EXPECT_EQ(MobAdsNetwork::instance(fx.engine.world()), &first);
    EXPECT_TRUE(first.node().survivesSceneLoad());

    Node& copyNode = fx.engine.world().createNode("AdsManager");
    // The id is kept because the node is gone after the step, when the reference to it may no
    // longer be used.
    const NodeId copyId = copyNode.id();
    copyNode.addComponent<MobAdsNetwork>();
    // The copy's removal takes effect with the step; the checks on it have to come after.
    fx.engine.step();
    EXPECT_EQ(MobAdsNetwork::instance(fx.engine.world()), &first);
    EXPECT_EQ(fx.engine.world().findById(copyId), nullptr);
    // The copy had this name too. With its id gone, the node found here must be another one, so
    // the removal did not take the wrong object.
    EXPECT_NE(fx.engine.world().find("AdsManager"), nullptr);
}

TEST(MobAdsRegistration, FacadeOfADestroyedObjectIsReplaced) {
    AdsFixture fx;
    fx.ads().node().destroy();
    // The step lets the destruction take effect, so the second facade registers when the first is
    // gone. Without it the new one could be taken for a copy.
    fx.engine.step();
    MobAdsNetwork& second = fx.engine.world().createNode("AdsManager").addComponent<MobAdsNetwork>();
    EXPECT_EQ(MobAdsNetwork::instance(fx.engine.world()), &second);
}

TEST(MobAdsRegistration, NetworksStayUntouchedUntilInitializeAds) {
    AdsFixture fx;
    fx.ads();
    // Three frames give any start-up work of the facade the chance to run; merely existing must
    // not reach either network.
    fx.engine.step(3);
    EXPECT_TRUE(fx.nimbo().calls.empty());
    EXPECT_TRUE(fx.korva().inits.empty());
    EXPECT_FALSE(fx.ads().initialized);
}

TEST(MobAdsRegistration, BothNetworksHearTheAudienceIsChildrenWithNoPersonalisedAdsWhateverTheConsent) {
    // Minus one stands for a player who has never been asked: the key is then left unset. The
    // audience must come out the same in all three cases.
    for (int consent : {-1, 0, 1}) {
        AdsFixture fx;
        if (consent >= 0) fx.engine.prefs.setInt("ConsentSet", consent);
        fx.ads();
        // Audiences are recorded apart from calls, so an empty call list shows that the audience
        // was told before any initialisation or ad request.
        EXPECT_TRUE(fx.nimbo().calls.empty()) << "told before anything else";
        for (const std::vector<AdAudience>* told : {&fx.nimbo().audiences, &fx.korva().audiences}) {
            // Exactly one report for each network; the assertion also guards front() below.
            ASSERT_EQ(told->size(), 1u) << consent;
            EXPECT_TRUE(told->front().childDirected) << consent;
            EXPECT_TRUE(told->front().underAgeOfConsent) << consent;
            EXPECT_FALSE(told->front().personalisedAds) << consent;
        }
    }
}

TEST(MobAdsRegistration, SettingsBecomeTheFacadesFields) {
    AdsFixture fx;
    EXPECT_EQ(fx.ads().PackageName, "com.example.grill");
    EXPECT_EQ(fx.ads().Nimbo_Interstitial2, "unit-i2");
    EXPECT_EQ(fx.ads().RewardedPlacementId, "Rewarded_Android");
    EXPECT_TRUE(fx.ads().TestMode);
}

// --- initialisation ---------------------------------------------------------------------

TEST(MobAdsInitialize, ContinuationRunsOnTheNextFrameAndRequestsEveryAdInOrder) {
    AdsFixture fx;
    fx.ads().InitializeAds();
    // The test plays the network's part and reports completion by hand. The handler may only queue
    // the continuation, which then runs in the next step.
    fx.nimbo().initHandlers.at(0)();
    EXPECT_FALSE(fx.ads().initialized) << "the continuation waits for the main loop";
    EXPECT_EQ(fx.nimbo().calls, std::vector<std::string>{"init"});
    fx.engine.step();
    EXPECT_TRUE(fx.ads().initialized);
    // The order is fixed: both banners, the three slots, then the rewarded ad. Other tests rely on
    // it when they pick the custom banner by index 1.
    EXPECT_EQ(fx.nimbo().calls, (std::vector<std::string>{"init", "banner unit-banner", "banner unit-custom",
                                                          "interstitial unit-i1", "interstitial unit-i2",
                                                          "interstitial unit-i3", "rewarded unit-rewarded"}));
    EXPECT_EQ(fx.nimbo().banners.at(0)->loads, 1);
    EXPECT_EQ(fx.nimbo().banners.at(1)->size, AdSize::MediumRectangle);
}

TEST(MobAdsInitialize, StartsTheSecondNetworkWithTheGameIdentifierAndTestMode) {
    AdsFixture fx;
    fx.ads().InitializeAds();
    // The start goes out during InitializeAds itself; it does not wait for the first network's
    // report.
    ASSERT_EQ(fx.korva().inits.size(), 1u);
    EXPECT_EQ(fx.korva().inits[0].gameId, "game-77");
    EXPECT_TRUE(fx.korva().inits[0].testMode);
    EXPECT_EQ(fx.ads()._gameId, "game-77");
}

TEST(MobAdsInitialize, SecondNetworkThatIsUnsupportedOrAlreadyUpIsNotStarted) {
    for (bool supported : {false, true}) {
        // The loop covers two reasons not to start: unsupported and down, then supported and
        // already up. In both the first network must still be initialised.
        AdsFixture fx;
        fx.korva().supported = supported;
        fx.korva().initialized = supported; // supported but already initialised
        fx.ads().InitializeAds();
        EXPECT_TRUE(fx.korva().inits.empty()) << "supported " << supported;
        EXPECT_EQ(fx.nimbo().initHandlers.size(), 1u);
    }
}

// The guard against a second initialisation is the initialized flag, and that is set only when a
// continuation runs. Until then each call starts both networks again and leaves its own handler.
TEST(MobAdsInitialize, TwiceBeforeCompletionRunsTheContinuationForEveryReport) {
    AdsFixture fx;
    fx.ads().InitializeAds();
    fx.ads().InitializeAds();
    ASSERT_EQ(fx.nimbo().initHandlers.size(), 2u);
    EXPECT_EQ(fx.korva().inits.size(), 2u);
    fx.nimbo().initHandlers[0]();
    fx.nimbo().initHandlers[1]();
    // Both queued continuations run within this one step.
    fx.engine.step();
    // Each run requests everything afresh: the first banners are destroyed by the second run.
    ASSERT_EQ(fx.nimbo().banners.size(), 4u);
    // Each run creates two banners: indices 0 and 1 come from the first, 2 and 3 from the second.
    EXPECT_TRUE(fx.nimbo().banners[0]->destroyed);
    EXPECT_TRUE(fx.nimbo().banners[1]->destroyed);
    EXPECT_FALSE(fx.nimbo().banners[2]->destroyed);
    // Two runs of three interstitials and one rewarded load each. The requests made here do not
    // wait for a load that is already under way.
    EXPECT_EQ(fx.nimbo().loads.size(), 8u);
}

TEST(MobAdsInitialize, DoesNothingOnceInitialized) {
    AdsFixture fx;
    fx.initialize();
    // The list holds the "init" entry as well as every ad request, so an unchanged size rules out
    // both.
    const std::size_t calls = fx.nimbo().calls.size();
    fx.ads().InitializeAds();
    EXPECT_EQ(fx.nimbo().calls.size(), calls);
    EXPECT_EQ(fx.korva().inits.size(), 1u);
}

TEST(MobAdsInitialize, ReportAfterTheFacadeIsGoneIsDropped) {
    AdsFixture fx;
    fx.ads().InitializeAds();
    // A copy of the handler, held by the test so that it can still be called once the facade is
    // destroyed.
    auto report = fx.nimbo().initHandlers.at(0);
    fx.ads().node().destroy();
    fx.engine.step();
    // The report arrives with no facade left. It must notice that instead of reaching through a
    // dangling pointer, both now and in the next step, when queued work runs.
    report();
    fx.engine.step();
    EXPECT_EQ(MobAdsNetwork::instance(fx.engine.world()), nullptr);
}

// --- banners ------------------------------------------------------------------------------

TEST(MobAdsBanner, ShowBeforeInitializeRequestsOneAtOnceAndInitializationReplacesIt) {
    AdsFixture fx;
    // Showing needs no initialisation: without a view the facade creates one and loads it at once.
    fx.ads().ShowBanner();
    ASSERT_EQ(fx.nimbo().banners.size(), 1u);
    std::shared_ptr<Banner> early = fx.nimbo().banners[0];
    EXPECT_EQ(early->adUnit, "unit-banner");
    EXPECT_EQ(early->loads, 1);
    fx.initialize();
    EXPECT_TRUE(early->destroyed);
    // The early banner is index 0; initialisation adds the main banner at 1 and the custom one at
    // 2.
    ASSERT_EQ(fx.nimbo().banners.size(), 3u);
    EXPECT_EQ(fx.nimbo().banners[1]->adUnit, "unit-banner");
    EXPECT_EQ(fx.nimbo().banners[1]->loads, 1);
    EXPECT_FALSE(fx.nimbo().banners[1]->destroyed);
}

TEST(MobAdsBanner, HideWhileLoadingHidesItTheMomentItLoads) {
    AdsFixture fx;
    fx.ads().ShowBanner();
    fx.ads().HideBanner();
    EXPECT_EQ(fx.ads().statusOfBanner, BannerStatus::Hide);
    // The hide came before the load finished, so the facade has to look at the recorded status
    // again on completion. Without that check the banner would appear after being hidden.
    fx.nimbo().banners[0]->finishLoad();
    EXPECT_FALSE(fx.nimbo().banners[0]->visible);
}

TEST(MobAdsBanner, LoadedWhileShownStaysVisible) {
    AdsFixture fx;
    fx.ads().ShowBanner();
    fx.nimbo().banners[0]->finishLoad();
    EXPECT_TRUE(fx.nimbo().banners[0]->visible);
    // The load handler must not hide the view even for a moment, so the number of hides is checked
    // as well as the final state.
    EXPECT_EQ(fx.nimbo().banners[0]->hides, 0);
}

TEST(MobAdsBanner, ShowAndHideOfAnExistingViewGoStraightToIt) {
    AdsFixture fx;
    fx.ads().ShowBanner();
    std::shared_ptr<Banner> banner = fx.nimbo().banners[0];
    banner->finishLoad();
    // With a view at hand, hiding and showing act on that same object, and the banner does not
    // have to load a second time.
    fx.ads().HideBanner();
    EXPECT_FALSE(banner->visible);
    fx.ads().ShowBanner();
    EXPECT_TRUE(banner->visible);
    EXPECT_EQ(fx.nimbo().banners.size(), 1u) << "no new request while a view exists";
}

TEST(MobAdsBanner, HideWithoutAViewOnlyRecordsTheStatus) {
    AdsFixture fx;
    fx.ads().HideBanner();
    EXPECT_EQ(fx.ads().statusOfBanner, BannerStatus::Hide);
    // Hiding must not create a view merely to hide it; the status alone is kept.
    EXPECT_TRUE(fx.nimbo().banners.empty());
}

TEST(MobAdsBanner, RemoveDestroysTheViewAndTheNextShowRequestsANewOne) {
    AdsFixture fx;
    fx.ads().ShowBanner();
    fx.ads().RemoveBanner();
    EXPECT_TRUE(fx.nimbo().banners[0]->destroyed);
    // The facade has to let go of the destroyed view. If it kept it, the next ShowBanner would act
    // on a dead view instead of requesting a new one.
    EXPECT_FALSE(fx.ads().hasBannerView());
    fx.ads().ShowBanner();
    EXPECT_EQ(fx.nimbo().banners.size(), 2u);
}

TEST(MobAdsBanner, RemoveThatTheNetworkRefusesIsLoggedAndKeepsTheView) {
    AdsFixture fx;
    fx.ads().ShowBanner();
    fx.nimbo().banners[0]->throwOnDestroy = true;
    fx.ads().RemoveBanner();
    // The view is given up only after its destruction succeeds. When that throws, the facade still
    // holds the banner, which may still be on screen.
    EXPECT_TRUE(fx.ads().hasBannerView());
    EXPECT_TRUE(fx.logged("banner view cannot be destroyed now"));
}

TEST(MobAdsBanner, SizeAndPlaceComeFromTheSettings) {
    struct Case {
        AdSizes type;
        AdPosition position;
        AdSize expected;
    };
    for (Case c : {Case{AdSizes::Banner, AdPosition::Bottom, AdSize::Banner},
                   Case{AdSizes::SmartBanner, AdPosition::TopRight, AdSize::SmartBanner}}) {
        // The settings are changed before the fixture is built, because the fixture takes them in
        // its constructor.
        AdSettings settings = fakeAdSettings();
        settings._bannerType = c.type;
        settings._bannerPosition = c.position;
        AdsFixture fx(settings);
        fx.ads().ShowBanner();
        EXPECT_EQ(fx.nimbo().banners[0]->size, c.expected);
        EXPECT_EQ(fx.nimbo().banners[0]->position, c.position);
    }
}

TEST(MobAdsCustomBanner, ShowsWhenLoadedUnlessItsStatusIsHide) {
    for (BannerStatus status : {BannerStatus::Show, BannerStatus::Hide}) {
        AdSettings settings = fakeAdSettings();
        settings.statusOfCustomBanner = status;
        settings._customBannerPosition = AdPosition::Center;
        AdsFixture fx(settings);
        fx.initialize();
        // Index 1, since initialisation requests the main banner first.
        std::shared_ptr<Banner> custom = fx.nimbo().banners.at(1);
        EXPECT_EQ(custom->position, AdPosition::Center);
        custom->finishLoad();
        // The status comes from the settings here, with no hide call at all, and it is read when
        // the load completes.
        EXPECT_EQ(custom->visible, status == BannerStatus::Show);
    }
}

TEST(MobAdsCustomBanner, HideThenShowRequestsOnlyWhenThereIsNoView) {
    AdsFixture fx;
    fx.ads().ShowCustomBanner();
    // Without initialisation there is no main banner, so the custom one has index 0.
    ASSERT_EQ(fx.nimbo().banners.size(), 1u);
    fx.ads().HideCustomBanner();
    EXPECT_EQ(fx.ads().statusOfCustomBanner, BannerStatus::Hide);
    EXPECT_EQ(fx.nimbo().banners[0]->hides, 1);
    fx.ads().ShowCustomBanner();
    EXPECT_EQ(fx.nimbo().banners.size(), 1u);
    // Unlike ShowCustomBanner, this always makes a new view, and it destroys the old one so that
    // two do not overlap.
    fx.ads().RequestCustomBanner();
    EXPECT_TRUE(fx.nimbo().banners[0]->destroyed);
    EXPECT_EQ(fx.nimbo().banners.size(), 2u);
}

// The store page opens behind the grown-up check of the scene (tests/game/flow); a world
// without one opens nothing.
TEST(MobAdsRateUs, WithoutAGrownUpCheckOpensNothingAndSaysSo) {
    AdsFixture fx;
    fx.ads().RateUs();
    EXPECT_TRUE(fx.engine.device.openedUrls.empty());
    // The text of the error is left open; it only has to be reported.
    EXPECT_FALSE(fx.lines(LogLevel::Error).empty());
}

} // namespace
} // namespace lg::test
