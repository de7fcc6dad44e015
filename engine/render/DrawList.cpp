/*
 * Stores each quad as four consecutive vertices and groups neighbouring quads of one texture into
 * batches that refer to them by quad number. Drawing order is kept, so a texture that comes back
 * after another opens a new batch. lastCover walks the same order backwards to find what hides the
 * quads before it.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace lg {

void DrawList::clear() {
    vertices_.clear();
    batches_.clear();
}

void DrawList::addQuad(platform::TextureId texture, const QuadCorners& corners, UvRect uv, Color color,
                       float shine) {
    float r = std::clamp(color.r, 0.0f, 1.0f), g = std::clamp(color.g, 0.0f, 1.0f);
    float b = std::clamp(color.b, 0.0f, 1.0f), a = std::clamp(color.a, 0.0f, 1.0f);
    // Corners start at the bottom-left and v0 is the top edge, so the first two corners take v1.
    const float u[4] = {uv.u0, uv.u1, uv.u1, uv.u0};
    const float v[4] = {uv.v1, uv.v1, uv.v0, uv.v0};
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({corners[static_cast<std::size_t>(i)].x, corners[static_cast<std::size_t>(i)].y,
                             u[i], v[i], r, g, b, a, shine});
    // The vertices are already in, so this quad's index is quadCount() - 1: 0 for the first.
    if (batches_.empty() || batches_.back().texture != texture)
        batches_.push_back({texture, static_cast<std::uint32_t>(quadCount() - 1), 0});
    ++batches_.back().quadCount;
}

namespace {

// Whether the convex quad holds the point, whichever way round its corners go.
bool holds(const platform::Vertex* corners, Vec2 point) {
    bool left = false, right = false;
    for (int i = 0; i < 4; ++i) {
        const platform::Vertex& a = corners[i];
        const platform::Vertex& b = corners[(i + 1) % 4];
        const float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        // A point on an edge gives 0 and counts for neither side, so the border belongs to the
        // quad.
        left = left || cross > 0;
        right = right || cross < 0;
    }
    return !(left && right);
}

bool hides(const platform::Vertex* corners, const Rect& visible) {
    for (int i = 0; i < 4; ++i)
        if (corners[i].a < 1 || corners[i].shine >= 0) return false;
    for (Vec2 point : {Vec2{visible.minX, visible.minY}, Vec2{visible.maxX, visible.minY},
                       Vec2{visible.maxX, visible.maxY}, Vec2{visible.minX, visible.maxY}})
        if (!holds(corners, point)) return false;
    return true;
}

} // namespace

std::uint32_t DrawList::lastCover(const Rect& visible) const {
    for (auto batch = batches_.rbegin(); batch != batches_.rend(); ++batch) {
        if (batch->texture != 0) continue;
        // Compares before it decrements, so the unsigned index cannot wrap: firstQuad 0 with 2
        // quads tests 1, then 0, and stops.
        for (std::uint32_t q = batch->firstQuad + batch->quadCount; q-- > batch->firstQuad;)
            if (hides(&vertices_[static_cast<std::size_t>(q) * 4], visible)) return q;
    }
    return 0;
}

} // namespace lg
