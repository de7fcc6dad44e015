// The facade's rewarded flow: its actions, the do-nothing states, the mended expired ad and
// the second network's rewarded placement, against the fake networks.

#include "tests/game/ads/AdsFixture.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

using Ad = FakeNimboNetwork::AdState;

// Tallies how often each action ran, so a test can tell "not run" from "run twice".
struct Counts {
    int success = 0;
    int fail = 0;
};

// Both actions refer to the caller's counts, and the facade keeps them after the call returns. The
// counts must therefore live until the last callback that may run them.
void askForReward(AdsFixture& fx, Counts& counts) {
    fx.ads().ShowRewardedAd([&counts] { ++counts.success; }, [&counts] { ++counts.fail; });
}

// Interstitial loads share the same list, so they are left out: right after initialisation the
// list has four entries and this returns 1.
int rewardedLoads(AdsFixture& fx) {
    int n = 0;
    for (const auto& load : fx.nimbo().loads)
        n += load.rewarded ? 1 : 0;
    return n;
}

// Initialised, with the rewarded ad loaded.
std::shared_ptr<Ad> loadedRewarded(AdsFixture& fx) {
    // Initialising makes the request that lastLoad finds on the next line.
    fx.initialize();
    return fx.nimbo().fill(fx.nimbo().lastLoad("unit-rewarded", true));
}

TEST(MobAdsRewarded, NothingToOfferRunsFailBeforeReturningThenRequestsAnAd) {
    AdsFixture fx;
    Counts counts;
    // Minus one tells an action that never ran apart from one that ran while there were no loads.
    int loadsWhenFailRan = -1;
    fx.ads().ShowRewardedAd([&counts] { ++counts.success; },
                            [&] {
                                ++counts.fail;
                                loadsWhenFailRan = rewardedLoads(fx);
                            });
    EXPECT_EQ(counts.fail, 1);
    EXPECT_EQ(counts.success, 0);
    // No load existed yet when the fail action ran, and there is one after the call. So the action
    // comes first and the request follows.
    EXPECT_EQ(loadsWhenFailRan, 0);
    EXPECT_EQ(rewardedLoads(fx), 1);
    EXPECT_EQ(fx.nimbo().loads.back().adUnit, "unit-rewarded");
}

TEST(MobAdsRewarded, MissingFailActionIsSkipped) {
    AdsFixture fx;
    // Calling an empty std::function throws, so the facade has to check each action before running
    // it. The request must still go out.
    fx.ads().ShowRewardedAd({}, {});
    EXPECT_EQ(rewardedLoads(fx), 1);
}

TEST(MobAdsRewarded, LoadedAdShowsAndTheRewardRunsTheSuccessAction) {
    AdsFixture fx;
    std::shared_ptr<Ad> ad = loadedRewarded(fx);
    EXPECT_TRUE(fx.logged("Rewarded ad loaded with response : "));
    EXPECT_TRUE(fx.ads().isRewardedAdLoaded);
    Counts counts;
    askForReward(fx, counts);
    EXPECT_EQ(ad->shows, 1);
    // Putting the ad on screen earns nothing; success is tied to the network's reward callback
    // alone.
    EXPECT_EQ(counts.success, 0) << "not before the reward is earned";
    ad->earnReward();
    EXPECT_EQ(counts.success, 1);
    EXPECT_EQ(counts.fail, 0);
}

TEST(MobAdsRewarded, RewardRunsTheActionStoredWhenItIsEarned) {
    AdsFixture fx;
    std::shared_ptr<Ad> ad = loadedRewarded(fx);
    Counts first, second;
    askForReward(fx, first);
    askForReward(fx, second); // the ad is on screen: nothing to show, but the pair is replaced
    // The reward looks up the stored pair at this moment, not when the ad was shown, so the first
    // caller's action is lost to the second's. The second call also ran no fail action, although
    // it had nothing to show.
    ad->earnReward();
    EXPECT_EQ(first.success, 0);
    EXPECT_EQ(second.success, 1);
    EXPECT_EQ(second.fail, 0);
}

