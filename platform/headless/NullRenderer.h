#pragma once

#include "platform/Platform.h"

#include <cstddef>
#include <cstdint>
#include <set>

namespace lg::platform {

// Draws nothing. It hands out texture ids and counts what it was given, so headless runs
// exercise the whole drawing path up to the GPU.
class NullRenderer : public Renderer {
public:
    TextureId createTexture(int width, int height, const std::uint8_t* rgba, bool repeat) override;
    void destroyTexture(TextureId id) override { textures_.erase(id); }
    void drawFrame(const FrameView& view, const std::vector<Vertex>& vertices,
                   const std::vector<DrawBatch>& batches) override;
    // There are no pixels to read.
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    std::size_t liveTextures() const { return textures_.size(); }
    std::uint64_t framesDrawn() const { return frames_; }
    std::size_t lastQuadCount() const { return lastQuads_; }
    std::size_t lastBatchCount() const { return lastBatches_; }
    const FrameView& lastView() const { return lastView_; }

private:
    std::set<TextureId> textures_;
    TextureId nextTexture_ = 1;
    std::uint64_t frames_ = 0;
    std::size_t lastQuads_ = 0;
    std::size_t lastBatches_ = 0;
    FrameView lastView_{};
};

} // namespace lg::platform
