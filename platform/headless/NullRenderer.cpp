#include "platform/headless/NullRenderer.h"

namespace lg::platform {

TextureId NullRenderer::createTexture(int width, int height, const std::uint8_t* rgba, bool) {
    if (width <= 0 || height <= 0 || rgba == nullptr) return 0;
    const TextureId id = nextTexture_++;
    textures_.insert(id);
    return id;
}

void NullRenderer::drawFrame(const FrameView& view, const std::vector<Vertex>& vertices,
                             const std::vector<DrawBatch>& batches) {
    ++frames_;
    lastView_ = view;
    lastQuads_ = vertices.size() / 4;
    lastBatches_ = batches.size();
}

bool NullRenderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    rgba.clear();
    width = 0;
    height = 0;
    return false;
}

} // namespace lg::platform
