/*
 * Exercises the queue that carries work to the main thread. Tasks wait until the world's next
 * step, run there in posting order, and are then gone; one posted by a running task waits for the
 * step after. The last test posts from several threads while the main thread keeps stepping.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/World.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace lg::test {
namespace {

TEST(MainThreadQueue, PostedTasksRunOnTheNextStepInPostingOrder) {
    EngineFixture fx;
    std::vector<int> ran;
    fx.world().mainThread().post([&] { ran.push_back(1); });
    fx.world().mainThread().post([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    fx.step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    fx.step();
    EXPECT_EQ(ran.size(), 2u); // each task runs once
}

TEST(MainThreadQueue, ATaskPostedByATaskWaitsForTheStepAfter) {
    EngineFixture fx;
    MainThreadQueue& queue = fx.world().mainThread();
    std::vector<std::uint64_t> frames;
    queue.post([&] {
        frames.push_back(fx.world().frameCount());
        queue.post([&] { frames.push_back(fx.world().frameCount()); });
    });
    // Frame 1 runs the outer task and frame 2 the inner one; the third step would expose a task
    // that ran twice.
    fx.step(3);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2}));
}

TEST(MainThreadQueue, PostingFromOtherThreadsIsSafeAndEveryTaskRunsOnTheMainThread) {
    EngineFixture fx;
    MainThreadQueue& queue = fx.world().mainThread();
    const std::thread::id mainId = std::this_thread::get_id();
    constexpr int kThreads = 4, kPerThread = 500;
    // Plain ints are enough: only the tasks change them, and those run on the main thread, which
    // also reads them.
    int ran = 0;
    int offMain = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i)
                queue.post([&] {
                    ++ran;
                    if (std::this_thread::get_id() != mainId) ++offMain;
                });
        });
    // The main loop keeps stepping while the other threads post.
    while (ran < kThreads * kPerThread / 2)
        fx.step();
    // Join before the last step: after it nobody can post, so one step drains what is left and the
    // total comes to 4 * 500 = 2000.
    for (std::thread& poster : posters)
        poster.join();
    fx.step();
    EXPECT_EQ(ran, kThreads * kPerThread);
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(queue.size(), 0u);
}

} // namespace
} // namespace lg::test
