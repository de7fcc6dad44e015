/*
 * Measures a line of points and finds a point on it by walking its legs.
 */
#include "engine/core/Way.h"

#include <algorithm>

namespace lg {

float wayLength(const std::vector<Vec2>& way) {
    float length = 0;
    for (std::size_t i = 1; i < way.size(); ++i)
        length += (way[i] - way[i - 1]).length();
    return length;
}

Vec2 pointAlong(const std::vector<Vec2>& way, float fraction) {
    if (way.empty()) return {};
    float left = std::clamp(fraction, 0.0f, 1.0f) * wayLength(way);
    for (std::size_t i = 1; i < way.size(); ++i) {
        float leg = (way[i] - way[i - 1]).length();
        // Zero-length legs would divide by zero. For legs 3 and 1 at 0.875, left is 3.5, then 0.5:
        // halfway along the second.
        if (left <= leg && leg > 0) return way[i - 1] + (way[i] - way[i - 1]) * (left / leg);
        left -= leg;
    }
    return way.back();
}

} // namespace lg
