/*
 * Scales the node each frame from the camera's visible height, the screen's aspect ratio and the
 * sprite's size.
 */
#include "game/demo/DemoBackdrop.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace lg {

void DemoBackdrop::cover() {
    const auto* renderer = node().get<SpriteRenderer>();
    if (!renderer || !renderer->sprite()) return;
    const Camera& camera = world().camera();
    const float halfHeight = camera.screenHalfHeight();
    const float halfWidth =
        halfHeight * static_cast<float>(camera.screenWidth()) / static_cast<float>(camera.screenHeight());
    const Vec2 size = renderer->size();
    // The larger ratio wins, so both sides are covered: a 16 by 9 sprite on a view 18 wide and 9
    // high gets 1.125.
    const float scale = std::max({1.0f, 2 * halfWidth / size.x, 2 * halfHeight / size.y});
    node().setLocalScale({scale, scale, 1});
}

} // namespace lg
