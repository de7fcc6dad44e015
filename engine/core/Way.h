#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace lg {

// A way through the world as a list of points, walked at an even pace.
float wayLength(const std::vector<Vec2>& way);
// The point at `fraction` (0 to 1) of the way's length.
Vec2 pointAlong(const std::vector<Vec2>& way, float fraction);

} // namespace lg
