#pragma once

#include "engine/render/Sprite.h"
#include "platform/Platform.h"

#include <memory>
#include <string>

namespace lg {

class World;

// A sprite made while the game runs from a picture (a photo on the fridge), with a texture
// of its own that goes with it. Its world size is the picture's pixels at the atlas's scale.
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
    ImageSprite(platform::Renderer& renderer, Sprite sprite)
        : renderer_(renderer), sprite_(std::move(sprite)) {}

    platform::Renderer& renderer_;
    Sprite sprite_;
};

} // namespace lg
