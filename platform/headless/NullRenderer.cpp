/*
 * Counts what drawFrame() is given without drawing it, yet can still make real pictures: textures
 * go to a CPU compositor as well, and drawImage() renders with that.
 */
#include "platform/headless/NullRenderer.h"

namespace lg::platform {

// Bad input returns 0 and uses up no id.
TextureId NullRenderer::createTexture(int width, int height, const std::uint8_t* rgba, bool repeat) {
    if (width <= 0 || height <= 0 || rgba == nullptr) return 0;
    const TextureId id = nextTexture_++;
    textures_.insert(id);
    compositor_.addTexture(id, width, height, rgba, repeat);
    return id;
}

// The id set and the compositor must drop a texture together to stay in step.
void NullRenderer::destroyTexture(TextureId id) {
    textures_.erase(id);
    compositor_.removeTexture(id);
}

void NullRenderer::drawFrame(const FrameView& view, const std::vector<Vertex>& vertices,
                             const std::vector<DrawBatch>& batches) {
    ++frames_;
    lastView_ = view;
    lastQuads_ = vertices.size() / 4;
    lastBatches_ = batches.size();
}

// No frame is ever kept, so this reports failure with emptied outputs.
bool NullRenderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    rgba.clear();
    width = 0;
    height = 0;
    return false;
}

bool NullRenderer::drawImage(const FrameView& view, const std::vector<Vertex>& vertices,
                             const std::vector<DrawBatch>& batches, Image& out) {
    out = compositor_.draw(view, vertices, batches);
    return out.valid();
}

} // namespace lg::platform