TEST(MobAdsRewarded, ClosingRequestsANewAdThenWritesTheLine) {
    AdsFixture fx;
    std::shared_ptr<Ad> ad = loadedRewarded(fx);
    Counts counts;
    askForReward(fx, counts);
    const int loads = rewardedLoads(fx);
    // Taken before the closing, so the size check below proves that it writes exactly one info
    // line.
    const std::size_t linesBefore = fx.infoLines().size();
    ad->close();
    EXPECT_TRUE(ad->destroyed);
    EXPECT_EQ(rewardedLoads(fx), loads + 1);
    ASSERT_EQ(fx.infoLines().size(), linesBefore + 1);
    EXPECT_EQ(fx.infoLines().back(), "Rewarded ad full screen content closed.");
}

TEST(MobAdsRewarded, WhileReloadingAfterAShowTheChildIsToldThereIsNoVideo) {
    AdsFixture fx;
    std::shared_ptr<Ad> ad = loadedRewarded(fx);
    Counts counts;
    askForReward(fx, counts);
    ad->close();
    // The flag says that a load once succeeded, not that an ad can be shown now, so it must not be
    // used to decide whether a video is available.
    EXPECT_TRUE(fx.ads().isRewardedAdLoaded) << "still true while the slot reloads";
    askForReward(fx, counts);
    // The replacement has not been filled, so there is nothing to show and the fail action runs.
    EXPECT_EQ(counts.fail, 1);
    EXPECT_EQ(counts.success, 0);
}

TEST(MobAdsRewarded, OnlyAnAdTheNetworkCallsExpiredIsReplaced) {
    // Can show, expired: what the network answers, and what the child sees.
    struct Case {
        const char* what;
        bool expired;
        bool replaced;
    };
    for (const Case& c :
         {Case{"not now (quiet start, another ad up)", false, false}, Case{"expired", true, true}}) {
        SCOPED_TRACE(c.what);
        AdsFixture fx;
        std::shared_ptr<Ad> held = loadedRewarded(fx);
        // Both cases answer "cannot show"; only the expired flag differs, and it alone decides
        // whether the held ad is thrown away.
        held->ready = false;
        held->expired = c.expired;
        const int loads = rewardedLoads(fx);
        Counts counts;
        askForReward(fx, counts);
        EXPECT_EQ(counts.fail, 1) << "the child sees the no-video notice";
        EXPECT_EQ(counts.success, 0);
        EXPECT_EQ(held->destroyed, c.replaced);
        // An ad that merely cannot show at the moment is kept, so no load is spent on it. An
        // expired one is destroyed and requested again in the same call.
        EXPECT_EQ(rewardedLoads(fx), loads + (c.replaced ? 1 : 0));

        // The next request shows whichever ad is there by then.
        std::shared_ptr<Ad> next = held;
        // After a replacement the old ad is dead, so the test fills the new load; otherwise it
        // goes on with the held one.
        if (c.replaced) next = fx.nimbo().fill(fx.nimbo().lastLoad("unit-rewarded", true));
        next->ready = true;
        askForReward(fx, counts);
        next->earnReward();
        // The successful second request adds to the same counts, so fail stays at 1 and success
        // reaches 1.
        EXPECT_EQ(counts.success, 1);
    }
}

TEST(MobAdsRewarded, AFailedLoadIsRetriedWithAWaitThatGrowsToAMinute) {
    AdsFixture fx;
    fx.initialize();
    // Seconds. The wait doubles from 2 after each failure in a row and stops at 60, where the next
    // doubling would give 64; the repeated 60 checks that it stays there.
    const double waits[] = {2, 4, 8, 16, 32, 60, 60};
    for (double wait : waits) {
        SCOPED_TRACE(wait);
        // Each round fails the load that the round before had its retry request, so the failures
        // follow one another without a fill.
        const int loads = rewardedLoads(fx);
        fx.nimbo().fail(fx.nimbo().lastLoad("unit-rewarded", true), AdError{"No fill"});
        const double failedAt = fx.engine.world().time();
        // Stops about a tenth of a second early. For the first wait that is 1.9 seconds after the
        // failure, when no request may have gone out yet.
        while (fx.engine.world().time() < failedAt + wait - 0.1)
            fx.engine.step();
        EXPECT_EQ(rewardedLoads(fx), loads) << "not before the wait is over";
        // At 60 frames a second, twelve frames are 0.2 seconds: enough to cross the end of the
        // wait, which is 0.1 seconds away.
        fx.engine.step(12);
        EXPECT_EQ(rewardedLoads(fx), loads + 1);
    }
    // A filled load starts the waits again from the shortest.
    fx.nimbo().fill(fx.nimbo().lastLoad("unit-rewarded", true));
    // A direct request, made even though an ad has just been filled, gives the test another load
    // to fail.
    fx.ads().CreateAndLoadRewardedAd();
    const int loads = rewardedLoads(fx);
    fx.nimbo().fail(fx.nimbo().lastLoad("unit-rewarded", true), AdError{"No fill"});
    // 2.1 seconds at 60 frames a second. A retry within that time means the wait is back to 2
    // seconds; without the reset it would still be 60.
    fx.engine.step(static_cast<int>(2.1 * 60));
    EXPECT_EQ(rewardedLoads(fx), loads + 1);
}

