#pragma once

#include <optional>
#include <string_view>

namespace lg {

// Robert Penner's easing functions.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in 0..1 (0 maps to 0, 1 to 1; back and elastic overshoot between).
float evaluateEase(Ease ease, float t);

// "outBack", "OutBack", "out-back" all name Ease::OutBack.
std::optional<Ease> easeFromName(std::string_view name);

} // namespace lg
