#pragma once

#include "engine/render/Sprite.h"
#include "platform/Platform.h"

#include <memory>
#include <string>

namespace lg {

class Assets;
class World;

// A sprite made while the game runs from a picture (a photo on the fridge), with a texture
// of its own that goes with it. Its world size is the picture's pixels at the atlas's scale.
// It keeps the picture, so the texture is made again when the device lost its textures.
class ImageSprite {
  public:
    // nullptr, with `error` saying why, when the world has no renderer or the texture cannot
    // be made (a picture bigger than the GPU takes).
    static std::unique_ptr<ImageSprite> create(World& world, const platform::Image& image,
                                               std::string& error);
    ~ImageSprite();
    ImageSprite(const ImageSprite&) = delete;
    ImageSprite& operator=(const ImageSprite&) = delete;

    const Sprite& sprite() const { return sprite_; }

  private:
    ImageSprite(platform::Renderer& renderer, Assets& assets, const platform::Image& picture, Sprite sprite);
    void remakeTexture();

    platform::Renderer& renderer_;
    Assets& assets_;
    platform::Image picture_;
    Sprite sprite_;
    int listener_ = 0;
};

} // namespace lg
