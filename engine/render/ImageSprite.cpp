/*
 * Turns a picture supplied by a callback into a sprite that owns its texture. create() does
 * everything that can fail before an object exists, so a constructed ImageSprite starts with a
 * working texture. From then on it listens to the world's assets, and remakeTexture() calls the
 * same callback again to replace the texture. The world must outlive it, since the destructor uses
 * both its assets and its renderer.
 */
#include "engine/render/ImageSprite.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"

namespace lg {

namespace {

// Returns 0 on failure, with the reason in error; both callers treat 0 as having no texture.
platform::TextureId textureOf(platform::Renderer& renderer, const platform::Image& picture,
                              std::string& error) {
    if (!picture.valid()) {
        error = "the picture has no pixels";
        return 0;
    }
    const platform::TextureId id =
        renderer.createTexture(picture.width, picture.height, picture.rgba.data(), false);
    if (id == 0)
        error = "a " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                " picture cannot be made into a texture";
    return id;
}

} // namespace

std::unique_ptr<ImageSprite> ImageSprite::create(World& world, Source source, std::string& error) {
    platform::Renderer* renderer = world.renderer();
    if (!renderer) {
        error = "this run has nothing to draw pictures with";
        return nullptr;
    }
    platform::Image picture;
    // The source is run here before it is moved into the object, which keeps it for later reloads.
    // It must therefore be callable repeatedly, and whatever it captures must live as long as the
    // sprite.
    if (!source(picture, error)) return nullptr;
    Sprite sprite;
    sprite.name = "picture";
    sprite.texture = textureOf(*renderer, picture, error);
    if (sprite.texture == 0) return nullptr;
    const float perUnit = world.assets().pixelsPerUnit();
    sprite.size = {static_cast<float>(picture.width) / perUnit, static_cast<float>(picture.height) / perUnit};
    return std::unique_ptr<ImageSprite>(new ImageSprite(world, std::move(source), std::move(sprite)));
}

ImageSprite::ImageSprite(World& world, Source source, Sprite sprite)
    : world_(world), source_(std::move(source)), sprite_(std::move(sprite)) {
    // The listener captures this, so the destructor has to remove it before the object goes.
    listener_ = world_.assets().addTextureListener([this] { remakeTexture(); });
}

ImageSprite::~ImageSprite() {
    world_.assets().removeTextureListener(listener_);
    world_.renderer()->destroyTexture(sprite_.texture);
}

// The old id went with the device's textures. A picture that cannot be read again draws white,
// as any missing texture does, with an error line.
void ImageSprite::remakeTexture() {
    platform::Image picture;
    std::string error;
    // Only the id is replaced: the size stays as first read, and holders of the reference from
    // sprite() see the new id.
    sprite_.texture = source_(picture, error) ? textureOf(*world_.renderer(), picture, error) : 0;
    if (sprite_.texture == 0)
        world_.log().error("a picture cannot be shown again after the GPU lost it: " + error);
}

} // namespace lg
