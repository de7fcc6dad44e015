#pragma once

#include "engine/render/Sprite.h"
#include "platform/Platform.h"

#include <functional>
#include <memory>
#include <string>

namespace lg {

class World;

// A sprite made while the game runs from a picture (a photo on the fridge), with a texture
// of its own that goes with it. Its world size is the picture's pixels at the atlas's scale.
class ImageSprite {
  public:
    // Reads the picture into `out`; false, with `error` naming the place, when it cannot.
    using Source = std::function<bool(platform::Image& out, std::string& error)>;

    // nullptr, with `error` saying why, when the world has no renderer, the picture cannot be
    // read or the texture cannot be made (a picture bigger than the GPU takes). When the
    // device loses its textures the picture is read again, so its pixels are not kept here.
    static std::unique_ptr<ImageSprite> create(World& world, Source source, std::string& error);
    ~ImageSprite();
    ImageSprite(const ImageSprite&) = delete;
    ImageSprite& operator=(const ImageSprite&) = delete;

    const Sprite& sprite() const { return sprite_; }

  private:
    ImageSprite(World& world, Source source, Sprite sprite);
    void remakeTexture();

    World& world_;
    Source source_;
    Sprite sprite_;
    int listener_ = 0;
};

} // namespace lg
