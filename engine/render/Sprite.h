#pragma once

#include "engine/core/Math.h"
#include "platform/Platform.h"

#include <string>

namespace lg {

// One image of the packed atlas. 100 image pixels of the source art are one world unit.
struct Sprite {
    std::string name;                // "station/bowl": the art file's path below assets/art
    platform::TextureId texture = 0; // atlas page, 0 while not resident (headless never uploads)
    int page = 0;
    int image = -1;                       // the asset folder's image it lies on; -1 for one made in code
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1; // v0 is the top edge
    Vec2 size{1, 1};                      // world units
    Vec2 pivot{0.5f, 0.5f};               // 0..1 from the bottom-left corner
    // A sprite that tiles (a scrolling background) is not packed: it has its own image,
    // uploaded with repeat wrapping, and its uv span the whole image.
    bool repeat = false;
    std::string file; // that image, relative to the asset folder
};

} // namespace lg
