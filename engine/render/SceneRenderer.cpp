#include "engine/render/SceneRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/ShineEffect.h"

#include <algorithm>

namespace lg {

namespace {

// The standby art goes up in slices of about this many pixels a frame.
constexpr std::int64_t kStandbyPixelsPerFrame = std::int64_t{1} << 18;

} // namespace

SceneRenderer::SceneRenderer(World& world, Assets& assets, platform::Renderer& renderer)
    : world_(world), assets_(assets), renderer_(renderer) {}

// An unknown layer name sorts as "Default", or as index 0 if that layer does not exist either.
int SceneRenderer::layerIndex(const Assets& assets, const std::string& layer) {
    int index = assets.sortingLayer(layer);
    if (index >= 0) return index;
    return std::max(0, assets.sortingLayer("Default"));
}

// Gives the highest key among the node's drawables, disabled ones included, or "Default" with
// order 0 if it has none. The any flag lets a first key below that default count: a lone drawable
// at order -5 yields -5, not 0.
SortKey SceneRenderer::sortKeyOf(const Node& node) {
    const Assets& assets = node.world().assets();
    SortKey top{layerIndex(assets, "Default"), 0, 0};
    bool any = false;
    for (const Component* component : node.components())
        if (const auto* drawable = dynamic_cast<const Drawable*>(component)) {
            SortKey key{layerIndex(assets, drawable->sortingLayer()), drawable->orderInLayer(), 0};
            if (!any || top < key) top = key;
            any = true;
        }
    return top;
}

void SceneRenderer::collect(DrawList& list) {
    list.clear();
    queued_.clear();
    // Scene roots are queued before surviving ones, so on equal keys the surviving nodes draw on
    // top.
    for (const auto& root : world_.sceneRoots())
        gather(*root);
    for (const auto& root : world_.survivingRoots())
        gather(*root);
    // Stable: equal keys keep tree order, and a node's drawables keep their component order.
    std::stable_sort(queued_.begin(), queued_.end(), [](const Queued& a, const Queued& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    for (const Queued& queued : queued_)
        append(list, queued);
}

void SceneRenderer::draw() {
    const bool newScene = world_.currentSceneName() != drawnScene_;
    drawnScene_ = world_.currentSceneName();
    if (newScene) sceneFirstFrame_ = assets_.drawFrame();
    assets_.dropLostTextures();
    collect(frame_);
    // Images met for the first time load now, and the frame is gathered again with them.
    if (assets_.loadWanted()) collect(frame_);
    for (const std::string& error : assets_.takeImageErrors())
        world_.log().error(error);
    // What the new scene's first frame did not draw, the old one left: free it. Images drawn
    // later in the scene load when they are first drawn.
    if (assets_.drawFrame() == sceneFirstFrame_)
        assets_.releaseUnused(sceneFirstFrame_);
    else if (assets_.hasStandby())
        assets_.preloadStandby(kStandbyPixelsPerFrame);
    assets_.nextDrawFrame();
    if (wholeFramesOnly_ && assets_.anyArriving()) return;
    // Under a full-screen cover (an advert's backdrop) the scene is not drawn at all: on a
    // software GPU each screenful of pixels costs a phone some milliseconds a frame.
    planner_.plan(frame_, frame_.lastCover(world_.camera().visibleRect()));
    renderer_.drawFrame(frameView(), planner_.vertices(), planner_.batches());
}

platform::FrameView SceneRenderer::frameView() const {
    const Camera& camera = world_.camera();
    platform::FrameView view;
    view.pixelWidth = camera.screenWidth();
    view.pixelHeight = camera.screenHeight();
    view.centerX = camera.center().x;
    view.centerY = camera.center().y;
    // Takes the half height of the whole screen, not the camera's own, so a squarer screen shows
    // more world above and below instead of stretching the picture.
    view.halfHeight = camera.screenHalfHeight();
    view.clearR = clear_.r;
    view.clearG = clear_.g;
    view.clearB = clear_.b;
    return view;
}

void SceneRenderer::gather(const Node& node) {
    // Returning before the children hides the whole subtree of an inactive or dying node.
    // Otherwise a parent is queued before its children, which puts them on top when keys are
    // equal.
    if (!node.activeSelf() || node.destroyPending()) return;
    addDrawables(node);
    for (std::size_t i = 0; i < node.childCount(); ++i)
        gather(*node.child(i));
}

void SceneRenderer::addDrawables(const Node& node) {
    // The effect is looked up on this node alone; children do not inherit its band.
    const ShineEffect* shine = node.get<ShineEffect>();
    float band = shine ? shine->bandPosition() : -1.0f;
    for (const Component* component : node.components()) {
        const auto* drawable = dynamic_cast<const Drawable*>(component);
        if (!drawable || !drawable->enabled()) continue;
        // The queue holds plain pointers to components. They are used only within the same
        // collect(), before anything can remove a node.
        queued_.push_back(
            {layerIndex(assets_, drawable->sortingLayer()), drawable->orderInLayer(), drawable, band});
    }
}

void SceneRenderer::append(DrawList& list, const Queued& queued) {
    // The flag is set on the first failed draw and is not cleared here, so later failures stay
    // silent even if their cause differs.
    if (queued.drawable->draw(list, {assets_, queued.shine})) return;
    // Text without a font is a broken install; say so once, not every frame.
    if (!fontErrorLogged_) world_.log().error("text cannot be drawn: " + assets_.fontError());
    fontErrorLogged_ = true;
}

} // namespace lg
