// The facade's three interstitial slots, their log lines and the fall-back to the second
// network, against the fake networks.

#include "tests/game/ads/AdsFixture.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

using Ad = FakeNimboNetwork::AdState;

// The index of the pending load of slot N's unit.
int slotLoad(AdsFixture& fx, int slot) {
    // The trailing false asks for an interstitial load, where the rewarded tests pass true; slot 2
    // looks up "unit-i2". The load must already have been requested, so callers initialise first.
    return fx.nimbo().lastLoad("unit-i" + std::to_string(slot), false);
}

// Initialised, with every interstitial slot filled.
std::vector<std::shared_ptr<Ad>> filledSlots(AdsFixture& fx) {
    // Initialising comes first because it makes the requests that slotLoad then looks up.
    fx.initialize();
    std::vector<std::shared_ptr<Ad>> ads;
    // Filling in slot order puts slot N's ad at index N - 1, so ads[0] belongs to slot 1 in the
    // tests below.
    for (int slot = 1; slot <= 3; ++slot)
        ads.push_back(fx.nimbo().fill(slotLoad(fx, slot)));
    return ads;
}

TEST(MobAdsInterstitial, LoadOutcomesWriteTheSlotsLines) {
    struct Case {
        int slot;
        std::optional<AdError> error;
        bool fills;
        std::string line;
        LogLevel level;
    };
    const std::vector<Case> cases = {
        {1, std::nullopt, true, "Interstitial ad1 loaded with response : ", LogLevel::Info},
        {2, std::nullopt, true, "Interstitial ad2 loaded with response : ", LogLevel::Info},
        {3, std::nullopt, true, "Interstitial ad3 loaded with response : ", LogLevel::Info},
        {1, AdError{"No fill"}, false, "interstitial ad1 failed to load an ad with error : No fill",
         LogLevel::Error},
        {2, AdError{"Timeout"}, false, "interstitial ad2 failed to load an ad with error : Timeout",
         LogLevel::Error},
        // A missing ad without an error object appends nothing.
        {3, std::nullopt, false, "interstitial ad3 failed to load an ad with error : ", LogLevel::Error},
    };
    // Each case gets its own fixture, so neither log lines nor filled slots carry over from the
    // case before.
    for (const Case& c : cases) {
        AdsFixture fx;
        fx.initialize();
        if (c.fills)
            fx.nimbo().fill(slotLoad(fx, c.slot));
        else
            fx.nimbo().fail(slotLoad(fx, c.slot), c.error);
        // The complete list at that level is compared, so a second line of the same level would
        // fail the case as surely as a wrong text.
        EXPECT_EQ(fx.lines(c.level), std::vector<std::string>{c.line}) << c.line;
        EXPECT_EQ(fx.ads().hasInterstitial(c.slot), c.fills) << c.line;
    }
}

TEST(MobAdsInterstitial, FailedLoadIsNotRetriedByItself) {
    AdsFixture fx;
    fx.initialize();
    // Taken after initialisation, so the comparison covers only what follows the failure. The
    // count spans all units, so a request for another slot or for the rewarded ad would show up
    // too.
    const std::size_t loads = fx.nimbo().loads.size();
    fx.nimbo().fail(slotLoad(fx, 1), AdError{"No fill"});
    fx.engine.step(10);
    EXPECT_EQ(fx.nimbo().loads.size(), loads);
}

TEST(MobAdsInterstitial, ShowsTheFirstReadySlot) {
    AdsFixture fx;
    auto ads = filledSlots(fx);
    fx.ads().ShowInterstitial();
    EXPECT_EQ(ads[0]->shows, 1);
    EXPECT_EQ(ads[1]->shows, 0);
}

TEST(MobAdsInterstitial, SpentFirstSlotFallsToTheSecond) {
    AdsFixture fx;
    auto ads = filledSlots(fx);
    fx.ads().ShowInterstitial();
    // Nothing has closed the first ad, so slot 1 has not been asked to reload. The facade has to
    // pass over an ad it has already shown and go on to slot 2, leaving slot 3 alone.
    fx.ads().ShowInterstitial();
    EXPECT_EQ(ads[0]->shows, 1);
    EXPECT_EQ(ads[1]->shows, 1);
    EXPECT_EQ(ads[2]->shows, 0);
}

TEST(MobAdsInterstitial, ReloadingFirstSlotFallsToTheSecond) {
    AdsFixture fx;
    auto ads = filledSlots(fx);
    fx.ads().ShowInterstitial();
    ads[0]->close(); // slot 1 reloads: empty until its new load completes
    EXPECT_FALSE(fx.ads().hasInterstitial(1));
    fx.ads().ShowInterstitial();
    EXPECT_EQ(ads[1]->shows, 1);
}

TEST(MobAdsInterstitial, ClosingWritesTheLineAndReloadsTheSlot) {
    AdsFixture fx;
    auto ads = filledSlots(fx);
    fx.ads().ShowInterstitial();
    // Counted after the show, so the one extra load can only come from the closing.
    const std::size_t loads = fx.nimbo().loads.size();
    ads[0]->close();
    EXPECT_TRUE(fx.logged("Interstitial ad1 full screen content closed."));
    EXPECT_TRUE(ads[0]->destroyed);
    // Exactly one more load means the other two slots are not requested again. The assertion also
    // guards back() below against an empty list.
    ASSERT_EQ(fx.nimbo().loads.size(), loads + 1);
    EXPECT_EQ(fx.nimbo().loads.back().adUnit, "unit-i1");
}