TEST(MobAdsRewarded, ARetryWaitsWhileAnAdIsHeldOrALoadIsUnderWay) {
    AdsFixture fx;
    fx.initialize();
    fx.nimbo().fail(fx.nimbo().lastLoad("unit-rewarded", true), AdError{"No fill"});
    Counts counts;
    // The failure above has already scheduled a retry in 2 seconds, so this request gets ahead of
    // it.
    askForReward(fx, counts); // nothing to offer: this asks at once
    const int loads = rewardedLoads(fx);
    // Three seconds pass, well beyond the 2-second retry. When its time comes it must see the
    // pending load and not start a second one.
    fx.engine.step(3 * 60);
    EXPECT_EQ(rewardedLoads(fx), loads) << "the load asked for is still under way";
}

TEST(MobAdsRewarded, FailedLoadWritesTheErrorAndClearsTheLoadedFlag) {
    AdsFixture fx;
    loadedRewarded(fx);
    // Requests a new ad on top of a loaded one, so the flag is true when the failure arrives and
    // the check below sees it being cleared.
    fx.ads().CreateAndLoadRewardedAd();
    fx.nimbo().fail(fx.nimbo().lastLoad("unit-rewarded", true), AdError{"No fill"});
    EXPECT_FALSE(fx.ads().isRewardedAdLoaded);
    EXPECT_EQ(fx.errorLines(),
              std::vector<std::string>{"Rewarded ad failed to load an ad with error : No fill"});
}

TEST(MobAdsRewarded, NotLoadedWithSecondNetworkUpShowsItsPlacementAndRunsNoActionYet) {
    AdsFixture fx;
    fx.korva().initialized = true;
    Counts counts;
    askForReward(fx, counts);
    ASSERT_EQ(fx.korva().shows.size(), 1u);
    EXPECT_EQ(fx.korva().shows[0].placement, "Rewarded_Android");
    // The sum covers both actions. The result is known only when the second network reports
    // through OnKorvaAdsShowComplete or OnKorvaAdsShowFailure.
    EXPECT_EQ(counts.success + counts.fail, 0);
    // As the second network takes over, nothing is requested from the first.
    EXPECT_EQ(rewardedLoads(fx), 0);
}

TEST(MobAdsRewarded, SecondNetworkVideoRunsSuccessWhetherCompletedOrSkipped) {
    for (KorvaShowCompletion completion : {KorvaShowCompletion::Completed, KorvaShowCompletion::Skipped}) {
        AdsFixture fx;
        fx.korva().initialized = true;
        Counts counts;
        askForReward(fx, counts);
        // The test delivers the callback itself. The placement name decides whether a reward is
        // due, and a skipped video pays like a completed one.
        fx.ads().OnKorvaAdsShowComplete("Rewarded_Android", completion);
        EXPECT_EQ(counts.success, 1);
        EXPECT_EQ(counts.fail, 0);
        // The placement has been used up by the show, so the facade loads it again for the next
        // time.
        ASSERT_EQ(fx.korva().loads.size(), 1u);
        EXPECT_EQ(fx.korva().loads[0].placement, "Rewarded_Android");
        EXPECT_EQ(fx.infoLines().back(), "KorvaAds OnKorvaAdsShowComplete");
    }
}

