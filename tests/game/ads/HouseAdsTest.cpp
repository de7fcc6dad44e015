// The house-ad networks behind the real facade, in the game's own world: what a child sees
// and can do with the banner, the interstitial and the rewarded clip, and how the settings
// for fill, failure, expiry and the quiet start shape what the log says.

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "game/ads/AdServices.h"
#include "game/ads/MobAdsNetwork.h"
#include "tests/game/GameFixture.h"
#include "tests/game/TargetSize.h"
#include "tests/game/ads/AdServicesScope.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

// Starts from the shipped settings, so identifiers stay as the game has them, and pins each time
// the tests count on. With these values an ad fills every time, does not expire within a test and
// may show as soon as it has loaded.
AdSettings houseSettings() {
    AdSettings s = builtAdSettings();
    // The values go in by position, so a member added to the struct ahead of them would shift them
    // silently. Here initialisation takes 0.5 s, a load takes 1 s, the fill rate is 1 and failure
    // is off.
    s.houseAds.nimbo = {false, 0.5, 1.0, 1.0, false};
    s.houseAds.korva = {true, 0.5, 1.0, 1.0, false};
    s.houseAds.closeButtonSeconds = 3;
    s.houseAds.rewardedClipSeconds = 4;
    s.houseAds.adLifetimeSeconds = 3600;
    s.houseAds.quietSecondsAfterLaunch = 0;
    return s;
}

// Puts the real facade with the house networks into a game world of its own. Tests normally call
// initializeAndLoad first, then ask the facade for an ad and look at the nodes, the countdown text
// and the log to see what came of it.
class HouseAds {
  public:
    explicit HouseAds(AdSettings settings = houseSettings())
        : scope_(std::move(settings)),
          ads(game.world().createNode("AdsManager").addComponent<MobAdsNetwork>()) {}

