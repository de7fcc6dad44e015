#include "engine/render/Snapshot.h"

#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "engine/render/BatchPlanner.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"

#include <cmath>

namespace lg {

Result<platform::Image> takeSnapshot(World& world, Rect area, int pixelWidth) {
    platform::Renderer* renderer = world.renderer();
    if (!renderer) return Error{"", "", "this run has nothing to draw pictures with"};
    if (area.width() <= 0 || area.height() <= 0 || pixelWidth <= 0)
        return Error{"", "", "the picture's area is empty"};
    Assets& assets = world.assets();
    // A headless run gives the art no renderer until a picture needs it; then only the images
    // the picture shows load.
    if (!assets.hasRenderer()) assets.useRenderer(*renderer);
    assets.dropLostTextures();
    DrawList list;
    SceneRenderer scene(world, assets, *renderer);
    scene.collect(list);
    if (assets.loadWanted()) scene.collect(list);
    // The image's error names its file and place already.
    if (std::vector<std::string> errors = assets.takeImageErrors(); !errors.empty())
        return Error{"", "", errors.front()};
    platform::FrameView view;
    view.pixelWidth = pixelWidth;
    view.pixelHeight = std::max(1, static_cast<int>(std::lround(pixelWidth * area.height() / area.width())));
    view.centerX = (area.minX + area.maxX) / 2;
    view.centerY = (area.minY + area.maxY) / 2;
    view.halfHeight = area.height() / 2;
    // Planned as a frame is, so the shine bands take their shader.
    BatchPlanner planner;
    planner.plan(list);
    platform::Image picture;
    if (!renderer->drawImage(view, planner.vertices(), planner.batches(), picture) || !picture.valid())
        return Error{"", "", "the renderer could not draw the picture"};
    return picture;
}

} // namespace lg