TEST(MobAdsRewarded, FailedSecondNetworkVideoShowTellsTheChildThereIsNoVideo) {
    AdsFixture fx;
    fx.korva().initialized = true;
    Counts counts;
    askForReward(fx, counts);
    // The stored actions belong to the rewarded video. An interstitial that fails in the meantime
    // must not run them, so the facade compares the placement first.
    fx.ads().OnKorvaAdsShowFailure("Interstitial_Android", "not ready");
    EXPECT_EQ(counts.success + counts.fail, 0) << "an interstitial is none of the child's business";
    fx.ads().OnKorvaAdsShowFailure("Rewarded_Android", "not ready");
    EXPECT_EQ(counts.fail, 1);
    EXPECT_EQ(counts.success, 0);
    EXPECT_TRUE(fx.logged("KorvaAds OnKorvaAdsShowFailure"));
}

TEST(MobAdsRewarded, NetworkErrorIsAPlainLineAndRunsNoAction) {
    AdsFixture fx;
    std::shared_ptr<Ad> ad = loadedRewarded(fx);
    ad->throwOnShow = true;
    Counts counts;
    askForReward(fx, counts);
    EXPECT_TRUE(fx.logged("the ad cannot be shown now"));
    // Not even the fail action runs after an error; a caller that waits for one of the two hears
    // nothing from this attempt.
    EXPECT_EQ(counts.success + counts.fail, 0);
}

TEST(MobAdsRewarded, SuccessActionMayAskForTheNextRewardAtOnce) {
    AdsFixture fx;
    std::shared_ptr<Ad> ad = loadedRewarded(fx);
    int successes = 0;
    // The action captures itself by reference, so it has to be a named std::function that outlives
    // the callbacks.
    std::function<void()> again = [&] {
        ++successes;
        // This replaces the stored pair while its success action is still running. The facade must
        // not be executing the stored object itself, or the assignment would destroy the function
        // in mid-call.
        fx.ads().ShowRewardedAd(again, {});
    };
    fx.ads().ShowRewardedAd(again, {});
    ad->earnReward();
    // The inner request finds the ad still on screen, so it only stores the pair again. One reward
    // gives one success and no endless loop.
    EXPECT_EQ(successes, 1);
}

TEST(MobAdsRewarded, ShowKorvaRewardedRepeatsTheStoredPair) {
    AdsFixture fx;
    Counts counts;
    askForReward(fx, counts);
    fx.ads().ShowKorvaRewarded();
    // The first request had nothing to offer and ran fail once. The pair is still stored
    // afterwards, so this call, with the second network down, runs the same fail action again.
    EXPECT_EQ(counts.fail, 2);
}

TEST(MobAdsRewarded, WithoutActionsShowsAReadyAdElseRequestsOne) {
    AdsFixture fx;
    fx.ads().ShowRewardedAd();
    EXPECT_EQ(rewardedLoads(fx), 1);
    fx.ads().ShowRewardedAd();
    // The first load is still pending, so the second call does not add another.
    EXPECT_EQ(rewardedLoads(fx), 1) << "one load at a time";
    // Index 0 is the rewarded load because nothing was initialised and no interstitial was
    // requested before it.
    std::shared_ptr<Ad> ad = fx.nimbo().fill(0);
    fx.ads().ShowRewardedAd();
    EXPECT_EQ(ad->shows, 1);
    ad->earnReward(); // a reward nobody listens for
    // Earning the reward does not request the next ad; that happens when the ad is closed.
    EXPECT_EQ(rewardedLoads(fx), 1);
}

TEST(MobAdsRewarded, WithoutActionsOnlyAnExpiredAdIsReplaced) {
    AdsFixture fx;
    std::shared_ptr<Ad> ad = loadedRewarded(fx);
    // Not ready but not expired: the ad is kept, as it may be able to show later.
    ad->ready = false; // not now
    const int loads = rewardedLoads(fx);
    fx.ads().ShowRewardedAd();
    EXPECT_FALSE(ad->destroyed);
    EXPECT_EQ(rewardedLoads(fx), loads);
    // The same ad, now expired, is destroyed and replaced by the next call, the same rule as in
    // the form with actions.
    ad->expired = true;
    fx.ads().ShowRewardedAd();
    EXPECT_TRUE(ad->destroyed);
    EXPECT_EQ(rewardedLoads(fx), loads + 1);
}

