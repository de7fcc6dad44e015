/*
 * Compares evaluateEase() with separately written double-precision formulas and checks which
 * spellings easeFromName() accepts. references() holds one row per ease with its enum value, name
 * and formula, and the tests for accuracy, exact ends and names all walk that table. The helpers
 * above it serve the bounce rows and most of the InOut rows. The other tests pin down single
 * properties of the curves, such as clamping and the size of an overshoot.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lg {
namespace {

// Penner's published forms with start 0, change 1 and duration 1, his in-place updates of t
// spelled out as separate steps.
constexpr double kPi = 3.14159265358979323846;

double pennerOutBounce(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + .75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + .9375;
    }
    // The last arc ends at t = 1, which is 0.125 / 2.75 from its centre: 0.015625 + 0.984375 = 1.
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + .984375;
}
double pennerInBounce(double t) {
    // The Out curve turned round in both time and value, so it starts at 1 - pennerOutBounce(1) =
    // 0.
    return 1 - pennerOutBounce(1 - t);
}

// Penner's InOut pattern: t doubled, first half as In, second half shifted back by 2.
double pennerInOut(double t, double (*firstHalf)(double), double (*secondHalf)(double)) {
    // firstHalf gets 0 to 1 and secondHalf gets -1 to 0, and both have to give 1 where they meet,
    // which becomes 0.5 after halving. For InOutQuad at t = 0.75, t doubles to 1.5,
    // secondHalf(-0.5) gives 1.75 and the result is 0.875.
    t *= 2;
    if (t < 1) return firstHalf(t) / 2;
    return secondHalf(t - 2) / 2;
}

struct Reference {
    Ease ease;
    const char* name;
    // std::function holds the lambdas as well as the two plain bounce functions.
    std::function<double(double)> formula;
};

const std::vector<Reference>& references() {
    // Built on the first call and kept, so the loops in the tests share one table.
    static const std::vector<Reference> table = {
        {Ease::Linear, "Linear", [](double t) { return t; }},
        {Ease::InSine, "InSine", [](double t) { return -std::cos(t * (kPi / 2)) + 1; }},
        {Ease::OutSine, "OutSine", [](double t) { return std::sin(t * (kPi / 2)); }},
        {Ease::InOutSine, "InOutSine", [](double t) { return -0.5 * (std::cos(kPi * t) - 1); }},
        {Ease::InQuad, "InQuad", [](double t) { return t * t; }},
        {Ease::OutQuad, "OutQuad", [](double t) { return -t * (t - 2); }},
        {Ease::InOutQuad, "InOutQuad",
         [](double t) {
             // The second lambda is 2 - u * u written out, since (u + 1) * (u - 1) equals u * u -
             // 1.
             return pennerInOut(
                 t, [](double u) { return u * u; }, [](double u) { return -((u + 1) * (u - 1) - 1); });
         }},
        {Ease::InCubic, "InCubic", [](double t) { return t * t * t; }},
        {Ease::OutCubic, "OutCubic", [](double t) { return (t - 1) * (t - 1) * (t - 1) + 1; }},
        {Ease::InOutCubic, "InOutCubic",
         [](double t) {
             return pennerInOut(
                 t, [](double u) { return u * u * u; }, [](double u) { return u * u * u + 2; });
         }},
        {Ease::InQuart, "InQuart", [](double t) { return t * t * t * t; }},
        {Ease::OutQuart, "OutQuart", [](double t) { return -(std::pow(t - 1, 4) - 1); }},
        {Ease::InOutQuart, "InOutQuart",
         [](double t) {
             return pennerInOut(
                 t, [](double u) { return u * u * u * u; }, [](double u) { return -(u * u * u * u - 2); });
         }},
        {Ease::InQuint, "InQuint", [](double t) { return std::pow(t, 5); }},
        {Ease::OutQuint, "OutQuint", [](double t) { return std::pow(t - 1, 5) + 1; }},
        {Ease::InOutQuint, "InOutQuint",
         [](double t) {
             return pennerInOut(
                 t, [](double u) { return std::pow(u, 5); }, [](double u) { return std::pow(u, 5) + 2; });
         }},
        {Ease::InExpo, "InExpo", [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }},
        {Ease::OutExpo, "OutExpo", [](double t) { return t == 1 ? 1 : -std::pow(2, -10 * t) + 1; }},
        {Ease::InOutExpo, "InOutExpo",
         [](double t) {
             // The exponential never quite reaches its ends: at t = 0 the first half would give
             // 2^-10 / 2, about 0.0005, which is far outside the tolerance of the comparison.
             if (t == 0 || t == 1) return t;
             return pennerInOut(
                 t, [](double u) { return std::pow(2, 10 * (u - 1)); },
                 [](double u) { return -std::pow(2, -10 * (u + 1)) + 2; });
         }},
        {Ease::InCirc, "InCirc", [](double t) { return -(std::sqrt(1 - t * t) - 1); }},
        {Ease::OutCirc, "OutCirc", [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
        {Ease::InOutCirc, "InOutCirc",
         [](double t) {
             return pennerInOut(
                 t, [](double u) { return -(std::sqrt(1 - u * u) - 1); },
                 [](double u) { return std::sqrt(1 - u * u) + 1; });
         }},
        {Ease::InBack, "InBack",
         [](double t) {
             const double s = 1.70158;
             // The bracket is negative until t is about 0.63 (1.70158 / 2.70158), and that makes
             // the curve dip below 0 before it rises.
             return t * t * ((s + 1) * t - s);
         }},
        {Ease::OutBack, "OutBack",
         [](double t) {
             const double s = 1.70158;
             t -= 1;
             return t * t * ((s + 1) * t + s) + 1;
         }},
        {Ease::InOutBack, "InOutBack",
         [](double t) {
             return pennerInOut(
                 t,
                 [](double u) {
                     // Both halves need the same s. They meet at 1 whatever it is, but the slope
                     // there is s + 3 on each side, so different values would put a kink in the
                     // middle.
                     const double s = 1.70158 * 1.525;
                     return u * u * ((s + 1) * u - s);
                 },
                 [](double u) {
                     const double s = 1.70158 * 1.525;
                     return u * u * ((s + 1) * u + s) + 2;
                 });
         }},
        {Ease::InElastic, "InElastic",
         [](double t) {
             // Without this, t = 0 would give about -0.0005 instead of 0, because the wave has
             // faded but not vanished there.
             if (t == 0 || t == 1) return t;
             // s is a quarter of the period p, so it has to follow p when that changes.
             const double p = .3, s = p / 4;
             t -= 1;
             return -(std::pow(2, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
         }},
        {Ease::OutElastic, "OutElastic",
         [](double t) {
             if (t == 0 || t == 1) return t;
             const double p = .3, s = p / 4;
             return std::pow(2, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
         }},
        {Ease::InOutElastic, "InOutElastic",
         [](double t) {
             if (t == 0 || t == 1) return t;
             const double p = .3 * 1.5, s = p / 4;
             // Maps the run to -1 to 1. At the middle t is 0 and the sine is -1, so both branches
             // give 0.5 and the curve has no jump.
             t = t * 2 - 1;
             if (t < 0) return -.5 * (std::pow(2, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
             return std::pow(2, -10 * t) * std::sin((t - s) * (2 * kPi) / p) * .5 + 1;
         }},
        {Ease::InBounce, "InBounce", pennerInBounce},
        {Ease::OutBounce, "OutBounce", pennerOutBounce},
        {Ease::InOutBounce, "InOutBounce",
         [](double t) {
             // The halves join at 0.5: the In part ends at 1 * .5 and the Out part starts at 0 *
             // .5 + .5.
             if (t < 0.5) return pennerInBounce(t * 2) * .5;
             return pennerOutBounce(t * 2 - 1) * .5 + .5;
         }},
    };
    return table;
}

TEST(Ease, EveryEaseFollowsPennersFormula) {
    // Ten families with In, Out and InOut forms, plus Linear, make 31. The number is kept by hand,
    // so it goes up with every row added.
    ASSERT_EQ(references().size(), 31u) << "an ease of Ease.h has no reference formula";
    // Includes both ends, the middle where the InOut forms switch, and points close to the bounce
    // seams, such as 0.36 just before 1 / 2.75 (about 0.364).
    const double samples[] = {0,    0.05, 0.1, 0.2,  0.25, 0.3, 0.36, 0.45, 0.5,
                              0.55, 0.64, 0.7, 0.75, 0.8,  0.9, 0.95, 0.99, 1};
    for (const Reference& ref : references())
        for (double t : samples) {
            // The formula gets the rounded float too. Given the double, it would be evaluated at a
            // slightly different t, and that difference would count as an error.
            const float tf = static_cast<float>(t);
            EXPECT_NEAR(evaluateEase(ref.ease, tf), ref.formula(tf), 1e-5) << ref.name << " at t = " << t;
        }
}

TEST(Ease, StartsAtZeroAndEndsAtOneExactly) {
    for (const Reference& ref : references()) {
        // Compared without tolerance, so a value that is merely close to its end fails.
        EXPECT_EQ(evaluateEase(ref.ease, 0), 0.0f) << ref.name;
        EXPECT_EQ(evaluateEase(ref.ease, 1), 1.0f) << ref.name;
    }
}

TEST(Ease, ProgressOutsideTheUnitRangeIsHeldAtTheEnds) {
    // The back curves show the clamp clearly: unclamped, the formulas would give about -4.29 here
    // and 5.29 on the next line.
    EXPECT_EQ(evaluateEase(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(evaluateEase(Ease::InBack, 1.5f), 1.0f);
}

// The back ease's constant is the one that overshoots by a tenth.
TEST(Ease, BackOvershootsByATenth) {
    float lowest = 0, highest = 0;
    // InBack is lowest near t = 0.42. Steps of 1 / 10000 land so close to that point that the
    // error is far below the tolerance.
    for (int i = 0; i <= 10000; ++i) {
        const float t = static_cast<float>(i) / 10000;
        lowest = std::min(lowest, evaluateEase(Ease::InBack, t));
        highest = std::max(highest, evaluateEase(Ease::OutBack, t));
    }
    EXPECT_NEAR(lowest, -0.1f, 1e-4);
    EXPECT_NEAR(highest, 1.1f, 1e-4);
}

TEST(Ease, OutElasticOvershootsThenSettles) {
    // One period is 0.3 of the run; the first crest comes a quarter period after the
    // wave's zero at s = 0.075, i.e. at t = 0.15.
    EXPECT_NEAR(evaluateEase(Ease::OutElastic, 0.075f), 1.0f, 1e-6);
    // At the crest the sine is 1, leaving 1 + 2^(-10 * 0.15), about 1.354.
    EXPECT_NEAR(evaluateEase(Ease::OutElastic, 0.15f), 1 + std::pow(2.0, -1.5), 1e-5);
    // The swing is at most 2^-9 here, about 0.00195, so the tolerance holds wherever the wave
    // happens to be.
    EXPECT_NEAR(evaluateEase(Ease::OutElastic, 0.9f), 1.0f, 2e-3);
}

TEST(Ease, NamesInAnySpellingFindTheirEase) {
    struct Case {
        const char* name;
        std::optional<Ease> expected;
    };
    // Capitals, hyphens and underscores make no difference, but the rest must match in full: "out"
    // is only the start of a name and "outback2" has a character too many.
    const Case cases[] = {
        {"outBack", Ease::OutBack},
        {"OutBack", Ease::OutBack},
        {"out-back", Ease::OutBack},
        {"in-out-back", Ease::InOutBack},
        {"InOutElastic", Ease::InOutElastic},
        {"linear", Ease::Linear},
        {"Linear", Ease::Linear},
        {"out_sine", Ease::OutSine},
        {"outBounce", Ease::OutBounce},
        {"", std::nullopt},
        {"outback2", std::nullopt},
        {"wobble", std::nullopt},
        {"out", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(easeFromName(c.name), c.expected) << '"' << c.name << '"';
    // Runs every table name through the lookup as well, so an ease missing from it is caught even
    // if no case above spells it.
    for (const Reference& ref : references())
        EXPECT_EQ(easeFromName(ref.name), ref.ease) << ref.name;
}

} // namespace
} // namespace lg
