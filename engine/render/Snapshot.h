#pragma once

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "platform/Platform.h"

namespace lg {

class World;

// A picture of part of the world as the player sees it now: everything drawn inside `area`
// (world units), `pixelWidth` pixels wide, the height following the area's shape. Drawn by
// the world's renderer away from the screen; a renderer that was never given the art (a
// headless run) gets it first. An Error says why when no picture can be made.
[[nodiscard]] Result<platform::Image> takeSnapshot(World& world, Rect area, int pixelWidth);

} // namespace lg
