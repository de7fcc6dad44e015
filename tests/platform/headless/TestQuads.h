#pragma once

// Quads for the tests of the sprite batcher and of its CPU stand-in: rectangles in world
// units drawn into a small frame, and its pixels read back.

#include "platform/Platform.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace lg::test {

using Rgba = std::array<int, 4>;

struct Quad {
    float x0, y0, x1, y1; // world units
    std::array<float, 4> color{1, 1, 1, 1};
    float shine = -1;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1; // v0 is the top edge
};

// A frame of `width` x `height` pixels showing world y from -1 to 1 on a black clear.
inline platform::FrameView quadFrame(int width, int height) {
    platform::FrameView view;
    view.pixelWidth = width;
    view.pixelHeight = height;
    view.halfHeight = 1;
    view.clearR = 0;
    view.clearG = 0;
    view.clearB = 0;
    return view;
}

inline std::vector<platform::Vertex> quadVertices(const std::vector<Quad>& quads) {
    std::vector<platform::Vertex> vertices;
    for (const Quad& q : quads) {
        const auto [r, g, b, a] = q.color;
        vertices.push_back({q.x0, q.y0, q.u0, q.v1, r, g, b, a, q.shine});
        vertices.push_back({q.x1, q.y0, q.u1, q.v1, r, g, b, a, q.shine});
        vertices.push_back({q.x1, q.y1, q.u1, q.v0, r, g, b, a, q.shine});
        vertices.push_back({q.x0, q.y1, q.u0, q.v0, r, g, b, a, q.shine});
    }
    return vertices;
}

// One batch of untextured (0) or textured quads.
inline std::vector<platform::DrawBatch> oneBatch(const std::vector<Quad>& quads,
                                                 platform::TextureId texture) {
    return {platform::DrawBatch{texture, 0, static_cast<std::uint32_t>(quads.size())}};
}

// The pixel `x` across, `y` down from the top-left corner of RGBA pixels `width` wide.
inline Rgba pixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The first `channels` channels of `got` within 3 of `want`.
inline void expectNear(Rgba got, Rgba want, const char* where, int channels = 4) {
    for (int c = 0; c < channels; ++c)
        EXPECT_NEAR(got[c], want[c], 3) << where << " channel " << c;
}

} // namespace lg::test
