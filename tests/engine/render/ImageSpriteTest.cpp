#include "engine/render/ImageSprite.h"

#include "platform/headless/NullRenderer.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

// A renderer whose device can lose every texture.
class LosingRenderer : public platform::NullRenderer {
  public:
    std::uint32_t textureGeneration() const override { return generation; }
    std::uint32_t generation = 0;
};

struct PictureWorld {
    PictureWorld()
        : world(WorldServices{fx.log, fx.prefs, fx.random, fx.device, fx.audioDevice, fx.assets, fx.registry,
                              &renderer}) {
        fx.assets.useRenderer(renderer);
    }
    EngineFixture fx;
    LosingRenderer renderer;
    EngineWorld world;
};

platform::Image picture() {
    return platform::Image{3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 90)};
}

TEST(ImageSprite, MakesItsTextureAgainWhenTheDeviceLostItsTexturesAndFreesItWhenItGoes) {
    PictureWorld pw;
    std::string error;
    std::unique_ptr<ImageSprite> photo = ImageSprite::create(pw.world, picture(), error);
    ASSERT_NE(photo, nullptr) << error;
    const Sprite* shown = &photo->sprite();
    const platform::TextureId first = shown->texture;
    ASSERT_NE(first, 0u);

    pw.fx.assets.dropLostTextures();
    EXPECT_EQ(shown->texture, first) << "nothing was lost";
    pw.renderer.generation = 1;
    pw.fx.assets.dropLostTextures();
    EXPECT_NE(shown->texture, 0u);
    EXPECT_NE(shown->texture, first) << "a new texture, in the sprite the scene already shows";
    EXPECT_EQ(pw.renderer.liveTextures(), 2u) << "the gone id is the device's, not freed again";

    photo.reset();
    EXPECT_EQ(pw.renderer.liveTextures(), 1u) << "the remade texture goes with the sprite";
    pw.renderer.generation = 2;
    pw.fx.assets.dropLostTextures();
    EXPECT_EQ(pw.renderer.liveTextures(), 1u) << "a sprite that is gone makes nothing";
}

} // namespace
} // namespace lg::test
