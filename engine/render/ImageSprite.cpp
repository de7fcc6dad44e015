#include "engine/render/ImageSprite.h"

#include "engine/core/World.h"
#include "engine/render/Assets.h"

namespace lg {

std::unique_ptr<ImageSprite> ImageSprite::create(World& world, const platform::Image& image,
                                                 std::string& error) {
    platform::Renderer* renderer = world.renderer();
    if (!renderer) {
        error = "this run has nothing to draw pictures with";
        return nullptr;
    }
    if (!image.valid()) {
        error = "the picture has no pixels";
        return nullptr;
    }
    Sprite sprite;
    sprite.name = "picture";
    sprite.texture = renderer->createTexture(image.width, image.height, image.rgba.data(), false);
    if (sprite.texture == 0) {
        error = "a " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                " picture cannot be made into a texture";
        return nullptr;
    }
    const float perUnit = world.assets().pixelsPerUnit();
    sprite.size = {static_cast<float>(image.width) / perUnit, static_cast<float>(image.height) / perUnit};
    return std::unique_ptr<ImageSprite>(new ImageSprite(*renderer, world.assets(), image, std::move(sprite)));
}

ImageSprite::ImageSprite(platform::Renderer& renderer, Assets& assets, const platform::Image& picture,
                         Sprite sprite)
    : renderer_(renderer), assets_(assets), picture_(picture), sprite_(std::move(sprite)) {
    listener_ = assets_.addTextureListener([this] { remakeTexture(); });
}

ImageSprite::~ImageSprite() {
    assets_.removeTextureListener(listener_);
    renderer_.destroyTexture(sprite_.texture);
}

// The old id is gone with the device's textures; a picture the GPU took once it takes again,
// and one it does not draws white, as a missing texture does.
void ImageSprite::remakeTexture() {
    sprite_.texture = renderer_.createTexture(picture_.width, picture_.height, picture_.rgba.data(), false);
}

} // namespace lg