TEST(MobAdsInterstitial, NoReadySlotWithSecondNetworkDownLoadsItsPlacementAndRequestsEverySlot) {
    AdsFixture fx;
    // The second network is down here, so the facade can only load its placement, not show it;
    // that load prepares a later attempt.
    fx.ads().ShowInterstitial(); // before any load, even before initialisation
    ASSERT_EQ(fx.korva().loads.size(), 1u);
    EXPECT_EQ(fx.korva().loads[0].placement, "Interstitial_Android");
    // The facade passes itself as the listener, which is how the network's load callbacks reach
    // it.
    EXPECT_EQ(fx.korva().loads[0].loadListener, &fx.ads());
    EXPECT_TRUE(fx.korva().shows.empty());
    // The exact list shows that the slots are requested in order and that no "init" is triggered
    // on the way.
    EXPECT_EQ(fx.nimbo().calls, (std::vector<std::string>{"interstitial unit-i1", "interstitial unit-i2",
                                                          "interstitial unit-i3"}));
}

TEST(MobAdsInterstitial, NoReadySlotWithSecondNetworkUpShowsItsPlacement) {
    AdsFixture fx;
    fx.initialize();
    // Raised only after initialisation, because a second network that is already up would not be
    // started by it.
    fx.korva().initialized = true;
    const std::size_t loads = fx.nimbo().loads.size();
    fx.ads().ShowInterstitial();
    ASSERT_EQ(fx.korva().shows.size(), 1u);
    EXPECT_EQ(fx.korva().shows[0].placement, "Interstitial_Android");
    EXPECT_EQ(fx.korva().shows[0].showListener, &fx.ads());
    // Initialisation leaves four loads, three interstitials and one rewarded, none of them filled.
    // The call adds one for each slot, which makes seven, although the earlier loads are still
    // pending.
    EXPECT_EQ(fx.nimbo().loads.size(), loads + 3);
}

TEST(MobAdsInterstitial, SlotThatWillNotShowCountsAsNotReady) {
    AdsFixture fx;
    auto ads = filledSlots(fx);
    // The slots still hold their ads; only the network's answer changes. Readiness is therefore a
    // question put to the ad, not just whether a slot is filled.
    ads[0]->ready = false;
    ads[1]->ready = false;
    fx.ads().ShowInterstitial();
    EXPECT_EQ(ads[2]->shows, 1);
}

TEST(MobAdsInterstitial, NetworkErrorEndsTheAttemptWithAPlainLine) {
    AdsFixture fx;
    auto ads = filledSlots(fx);
    ads[0]->throwOnShow = true;
    const std::size_t loads = fx.nimbo().loads.size();
    fx.ads().ShowInterstitial();
    EXPECT_TRUE(fx.logged("the ad cannot be shown now"));
    // An error ends the whole attempt: the facade neither moves on to the filled slot 2 nor
    // requests anything new.
    EXPECT_EQ(ads[1]->shows, 0);
    EXPECT_EQ(fx.nimbo().loads.size(), loads);
}

TEST(MobAdsInterstitial, SecondNetworkErrorInTheFallBackEndsTheAttempt) {
    AdsFixture fx;
    // Initialisation is left out on purpose, so the list of loads starts empty and any slot
    // request would be visible at the end.
    fx.korva().initialized = true;
    fx.korva().throwOnShow = true;
    fx.ads().ShowInterstitial();
    EXPECT_TRUE(fx.logged("placement cannot be shown now"));
    EXPECT_TRUE(fx.nimbo().loads.empty()) << "the slots are not requested after the error";
}

TEST(MobAdsInterstitial, TwoFillsOfOneSlotKeepTheLaterAd) {
    AdsFixture fx;
    fx.ads().ShowInterstitial();
    fx.ads().ShowInterstitial(); // requests every slot again while the first loads run
    // Each call above requested three slots, so loads 0 to 2 belong to the first round and 3 to 5
    // to the second. Loads 0 and 3 are both for slot 1.
    std::shared_ptr<Ad> first = fx.nimbo().fill(0);
    std::shared_ptr<Ad> second = fx.nimbo().fill(3);
    // The replaced ad has to be destroyed when the later one takes its slot, since the facade then
    // no longer holds it.
    EXPECT_TRUE(first->destroyed);
    EXPECT_FALSE(second->destroyed);
    fx.ads().ShowInterstitial();
    EXPECT_EQ(second->shows, 1);
}

TEST(MobAdsKorvaInterstitial, ShowsOnlyWhenTheSecondNetworkIsUp) {
    AdsFixture fx;
    // With the second network down this call shows nothing.
    fx.ads().ShowKorvaInterstitial();
    EXPECT_TRUE(fx.korva().shows.empty());
    fx.korva().initialized = true;
    fx.ads().ShowKorvaInterstitial();
    ASSERT_EQ(fx.korva().shows.size(), 1u);
    EXPECT_EQ(fx.korva().shows[0].placement, "Interstitial_Android");
    // Only the show fails now; the network still counts as up, so the call gets as far as the
    // error and logs it.
    fx.korva().throwOnShow = true;
    fx.ads().ShowKorvaInterstitial();
    EXPECT_TRUE(fx.logged("placement cannot be shown now"));
}

} // namespace
} // namespace lg::test
