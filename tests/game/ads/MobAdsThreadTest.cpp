// The first network may report the end of its initialisation from a thread of its own: the
// facade only queues its continuation, which then runs on the main loop. These run under
// ThreadSanitizer too (./test).

#include "engine/core/World.h"
#include "tests/game/ads/AdsFixture.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace lg::test {
namespace {

TEST(MobAdsThread, ReportFromAnotherThreadRunsTheContinuationOnTheMainLoop) {
    AdsFixture fx;
    const std::thread::id mainThread = std::this_thread::get_id();
    fx.ads().InitializeAds();
    std::thread network([report = fx.nimbo().initHandlers.at(0)] { report(); });
    network.join();
    EXPECT_FALSE(fx.ads().initialized);
    EXPECT_EQ(fx.nimbo().calls.size(), 1u) << "nothing is requested from the network's thread";
    fx.engine.step();
    EXPECT_TRUE(fx.ads().initialized);
    EXPECT_EQ(fx.nimbo().calls.size(), 7u);
    for (std::thread::id caller : fx.nimbo().callingThreads)
        EXPECT_EQ(caller, mainThread);
}

TEST(MobAdsThread, ReportWhileTheMainLoopRunsLandsInALaterFrame) {
    AdsFixture fx;
    fx.ads().InitializeAds();
    fx.ads().InitializeAds();
    std::atomic<bool> go{false};
    std::thread network([&go, first = fx.nimbo().initHandlers.at(0), second = fx.nimbo().initHandlers.at(1)] {
        while (!go.load())
            std::this_thread::yield();
        first();
        second();
    });
    go = true;
    // Frames run while the reports come in; both continuations run, each on a frame.
    bool done = false;
    for (int frame = 0; frame < 100000 && !done; ++frame) {
        fx.engine.step();
        done = fx.nimbo().banners.size() == 4;
    }
    network.join();
    fx.engine.step();
    EXPECT_TRUE(fx.ads().initialized);
    EXPECT_EQ(fx.nimbo().banners.size(), 4u);
    EXPECT_EQ(fx.nimbo().loads.size(), 8u);
}

} // namespace
} // namespace lg::test
