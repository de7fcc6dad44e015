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
    return std::unique_ptr<ImageSprite>(new ImageSprite(*renderer, std::move(sprite)));
}

ImageSprite::~ImageSprite() {
    renderer_.destroyTexture(sprite_.texture);
}

} // namespace lg
