#include "engine/render/Snapshot.h"

#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"

#include <cmath>

namespace lg {

bool takeSnapshot(World& world, Rect area, int pixelWidth, platform::Image& out, std::string& error) {
    platform::Renderer* renderer = world.renderer();
    if (!renderer) {
        error = "this run has nothing to draw pictures with";
        return false;
    }
    if (area.width() <= 0 || area.height() <= 0 || pixelWidth <= 0) {
        error = "the picture's area is empty";
        return false;
    }
    Assets& assets = world.assets();
    if (!assets.texturesUploaded() && !assets.uploadTextures(*renderer)) {
        error = assets.error();
        return false;
    }
    DrawList list;
    SceneRenderer(world, assets, *renderer).collect(list);
    platform::FrameView view;
    view.pixelWidth = pixelWidth;
    view.pixelHeight = std::max(1, static_cast<int>(std::lround(pixelWidth * area.height() / area.width())));
    view.centerX = (area.minX + area.maxX) / 2;
    view.centerY = (area.minY + area.maxY) / 2;
    view.halfHeight = area.height() / 2;
    if (!renderer->drawImage(view, list.vertices(), list.batches(), out) || !out.valid()) {
        error = "the renderer could not draw the picture";
        return false;
    }
    return true;
}

} // namespace lg
