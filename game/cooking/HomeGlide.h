#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace lg {

class Node;

namespace station {

// A tool let go outside its target glides back home with a soft sound, quickly enough that
// it is home before the child reaches for it again, slowly enough to see where it belongs.
constexpr float kHomeGlideSeconds = 0.25f;

// Plays "slide home" and tweens the tool's local position to `home`.
Tween glideHome(Node& tool, Vec3 home);

} // namespace station
} // namespace lg