// --- the second network's callbacks ---------------------------------------------------------

TEST(MobAdsKorvaCallbacks, EachWritesItsFixedLine) {
    struct Case {
        std::function<void(MobAdsNetwork&)> call;
        std::string line;
    };
    // The placements and messages passed in do not appear in the lines. "x" and "other" match
    // neither configured placement, so these cases also show that a stranger's callback loads
    // nothing.
    const std::vector<Case> cases = {
        {[](MobAdsNetwork& a) { a.OnInitializationFailed("blocked"); }, "KorvaAds OnInitializationFailed"},
        {[](MobAdsNetwork& a) { a.OnKorvaAdsAdLoaded("Rewarded_Android"); }, "KorvaAds OnKorvaAdsAdLoaded"},
        {[](MobAdsNetwork& a) { a.OnKorvaAdsFailedToLoad("x", "no fill"); },
         "KorvaAds OnKorvaAdsFailedToLoad"},
        {[](MobAdsNetwork& a) { a.OnKorvaAdsShowFailure("x", "no"); }, "KorvaAds OnKorvaAdsShowFailure"},
        {[](MobAdsNetwork& a) { a.OnKorvaAdsShowStart("x"); }, "KorvaAds OnKorvaAdsShowStart"},
        {[](MobAdsNetwork& a) { a.OnKorvaAdsShowClick("x"); }, "KorvaAds OnKorvaAdsShowClick"},
        {[](MobAdsNetwork& a) { a.OnKorvaAdsShowComplete("other", KorvaShowCompletion::Completed); },
         "KorvaAds OnKorvaAdsShowComplete"},
    };
    for (const Case& c : cases) {
        AdsFixture fx;
        c.call(fx.ads());
        // Only the info lines are compared: these callbacks, failures included, write a single
        // line at that level.
        EXPECT_EQ(fx.infoLines(), std::vector<std::string>{c.line});
        EXPECT_TRUE(fx.korva().loads.empty()) << c.line;
    }
}

TEST(MobAdsKorvaCallbacks, InitializationCompleteLoadsBothPlacementsBeforeItsLine) {
    AdsFixture fx;
    std::size_t loadsAtLine = 0;
    // The sink runs as the line is written and notes how many loads exist by then. Comparing only
    // the final state could not show which came first.
    fx.engine.log.addSink([&](const LogLine& line) {
        if (line.text == "KorvaAds OnInitializationComplete") loadsAtLine = fx.korva().loads.size();
    });
    fx.ads().OnInitializationComplete();
    ASSERT_EQ(fx.korva().loads.size(), 2u);
    EXPECT_EQ(fx.korva().loads[0].placement, "Interstitial_Android");
    EXPECT_EQ(fx.korva().loads[1].placement, "Rewarded_Android");
    // Both loads were there when the line was written.
    EXPECT_EQ(loadsAtLine, 2u);
}

TEST(MobAdsKorvaCallbacks, InterstitialCompleteLoadsItAgainAndRunsNoAction) {
    AdsFixture fx;
    Counts counts;
    fx.korva().initialized = true;
    // Leaves a reward pair stored, so the interstitial's completion would have an action to run if
    // it ignored the placement.
    askForReward(fx, counts);
    fx.ads().OnKorvaAdsShowComplete("Interstitial_Android", KorvaShowCompletion::Completed);
    EXPECT_EQ(counts.success, 0);
    ASSERT_EQ(fx.korva().loads.size(), 1u);
    // The placement that was shown is the one loaded again, not the rewarded one.
    EXPECT_EQ(fx.korva().loads[0].placement, "Interstitial_Android");
}

TEST(MobAdsKorvaCallbacks, RewardedCompleteWithoutAnActionStillReloads) {
    AdsFixture fx;
    // Nobody has asked for a reward, so the stored success action is empty. It must be skipped
    // without keeping the placement from being loaded again.
    fx.ads().OnKorvaAdsShowComplete("Rewarded_Android", KorvaShowCompletion::Completed);
    ASSERT_EQ(fx.korva().loads.size(), 1u);
}

} // namespace
} // namespace lg::test