    // InitializeAds and long enough for every first load to finish.
    void initializeAndLoad() {
        ads.InitializeAds();
        // Initialisation at 0.5 s and a load of 1 s end at about 1.5 s, which leaves half a second
        // to spare. Tests that count from launch, such as those on the quiet start or on expiry,
        // must add these 2 seconds.
        game.runFor(2);
    }
    // Nodes that are inactive or already waiting to be destroyed are left out, so a test can
    // expect zero straight after a close.
    int visibleCount(const std::string& name) {
        int n = 0;
        game.world().forEachNode([&](Node& node) {
            if (node.name() == name && node.activeInHierarchy() && !node.destroyPending()) ++n;
        });
        return n;
    }
    // The placeholder matches no text a test expects, so a missing countdown shows up as a
    // readable mismatch and not as a null dereference.
    std::string countdown() const {
        Node* node = game.find("HouseAdCountdown");
        return node ? node->get<Text>()->text() : "(none)";
    }
    // Aims at wherever the button now stands, so it must already be on screen: an interstitial
    // gets it only after closeButtonSeconds, a rewarded ad from the start.
    void tapClose() {
        Vec3 at = game.get("HouseAdClose").position();
        game.tap(Vec2{at.x, at.y});
    }
    // Matches part of a line and counts over the whole log so far, so a slot that has loaded and
    // then reloaded gives 2.
    int linesWith(std::string_view text) const {
        int n = 0;
        for (const LogLine& line : game.logLines)
            n += line.text.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

  private:
    // Declared first because members are built in this order and destroyed in reverse: the
    // settings must be in place before the facade is created, and the world with the facade in it
    // must be gone before the scope resets the service. Moving this member below the other two
    // would break both.
    AdServicesScope scope_;

  public:
    GameFixture game;
    MobAdsNetwork& ads;
};

TEST(HouseAdsBanner, StripAppearsAtItsAnchorOnceLoadedAndHides) {
    struct Case {
        AdPosition position;
        bool top, left, right;
    };
    // Each pass builds a new HouseAds, so no banner or setting carries over from one position to
    // the next.
    for (Case c :
         {Case{AdPosition::Top, true, false, false}, Case{AdPosition::BottomRight, false, false, true},
          Case{AdPosition::TopLeft, true, true, false}}) {
        AdSettings settings = houseSettings();
        settings._bannerPosition = c.position;
        HouseAds fx(settings);
        fx.ads.ShowBanner();
        // The two runs stop at 0.9 s and 1.1 s, on either side of the 1 s load. InitializeAds is
        // not called, so no initialisation time is added.
        fx.game.runFor(0.9);
        EXPECT_EQ(fx.game.find("HouseAdBanner"), nullptr) << "still loading";
        fx.game.runFor(0.2);
        Node* strip = fx.game.find("HouseAdBanner");
        ASSERT_NE(strip, nullptr);
        fx.game.step();
        const Rect bounds = strip->get<SpriteRenderer>()->worldBounds();
        const Rect screen = fx.game.world().camera().visibleRect();
        EXPECT_NEAR(c.top ? bounds.maxY : bounds.minY, c.top ? screen.maxY : screen.minY, 1e-3);
        // With a screen from -5 to 5 and a strip 4 wide, the left edge is expected at -5 for a
        // left anchor, at 5 - 4 = 1 for a right one and at (-5 + 5 - 4) / 2 = -2 when centred.
        const float expectedMinX = c.left    ? screen.minX
                                   : c.right ? screen.maxX - bounds.width()
                                             : (screen.minX + screen.maxX - bounds.width()) / 2;
        EXPECT_NEAR(bounds.minX, expectedMinX, 1e-3);
        EXPECT_NE(fx.game.find("HouseAdTagText"), nullptr) << "every ad carries its tag";

        fx.ads.HideBanner();
        EXPECT_EQ(fx.game.find("HouseAdBanner"), nullptr);
    }
}

TEST(HouseAdsBanner, HiddenWhileLoadingNeverShows) {
    HouseAds fx;
    fx.ads.ShowBanner();
    // The load is still running, so the wish to hide has to be remembered until it completes,
    // which happens inside the 1.5 s below.
    fx.ads.HideBanner();
    fx.game.runFor(1.5);
    EXPECT_EQ(fx.game.find("HouseAdBanner"), nullptr);
    // By now the banner has loaded, so it must appear at once; no frame is run before the check.
    fx.ads.ShowBanner();
    EXPECT_NE(fx.game.find("HouseAdBanner"), nullptr);
}

TEST(HouseAdsInterstitial, LoadsAsTheFacadeLogsThemAndTheCloseButtonComesAfterItsWait) {
    HouseAds fx;
    fx.initializeAndLoad();
    // The facade keeps three interstitial slots and loads them all up front, with one log line
    // each.
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_TRUE(fx.game.logged("Interstitial ad" + std::to_string(slot) + " loaded with response : "));
    EXPECT_TRUE(fx.game.logged("KorvaAds OnInitializationComplete"));

    fx.ads.ShowInterstitial();
    EXPECT_EQ(fx.visibleCount("HouseAdScreen"), 1);
    EXPECT_EQ(fx.game.find("HouseAdClose"), nullptr);
    EXPECT_EQ(fx.countdown(), "You can close this in 3");
    // The countdown rounds up: after 2.9 s of 3 there is 0.1 s left, shown as 1. Another 0.2 s
    // passes the end of the wait and brings the button.
    fx.game.runFor(2.9);
    EXPECT_EQ(fx.game.find("HouseAdClose"), nullptr);
    EXPECT_EQ(fx.countdown(), "You can close this in 1");
    fx.game.runFor(0.2);
    ASSERT_NE(fx.game.find("HouseAdClose"), nullptr);

    fx.tapClose();
    EXPECT_EQ(fx.visibleCount("HouseAdScreen"), 0);
    EXPECT_TRUE(fx.game.logged("Interstitial ad1 full screen content closed."));
    // Closing starts a new load for the slot, and 1.1 s is just enough for its 1 s load time.
    fx.game.runFor(1.1);
    EXPECT_EQ(fx.linesWith("Interstitial ad1 loaded with response : "), 2) << "the slot reloaded";
}

// A child who taps everywhere but the close button is not held on an ad: it ends by itself,
// as a close would, the rewarded one with its reward once its clip has run out.
TEST(HouseAdsFullScreen, EndsByItselfAfterAShortWhileAsACloseWould) {
    struct Case {
        bool rewarded;
        double clipSeconds;
        double endsAt;
    };
    // The expected end is 15 s after opening, except that a clip must not be cut off: one of 20 s
    // runs out first and the ad ends a second later, at 21 s. The clip length has no bearing on
    // the interstitial.
    for (Case c : {Case{false, 4, 15}, Case{true, 4, 15}, Case{true, 20, 21}}) {
        AdSettings settings = houseSettings();
        settings.houseAds.rewardedClipSeconds = c.clipSeconds;
        HouseAds fx(settings);
        fx.initializeAndLoad();
        int rewards = 0, fails = 0;
        if (c.rewarded)
            fx.ads.ShowRewardedAd([&] { ++rewards; }, [&] { ++fails; });
        else
            fx.ads.ShowInterstitial();
        ASSERT_EQ(fx.visibleCount("HouseAdScreen"), 1);
        const double opened = fx.game.world().time();
        // For an end at 15 s the loop stops soon after 14.7 s with the ad still up, and the 0.6 s
        // below carries it past the end. World time is compared instead of counting passes, so any
        // time a tap takes is included.
        while (fx.game.world().time() - opened < c.endsAt - 0.3) {
            fx.game.tap(Vec2{-3, -2}); // far from the close button
            fx.game.runFor(0.2);
        }
        EXPECT_EQ(fx.visibleCount("HouseAdScreen"), 1) << c.rewarded << " " << c.clipSeconds;
        fx.game.runFor(0.6);
        EXPECT_EQ(fx.visibleCount("HouseAdScreen"), 0) << c.rewarded << " " << c.clipSeconds;
        EXPECT_TRUE(fx.game.logged("house ads: the full-screen ad ended by itself"));
        if (c.rewarded) {
            // A 4 s clip pays out long before the ad ends at 15 s, so a count of one also shows
            // that the ending does not reward again.
            EXPECT_EQ(rewards, 1);
            EXPECT_EQ(fails, 0);
        } else {
            EXPECT_TRUE(fx.game.logged("Interstitial ad1 full screen content closed."));
        }
    }
}

TEST(HouseAdsInterstitial, TakesEveryTapMeantForTheGameBelow) {
    HouseAds fx;
    Node& gameButton = fx.game.world().createNode("gameButton");
    auto& sprite = gameButton.addComponent<SpriteRenderer>();
    sprite.setSize({3, 3});
    sprite.setSortingLayer("UI");
    int clicks = 0;
    gameButton.addComponent<Button>().addClickListener([&clicks] { ++clicks; });
    fx.initializeAndLoad();
    // This first tap proves that the button works when nothing covers it. Without it, the
    // unchanged count under the ad could just as well come from a button that never reacts.
    fx.game.tap(Vec2{0, 0});
    EXPECT_EQ(clicks, 1);
    fx.ads.ShowInterstitial();
    fx.game.tap(Vec2{0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST(HouseAdsInterstitial, TheCloseButtonsAreBigEnoughForAChildOnAPhone) {
    HouseAds fx;
    // Set before an ad opens, because the size in dp depends on how the camera maps the world to
    // the phone's screen.
    fx.game.world().camera().setScreenSize(test::kPhoneWidth, test::kPhoneHeight);
    fx.initializeAndLoad();
    fx.ads.ShowInterstitial();
    fx.game.runFor(3.1);
    const test::TargetSpan interstitial = test::targetSpan(fx.game.world(), fx.game.get("HouseAdClose"));
    // The smaller side is what counts, so a wide but flat button would not pass.
    EXPECT_GE(interstitial.smallerDp(), test::kChildTargetDp)
        << interstitial.widthDp << " x " << interstitial.heightDp;
    fx.tapClose();
    fx.game.runFor(2);

    fx.ads.ShowRewardedAd([] {}, [] {});
    ASSERT_EQ(fx.visibleCount("HouseAdScreen"), 1);
    fx.game.step();
    const test::TargetSpan rewarded = test::targetSpan(fx.game.world(), fx.game.get("HouseAdClose"));
    EXPECT_GE(rewarded.smallerDp(), test::kChildTargetDp) << rewarded.widthDp << " x " << rewarded.heightDp;
}

TEST(HouseAdsInterstitial, OnlyOneFullScreenAdIsUpAtATime) {
    HouseAds fx;
    fx.initializeAndLoad();
    fx.ads.ShowInterstitial();
    // With the first ad still up, the facade falls back to the second network, which must refuse
    // too. Its failure line is the sign that it was asked.
    fx.ads.ShowInterstitial();
    EXPECT_EQ(fx.visibleCount("HouseAdScreen"), 1);
    EXPECT_TRUE(fx.game.logged("KorvaAds OnKorvaAdsShowFailure"));
}

TEST(HouseAdsInterstitial, NoneShowsInTheQuietStartOfARun) {
    AdSettings settings = houseSettings();
    // The first loads take about 2 s, so the request below comes well inside these 30 s. Ads are
    // ready in both networks, and the quiet start alone holds them back.
    settings.houseAds.quietSecondsAfterLaunch = 30;
    HouseAds fx(settings);
    fx.initializeAndLoad();
    fx.ads.ShowInterstitial();
    EXPECT_EQ(fx.visibleCount("HouseAdScreen"), 0);
    EXPECT_TRUE(fx.game.logged("KorvaAds OnKorvaAdsShowFailure"));
}

TEST(HouseAdsRewarded, ClipCountsDownAndGrantsTheRewardWhenItEnds) {
    HouseAds fx;
    fx.initializeAndLoad();
    int success = 0, fail = 0;
    fx.ads.ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
    EXPECT_EQ(fx.countdown(), "Reward in 4");
    EXPECT_NE(fx.game.find("HouseAdClose"), nullptr) << "a way out from the start";
    fx.game.runFor(2);
    EXPECT_EQ(fx.countdown(), "Reward in 2");
    EXPECT_EQ(success, 0);
    // Brings the total to 4.05 s, just past the end of the 4 s clip.
    fx.game.runFor(2.05);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fx.countdown(), "Reward earned!");
    fx.game.runFor(1);
    EXPECT_EQ(success, 1) << "granted once";

    fx.tapClose();
    EXPECT_TRUE(fx.game.logged("Rewarded ad full screen content closed."));
    EXPECT_EQ(fail, 0);
    fx.game.runFor(1.1);
    EXPECT_EQ(fx.linesWith("Rewarded ad loaded with response : "), 2);
}

TEST(HouseAdsRewarded, ClosingTheClipEarlyForgoesTheReward) {
    HouseAds fx;
    fx.initializeAndLoad();
    int success = 0;
    // The failure callback is left empty, so the facade must cope with a caller that passes none.
    fx.ads.ShowRewardedAd([&] { ++success; }, {});
    fx.game.runFor(1);
    fx.tapClose();
    // Together with the second before the close this makes 5 s, longer than the clip, so a clip
    // timer that kept running after the close would show up as a reward.
    fx.game.runFor(4);
    EXPECT_EQ(success, 0);
    EXPECT_TRUE(fx.game.logged("Rewarded ad full screen content closed."));
}

TEST(HouseAdsRewarded, ExpiredAdIsReloadedAndTheNextRequestShowsTheFreshOne) {
    AdSettings settings = houseSettings();
    settings.houseAds.adLifetimeSeconds = 2;
    settings.houseAds.korva.fillRate = 0; // no fall-back video
    HouseAds fx(settings);
    fx.initializeAndLoad();
    // The ad finished loading at about 1.5 s and it is now about 4 s, so its age of 2.5 s is over
    // the 2 s lifetime.
    fx.game.runFor(2);
    int success = 0, fail = 0;
    fx.ads.ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
    EXPECT_EQ(fx.visibleCount("HouseAdScreen"), 0);
    EXPECT_EQ(fail, 1) << "the child hears there is no video now";
    EXPECT_EQ(success, 0);
    // The refused request itself started the reload. After 1.1 s the new ad is only about 0.1 s
    // old, well within its lifetime, so the next request can show it.
    fx.game.runFor(1.1);
    EXPECT_EQ(fx.linesWith("Rewarded ad loaded with response : "), 2);
    fx.ads.ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
    EXPECT_EQ(fx.visibleCount("HouseAdScreen"), 1);
}

// The second network has nothing, and the child asks during the quiet start: the good ad is
// kept for later instead of being thrown away by a reload.
TEST(HouseAdsRewarded, AnAdAskedForDuringTheQuietStartIsKeptAndShowsAfterIt) {
    AdSettings settings = houseSettings();
    settings.houseAds.quietSecondsAfterLaunch = 10;
    settings.houseAds.korva.fillRate = 0;
    HouseAds fx(settings);
    fx.initializeAndLoad();
    int success = 0, fail = 0;
    fx.ads.ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
    EXPECT_EQ(fail, 1) << "no video during the quiet start, and the child is told";
    // The request above came about 2 s after launch, and 9 s more gives 11, past the quiet 10. A
    // single load line would not prove the ad was kept, so the test shows it.
    fx.game.runFor(9);
    fx.ads.ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
    ASSERT_EQ(fx.visibleCount("HouseAdScreen"), 1) << "the ad loaded at the start was kept";
    // Longer than the 4 s clip, so the reward is earned before the close.
    fx.game.runFor(5);
    fx.tapClose();
    EXPECT_EQ(success, 1);
}

TEST(HouseAdsRewarded, SecondNetworkClipClosedEarlyStillRewards) {
    AdSettings settings = houseSettings();
    settings.houseAds.nimbo.fillRate = 0;
    HouseAds fx(settings);
    fx.initializeAndLoad();
    int success = 0, fail = 0;
    fx.ads.ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
    EXPECT_TRUE(fx.game.logged("KorvaAds OnKorvaAdsShowStart"));
    ASSERT_EQ(fx.visibleCount("HouseAdScreen"), 1);
    // Closed straight away, yet the reward is granted: the facade takes a close on the second
    // network as a completed show, while on the first network an early close earns nothing.
    fx.tapClose();
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fail, 0);
    EXPECT_TRUE(fx.game.logged("KorvaAds OnKorvaAdsShowComplete"));
}

TEST(HouseAdsAudience, BothHouseNetworksLogWhatTheyWereTold) {
    // Building the facade is enough. InitializeAds is not called, so the audience must be told
    // before a network is started.
    HouseAds fx;
    for (const char* network : {"first", "second"})
        EXPECT_TRUE(
            fx.game.logged(std::string("house ads: ") + network +
                           " network told: children's app, under the age of consent, no personalised ads"))
            << network;
}

TEST(HouseAdsSettings, ZeroFillAndFailureWriteTheFailureLines) {
    struct Case {
        double fillRate;
        bool fail;
        std::string reason;
        std::string korvaLine;
    };
    // In the first case both networks come up and have nothing to give. In the second they fail
    // although the fill rate is 1, so failure takes precedence over fill, and the second network
    // already reports it at initialisation.
    for (const Case& c :
         {Case{0, false, "No fill: no house ad for ad unit ", "KorvaAds OnKorvaAdsFailedToLoad"},
          Case{1, true, "Network error: ", "KorvaAds OnInitializationFailed"}}) {
        AdSettings settings = houseSettings();
        // Both networks get the same values, so neither can stand in for the other.
        settings.houseAds.nimbo.fillRate = settings.houseAds.korva.fillRate = c.fillRate;
        settings.houseAds.nimbo.fail = settings.houseAds.korva.fail = c.fail;
        HouseAds fx(settings);
        fx.initializeAndLoad();
        for (const std::string prefix : {"interstitial ad1 failed to load an ad with error : ",
                                         "interstitial ad3 failed to load an ad with error : ",
                                         "Rewarded ad failed to load an ad with error : "})
            EXPECT_EQ(fx.linesWith(prefix + c.reason), 1) << prefix << c.reason;
        EXPECT_TRUE(fx.game.logged(c.korvaLine));
        EXPECT_EQ(fx.game.find("HouseAdBanner"), nullptr);
        int fail = 0;
        fx.ads.ShowRewardedAd({}, [&] { ++fail; });
        // Up but empty, the second network is asked and cannot show; down, the refusal is at once.
        EXPECT_EQ(fail, 1);
        // An interstitial has no callbacks, so the absence of a screen is all there is to check.
        fx.ads.ShowInterstitial();
        EXPECT_EQ(fx.visibleCount("HouseAdScreen"), 0);
    }
}

} // namespace
} // namespace lg::test

namespace lg::test {
namespace {

// The house network reports the end of its initialisation from a thread of its own.
TEST(HouseAdsThread, InitialisationReportedFromTheNetworksThreadCompletesOnTheMainLoop) {
    HouseAds fx;
    fx.ads.InitializeAds();
    // This is the whole initialisation time, yet the flag is still false: the report must not
    // change the facade from the network's thread. The next frame of the main loop picks it up and
    // completes the work.
    fx.game.runFor(0.5);
    EXPECT_FALSE(fx.ads.initialized);
    fx.game.step();
    EXPECT_TRUE(fx.ads.initialized);
    // The banner view is created in that same completion, although ShowBanner has not been called.
    EXPECT_TRUE(fx.ads.hasBannerView());
}

} // namespace
} // namespace lg::test
