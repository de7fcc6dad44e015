#include "engine/render/SceneRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShineEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"

#include <algorithm>

namespace lg {

SceneRenderer::SceneRenderer(World& world, Assets& assets, platform::Renderer& renderer)
    : world_(world), assets_(assets), renderer_(renderer) {}

int SceneRenderer::layerIndex(const Assets& assets, const std::string& layer) {
    int index = assets.sortingLayer(layer);
    if (index >= 0) return index;
    return std::max(0, assets.sortingLayer("Default"));
}

SortKey SceneRenderer::sortKeyOf(const Node& node) {
    const Assets& assets = node.world().assets();
    if (const auto* sprite = node.get<SpriteRenderer>())
        return {layerIndex(assets, sprite->sortingLayer()), sprite->orderInLayer(), 0};
    if (const auto* text = node.get<Text>())
        return {layerIndex(assets, text->sortingLayer()), text->orderInLayer(), 0};
    if (const auto* particles = node.get<ParticleSystem>())
        return {layerIndex(assets, particles->sortingLayer()), particles->sortingOrder(), 0};
    return {layerIndex(assets, "Default"), 0, 0};
}

void SceneRenderer::collect(DrawList& list) {
    list.clear();
    drawables_.clear();
    for (const auto& root : world_.sceneRoots())
        gather(*root);
    for (const auto& root : world_.survivingRoots())
        gather(*root);
    // Stable: equal keys keep tree order, and a node's drawables keep their component order.
    std::stable_sort(drawables_.begin(), drawables_.end(), [](const Drawable& a, const Drawable& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    for (const Drawable& drawable : drawables_)
        appendDrawable(list, drawable);
}

void SceneRenderer::draw() {
    const bool newScene = world_.currentSceneName() != drawnScene_;
    drawnScene_ = world_.currentSceneName();
    if (newScene) sceneFirstFrame_ = assets_.drawFrame();
    collect(frame_);
    // Images met for the first time load now, and the frame is gathered again with them.
    if (assets_.loadWanted()) collect(frame_);
    for (const std::string& error : assets_.takeImageErrors())
        world_.log().error(error);
    // What the new scene's first frame did not draw, the old one left: free it. Images drawn
    // later in the scene load when they are first drawn.
    if (assets_.drawFrame() == sceneFirstFrame_) assets_.releaseUnused(sceneFirstFrame_);
    assets_.nextDrawFrame();
    planner_.plan(frame_);
    renderer_.drawFrame(frameView(), planner_.vertices(), planner_.batches());
}

platform::FrameView SceneRenderer::frameView() const {
    const Camera& camera = world_.camera();
    platform::FrameView view;
    view.pixelWidth = camera.screenWidth();
    view.pixelHeight = camera.screenHeight();
    view.centerX = camera.center().x;
    view.centerY = camera.center().y;
    view.halfHeight = camera.screenHalfHeight();
    view.clearR = clear_.r;
    view.clearG = clear_.g;
    view.clearB = clear_.b;
    return view;
}

void SceneRenderer::gather(const Node& node) {
    if (!node.activeSelf() || node.destroyPending()) return;
    addDrawables(node);
    for (std::size_t i = 0; i < node.childCount(); ++i)
        gather(*node.child(i));
}

void SceneRenderer::addDrawables(const Node& node) {
    const ShineEffect* shine = node.get<ShineEffect>();
    float band = shine ? shine->bandPosition() : -1.0f;
    for (const Component* component : node.components()) {
        if (!component->enabled()) continue;
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component))
            drawables_.push_back({layerIndex(assets_, sprite->sortingLayer()), sprite->orderInLayer(),
                                  Kind::Sprite, component, band});
        else if (const auto* text = dynamic_cast<const Text*>(component))
            drawables_.push_back(
                {layerIndex(assets_, text->sortingLayer()), text->orderInLayer(), Kind::Text, component, -1});
        else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component))
            drawables_.push_back({layerIndex(assets_, particles->sortingLayer()), particles->sortingOrder(),
                                  Kind::Particles, component, -1});
    }
}

void SceneRenderer::appendDrawable(DrawList& list, const Drawable& drawable) {
    switch (drawable.kind) {
    case Kind::Sprite: {
        const auto& sprite = static_cast<const SpriteRenderer&>(*drawable.component);
        if (sprite.sprite()) assets_.texture(*sprite.sprite());
        sprite.appendQuads(list, drawable.shine, assets_.materials().offset(sprite.material()));
        break;
    }
    case Kind::Text: {
        const Font* font = assets_.font();
        if (!font) {
            // Text without a font is a broken install; say so once, not every frame.
            if (!fontErrorLogged_) world_.log().error("text cannot be drawn: " + assets_.fontError());
            fontErrorLogged_ = true;
            break;
        }
        static_cast<const Text&>(*drawable.component).appendQuads(list, *font);
        break;
    }
    case Kind::Particles: {
        const auto& particles = static_cast<const ParticleSystem&>(*drawable.component);
        if (particles.sprite) assets_.texture(*particles.sprite);
        particles.appendQuads(list);
        break;
    }
    }
}

} // namespace lg
