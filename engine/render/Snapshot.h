#pragma once

#include "engine/core/Math.h"
#include "platform/Platform.h"

#include <string>

namespace lg {

class World;

// A picture of part of the world as the player sees it now: everything drawn inside `area`
// (world units), `pixelWidth` pixels wide, the height following the area's shape. Drawn by
// the world's renderer away from the screen; a renderer that was never given the art (a
// headless run) gets it first. False, with `error` saying why, when no picture can be made.
bool takeSnapshot(World& world, Rect area, int pixelWidth, platform::Image& out, std::string& error);

} // namespace lg
