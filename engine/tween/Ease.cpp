/*
 * Turns linear progress into eased progress and looks up eases by text name. evaluateEase answers
 * both ends and anything beyond them itself, then hands a double strictly between 0 and 1 to
 * evaluate, which picks the formula; the result is narrowed to float last. That range keeps the
 * square roots real and the powers in step. easeFromName folds the caller's spelling to one form
 * and compares it with a fixed table. No state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

namespace lg {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Sets how far the Back eases pass their range: with this value InBack dips to about -0.1 near t =
// 0.42, and OutBack peaks at about 1.1.
constexpr double kBackOvershoot = 1.70158;
// Penner's InOutBack scales the overshoot so the two halves meet smoothly.
constexpr double kInOutBackOvershoot = kBackOvershoot * 1.525;
// Elastic period as a fraction of the duration; InOut stretches it by half.
constexpr double kElasticPeriod = 0.3;
constexpr double kInOutElasticPeriod = 0.3 * 1.5;

// Four parabolas of equal steepness, each lower in height than the last. Since k is 2.75 squared,
// neighbours meet exactly at 1: at t = 1/2.75 the first gives 1, and the second gives 0.25 + 0.75.
// Changing one constant alone would put a jump at a seam.
double outBounce(double t) {
    constexpr double k = 7.5625;
    if (t < 1 / 2.75) return k * t * t;
    if (t < 2 / 2.75) {
        // Centres the arc on its low point, so the square is 0 there and the curve falls back only
        // to 0.75.
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}

// Plays outBounce backwards and upside down: at t = 0.5 outBounce is 0.765625, so this gives
// 0.234375.
double inBounce(double t) {
    return 1 - outBounce(1 - t);
}

// Each half runs its curve at double speed and half height; both give 0.5 at t = 0.5, so the
// halves join.
double inOutBounce(double t) {
    return t < 0.5 ? inBounce(t * 2) * 0.5 : outBounce(t * 2 - 1) * 0.5 + 0.5;
}

// Amplitude 1 (no extra stretch): the wave starts a quarter period in.
double inElastic(double t) {
    // The exact ends need their own answer: at t = 0 the formula would give about -0.0005, because
    // 2^-10 is small but not zero.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const double p = kElasticPeriod;
    const double s = p / 4;
    // Progress now runs from -1 to 0, so the power grows from about 0.001 to 1. At the end the
    // sine is at -90 degrees, and the leading minus turns its -1 into 1.
    t -= 1;
    return -(std::pow(2.0, 10 * t) * std::sin((t - s) * 2 * kPi / p));
}

// The mirror of inElastic, 1 - inElastic(1 - t): the wave starts at full strength, where sin(-90
// degrees) + 1 gives 0, and dies away around 1.
double outElastic(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const double p = kElasticPeriod;
    const double s = p / 4;
    return std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

double inOutElastic(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const double p = kInOutElasticPeriod;
    const double s = p / 4;
    // Moves the midpoint to 0. There the sine is -1 in both branches, giving 0.5 from either side.
    t = t * 2 - 1;
    if (t < 0) return -0.5 * std::pow(2.0, 10 * t) * std::sin((t - s) * 2 * kPi / p);
    return 0.5 * std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

// The second half is the first one turned round the middle. With power 2, t = 0.25 gives 0.125 and
// t = 0.75 gives 0.875. The base 2 - 2t is not negative up to t = 1, so odd and even powers share
// one formula.
double inOutPower(double t, int power) {
    if (t < 0.5) return 0.5 * std::pow(2 * t, power);
    return 1 - 0.5 * std::pow(2 - 2 * t, power);
}

double inOutExpo(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Both halves reach 2^0 * 0.5 = 0.5 at the middle; at t = 0 this one would still be about
    // 0.0005, hence the early return.
    if (t < 0.5) return 0.5 * std::pow(2.0, 20 * t - 10);
    return 1 - 0.5 * std::pow(2.0, -20 * t + 10);
}

// Two quarter circles that meet at 0.5. Testing t first keeps 4t² below 1 in the first root, and u
// lies in -1..0 in the second.
double inOutCirc(double t) {
    if (t < 0.5) return 0.5 * (1 - std::sqrt(1 - 4 * t * t));
    const double u = 2 * t - 2;
    return 0.5 * (std::sqrt(1 - u * u) + 1);
}

double inOutBack(double t) {
    const double s = kInOutBackOvershoot;
    t *= 2;
    if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
    // Measures the second half back from its end; at the seam t is -1 and the sum is 0.5, the same
    // as the first half gives.
    t -= 2;
    return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}

double evaluate(Ease ease, double t) {
    const double u = t - 1; // progress measured back from the end, for the Out eases
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -0.5 * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        // Equals 1 - (1 - t)²: t = 0.25 gives 0.4375.
        return -t * (t - 2);
    case Ease::InOutQuad:
        return inOutPower(t, 2);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return u * u * u + 1;
    case Ease::InOutCubic:
        return inOutPower(t, 3);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        // An even power loses the minus sign of u, so it is subtracted from 1; the odd powers stay
        // negative and are added to 1.
        return 1 - u * u * u * u;
    case Ease::InOutQuart:
        return inOutPower(t, 4);
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        return u * u * u * u * u + 1;
    case Ease::InOutQuint:
        return inOutPower(t, 5);
    case Ease::InExpo:
        return t <= 0 ? 0 : std::pow(2.0, 10 * u);
    case Ease::OutExpo:
        return t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t);
    case Ease::InOutExpo:
        return inOutExpo(t);
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - u * u);
    case Ease::InOutCirc:
        return inOutCirc(t);
    case Ease::InBack:
        return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Ease::OutBack:
        return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    case Ease::InOutBack:
        return inOutBack(t);
    case Ease::InElastic:
        return inElastic(t);
    case Ease::OutElastic:
        return outElastic(t);
    case Ease::InOutElastic:
        return inOutElastic(t);
    case Ease::InBounce:
        return inBounce(t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        return inOutBounce(t);
    }
    // Reached only for a value that is no enumerator, which then plays as linear. The switch has
    // no default, so a new enumerator also needs its own case.
    return t;
}

// Keys must already be in the form canonicalName produces, lower case without separators, or no
// lookup can match them. An enumerator added to Ease needs an entry here, and the array size must
// grow with it.
constexpr std::array<std::pair<std::string_view, Ease>, 31> kEaseNames{{
    {"linear", Ease::Linear},           {"insine", Ease::InSine},
    {"outsine", Ease::OutSine},         {"inoutsine", Ease::InOutSine},
    {"inquad", Ease::InQuad},           {"outquad", Ease::OutQuad},
    {"inoutquad", Ease::InOutQuad},     {"incubic", Ease::InCubic},
    {"outcubic", Ease::OutCubic},       {"inoutcubic", Ease::InOutCubic},
    {"inquart", Ease::InQuart},         {"outquart", Ease::OutQuart},
    {"inoutquart", Ease::InOutQuart},   {"inquint", Ease::InQuint},
    {"outquint", Ease::OutQuint},       {"inoutquint", Ease::InOutQuint},
    {"inexpo", Ease::InExpo},           {"outexpo", Ease::OutExpo},
    {"inoutexpo", Ease::InOutExpo},     {"incirc", Ease::InCirc},
    {"outcirc", Ease::OutCirc},         {"inoutcirc", Ease::InOutCirc},
    {"inback", Ease::InBack},           {"outback", Ease::OutBack},
    {"inoutback", Ease::InOutBack},     {"inelastic", Ease::InElastic},
    {"outelastic", Ease::OutElastic},   {"inoutelastic", Ease::InOutElastic},
    {"inbounce", Ease::InBounce},       {"outbounce", Ease::OutBounce},
    {"inoutbounce", Ease::InOutBounce},
}};

// Lower case without separators, so "In-Out_Back" and "inOutBack" compare equal.
std::string canonicalName(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '-' || c == '_' || c == ' ') continue;
        // std::tolower takes an int that must fit unsigned char; a plain char may be negative,
        // which would be undefined behaviour.
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

} // namespace

// Progress outside 0..1 is held at the ends, so -0.5 gives 0 and 1.2 gives 1, and an overshooting
// ease still finishes on exactly 1.
float evaluateEase(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return static_cast<float>(evaluate(ease, t));
}

// Only the caller's text is folded: "out-back" becomes "outback" and is then compared with each
// key. A name that matches none gives nullopt, leaving the fallback to the caller.
std::optional<Ease> easeFromName(std::string_view name) {
    const std::string key = canonicalName(name);
    for (const auto& [text, ease] : kEaseNames)
        if (text == key) return ease;
    return std::nullopt;
}

} // namespace lg
