#pragma once

#include "engine/core/Math.h"
#include "platform/Platform.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lg {

// A quad's corners in world units, in the order bottom-left, bottom-right, top-right, top-left.
using QuadCorners = std::array<Vec2, 4>;

// Texture coordinates of a quad; v0 is the top edge.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// One frame's quads, back to front, with the runs that share a texture merged into batches.
class DrawList {
  public:
    void clear();
    // Colour channels are clamped to 0..1 here; shine < 0 is no shine band.
    void addQuad(platform::TextureId texture, const QuadCorners& corners, UvRect uv, Color color,
                 float shine = -1);

    const std::vector<platform::Vertex>& vertices() const { return vertices_; }
    const std::vector<platform::DrawBatch>& batches() const { return batches_; }
    std::size_t quadCount() const { return vertices_.size() / 4; }
    // The last quad that hides all of `visible`: a plain colour (no texture, no shine band),
    // fully opaque, covering the whole of it. Nothing drawn before it can be seen; 0 when none.
    std::uint32_t lastCover(const Rect& visible) const;

  private:
    std::vector<platform::Vertex> vertices_;
    std::vector<platform::DrawBatch> batches_;
};

} // namespace lg
