/*
 * Stores four vertices per quad in the order the quads arrive and lengthens the last batch while
 * the texture stays the same, so each batch is one unbroken run of quads.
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
    const float u[4] = {uv.u0, uv.u1, uv.u1, uv.u0};
    const float v[4] = {uv.v1, uv.v1, uv.v0, uv.v0};
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({corners[static_cast<std::size_t>(i)].x, corners[static_cast<std::size_t>(i)].y,
                             u[i], v[i], r, g, b, a, shine});
    // The vertices are already in, so quadCount() - 1 is this quad's own index: a third quad with
    // a new texture starts a batch at 2. A change of shine alone starts none.
    if (batches_.empty() || batches_.back().texture != texture)
        batches_.push_back({texture, static_cast<std::uint32_t>(quadCount() - 1), 0});
    ++batches_.back().quadCount;
}

} // namespace lg
