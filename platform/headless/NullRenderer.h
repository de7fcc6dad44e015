#pragma once

#include "platform/Platform.h"
#include "platform/headless/CpuCompositor.h"

#include <cstddef>
#include <cstdint>
#include <set>

namespace lg::platform {

// Draws no frames. It hands out texture ids and counts what it was given, so headless runs
// exercise the whole drawing path up to the GPU. It keeps the textures' pixels, so pictures
// asked of it (drawImage: a plate's photo) are composed on the CPU.
class NullRenderer : public Renderer {
  public:
    TextureId createTexture(int width, int height, const std::uint8_t* rgba, bool repeat) override;
    void destroyTexture(TextureId id) override;
    void drawFrame(const FrameView& view, const std::vector<Vertex>& vertices,
                   const std::vector<DrawBatch>& batches) override;
    // There are no pixels to read.
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    bool drawImage(const FrameView& view, const std::vector<Vertex>& vertices,
                   const std::vector<DrawBatch>& batches, Image& out) override;

    std::size_t liveTextures() const { return textures_.size(); }
    std::uint64_t framesDrawn() const { return frames_; }
    std::size_t lastQuadCount() const { return lastQuads_; }
    std::size_t lastBatchCount() const { return lastBatches_; }
    const FrameView& lastView() const { return lastView_; }

  private:
    std::set<TextureId> textures_;
    CpuCompositor compositor_;
    TextureId nextTexture_ = 1;
    std::uint64_t frames_ = 0;
    std::size_t lastQuads_ = 0;
    std::size_t lastBatches_ = 0;
    FrameView lastView_{};
};

} // namespace lg::platform
