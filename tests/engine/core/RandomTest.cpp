/*
 * Checks the draws of Random: equal seeds replay equal sequences, integer ranges include both
 * ends, and float draws stay within their bounds. The seeds are fixed, so the statistical checks
 * give the same outcome on each run with the same generator.
 */
#include "engine/core/Random.h"

#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace lg {
namespace {

TEST(Random, TheSameSeedReplaysTheSameDraws) {
    Random a(42), b(42), c(43);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 50; ++i) {
        fromA.push_back(a.range(0, 1000));
        fromB.push_back(b.range(0, 1000));
        fromC.push_back(c.range(0, 1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);

    a.seed(7);
    b.seed(7);
    EXPECT_EQ(a.value(), b.value());
}

TEST(Random, IntegerRangesIncludeBothEndsAndNothingOutside) {
    struct Case {
        int min, max;
    };
    // Includes a range of one value and a reversed one: {3, 1} must behave like {1, 3}.
    const Case cases[] = {{1, 3}, {0, 1}, {-2, 2}, {5, 5}, {3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        Random random(1);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
            seen.insert(random.range(c.min, c.max));
        const int low = std::min(c.min, c.max), high = std::max(c.min, c.max);
        // The set is sorted, so its first and last elements are the extremes drawn. The size check
        // shows that nothing between them is missing: -2..2 must give 5 different values.
        EXPECT_EQ(*seen.begin(), low);
        EXPECT_EQ(*seen.rbegin(), high);
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(high - low + 1));
    }
}

TEST(Random, TheWidestIntegerRangeIsFine) {
    Random random(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        // The width of this range, INT_MAX - INT_MIN, does not fit in an int, so computing it in
        // int would overflow.
        int v = random.range(INT_MIN, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, IntegerDrawsAreEvenlySpread) {
    Random random(11);
    int counts[6] = {};
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i)
        ++counts[random.range(1, 6) - 1];
    // Each face is expected 10000 times, give or take 1000.
    for (int count : counts)
        EXPECT_NEAR(count, kDraws / 6, kDraws / 6 / 10);
}

TEST(Random, FloatDrawsStayInTheirRange) {
    Random random(5);
    // Each starts at the far end, so the draws have to pull them apart. Without the two checks
    // after the loop, a generator stuck at 0.5 would pass.
    float low = 1, high = 0;
    for (int i = 0; i < 10000; ++i) {
        float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        float r = random.range(-2.5f, 4.0f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 4.0f);
    }
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
}

} // namespace
} // namespace lg
