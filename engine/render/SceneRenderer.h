#pragma once

#include "engine/core/Math.h"
#include "engine/render/BatchPlanner.h"
#include "engine/render/DrawList.h"
#include "platform/Platform.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lg {

class World;
class Assets;
class Node;
class Drawable;

// Where something is in the drawing order: sorting layer index, then order in layer, then
// tree order (depth first, in child order; scene roots before surviving nodes). A greater
// key draws later, on top.
struct SortKey {
    int layer = 0;
    int order = 0;
    std::size_t treeIndex = 0;
    auto operator<=>(const SortKey&) const = default;
};

// Draws the world each frame: every sprite, text and particle of the active nodes, sorted by
// SortKey (stable, so drawables of one node keep their component order), as quads batched by
// texture, through the platform renderer with the main camera's view. The images a frame
// draws load on demand; a new scene's first frame frees those it does not draw.
class SceneRenderer {
  public:
    SceneRenderer(World& world, Assets& assets, platform::Renderer& renderer);

    // This frame's quads, back to front, without drawing them.
    void collect(DrawList& list);
    // Collects and draws one frame.
    void draw();
    platform::FrameView frameView() const;
    // Draw calls of the last frame draw() sent: its batches after regrouping.
    std::size_t drawCalls() const { return planner_.batches().size(); }
    void setClearColor(Color color) { clear_ = color; }
    // While on, a frame whose art is still on its way loads what it can and draws nothing
    // (under a page's loading picture nobody would see it).
    void drawWholeFramesOnly(bool on) { wholeFramesOnly_ = on; }

    // The key of what the node shows on top of its drawables (the default layer at order 0
    // without any). For picking the topmost pointer target; treeIndex is left 0 for the
    // caller that walks the tree to fill in.
    static SortKey sortKeyOf(const Node& node);
    // A layer by name; an unknown name sorts as the "Default" layer.
    static int layerIndex(const Assets& assets, const std::string& layer);

  private:
    struct Queued {
        int layer;
        int order;
        const Drawable* drawable;
        float shine;
    };

    void gather(const Node& node);
    void addDrawables(const Node& node);
    void append(DrawList& list, const Queued& queued);

    World& world_;
    Assets& assets_;
    platform::Renderer& renderer_;
    Color clear_{0, 0, 0, 1};
    std::vector<Queued> queued_;
    DrawList frame_;
    BatchPlanner planner_;
    std::string drawnScene_;
    std::uint64_t sceneFirstFrame_ = 0;
    bool fontErrorLogged_ = false;
    bool wholeFramesOnly_ = false;
};

} // namespace lg
