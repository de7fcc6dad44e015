#include "engine/render/Snapshot.h"

#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "engine/render/BatchPlanner.h"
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
    // A headless run gives the art no renderer until a picture needs it; then only the images
    // the picture shows load.
    if (!assets.hasRenderer()) assets.useRenderer(*renderer);
    assets.dropLostTextures();
    DrawList list;
    SceneRenderer scene(world, assets, *renderer);
    scene.collect(list);
    if (assets.loadWanted()) scene.collect(list);
    if (std::vector<std::string> errors = assets.takeImageErrors(); !errors.empty()) {
        error = errors.front();
        return false;
    }
    platform::FrameView view;
    view.pixelWidth = pixelWidth;
    view.pixelHeight = std::max(1, static_cast<int>(std::lround(pixelWidth * area.height() / area.width())));
    view.centerX = (area.minX + area.maxX) / 2;
    view.centerY = (area.minY + area.maxY) / 2;
    view.halfHeight = area.height() / 2;
    // Planned as a frame is, so the shine bands take their shader.
    BatchPlanner planner;
    planner.plan(list);
    if (!renderer->drawImage(view, planner.vertices(), planner.batches(), out) || !out.valid()) {
        error = "the renderer could not draw the picture";
        return false;
    }
    return true;
}

} // namespace lg
