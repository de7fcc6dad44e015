#pragma once

#include "platform/Platform.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace lg::platform {

// Draws the sprite batcher's quads on the CPU, as the GL shader does: bilinear texels
// (premultiplied), tinted, with the shine band, blended "one, one minus source alpha" over
// the clear colour. Pictures are drawn at twice their size and averaged down, standing in for
// the GPU's mipmaps. For targets without a GPU that still make pictures (headless photos).
class CpuCompositor {
  public:
    // Keeps a copy of the pixels (premultiplied, top row first) under the id.
    void addTexture(TextureId id, int width, int height, const std::uint8_t* rgba, bool repeat);
    void removeTexture(TextureId id) { textures_.erase(id); }
    std::size_t textureCount() const { return textures_.size(); }

    // The view's pixel size, quads back to front; an unknown texture draws white.
    Image draw(const FrameView& view, const std::vector<Vertex>& vertices,
               const std::vector<DrawBatch>& batches) const;

  private:
    using Rgba = std::array<float, 4>;
    struct Texture {
        int width = 0, height = 0;
        bool repeat = false;
        std::vector<std::uint8_t> texels; // premultiplied
        Rgba sample(float u, float v) const;
    };
    struct Canvas {
        int width = 0, height = 0;
        std::vector<float> pixels; // premultiplied RGBA
    };
    struct ScreenVertex {
        float x, y;
        const Vertex* source;
        float localX, localY; // corner of the quad, for the shine band
    };

    void drawQuad(Canvas& canvas, const FrameView& view, const Vertex* quad, const Texture* texture) const;
    void drawTriangle(Canvas& canvas, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                      const Texture* texture) const;

    std::unordered_map<TextureId, Texture> textures_;
};

} // namespace lg::platform
