/*
 * Checks that an ImageSprite survives the loss of its GPU texture. create() reads the picture
 * through a source callback, and dropLostTextures() reads it again once the renderer's generation
 * number has changed, putting a new texture id into the same sprite object. PictureWorld joins the
 * fixture, the fake renderer and a world, counts the reads and can make the source fail.
 */
#include "engine/render/ImageSprite.h"

#include "platform/headless/NullRenderer.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

// A renderer whose device can lose every texture.
class LosingRenderer : public platform::NullRenderer {
  public:
    // Raising this number is how a test says that all textures made so far are lost; while it
    // stays the same, dropLostTextures() reads nothing again.
    std::uint32_t textureGeneration() const override { return generation; }
    std::uint32_t generation = 0;
};

struct PictureWorld {
    PictureWorld()
        : world(WorldServices{fx.log, fx.prefs, fx.random, fx.device, fx.audioDevice, fx.assets, fx.registry,
                              &renderer}) {
        fx.assets.useRenderer(renderer);
    }
    // A picture of 3 x 2 pixels, read as often as asked until it is taken away.
    ImageSprite::Source source() {
        // The callback keeps a plain pointer to this PictureWorld, so a sprite made from it must
        // not be asked to reread after the PictureWorld has gone. The tests declare the sprite
        // later, so it is destroyed first.
        return [this](platform::Image& out, std::string& error) {
            ++reads;
            if (gone) {
                error = "plates/plate-000001.png: no such file";
                return false;
            }
            out = platform::Image{3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 90)};
            return true;
        };
    }

    // The world is built from fx's services and the renderer's address, so both must be declared
    // before it: members are built in this order and destroyed in reverse.
    EngineFixture fx;
    LosingRenderer renderer;
    EngineWorld world;
    int reads = 0;
    bool gone = false;
};

TEST(ImageSprite, ReadsItsPictureAgainWhenTheDeviceLostItsTexturesAndFreesItsTextureWhenItGoes) {
    PictureWorld pw;
    std::string error;
    std::unique_ptr<ImageSprite> photo = ImageSprite::create(pw.world, pw.source(), error);
    ASSERT_NE(photo, nullptr) << error;
    // A pointer, not a copy: the replaced texture id has to show up through an address taken
    // before the loss.
    const Sprite* shown = &photo->sprite();
    const platform::TextureId first = shown->texture;
    ASSERT_NE(first, 0u);
    EXPECT_EQ(pw.reads, 1);

    pw.fx.assets.dropLostTextures();
    EXPECT_EQ(shown->texture, first) << "nothing was lost";
    EXPECT_EQ(pw.reads, 1);
    pw.renderer.generation = 1;
    pw.fx.assets.dropLostTextures();
    EXPECT_EQ(pw.reads, 2);
    EXPECT_NE(shown->texture, 0u);
    EXPECT_NE(shown->texture, first) << "a new texture, in the sprite the scene already shows";
    // The fake renderer goes on counting the first id, since nobody destroyed it: the lost one and
    // the remade one make 2. Freeing the sprite then takes away only the remade one.
    EXPECT_EQ(pw.renderer.liveTextures(), 2u) << "the gone id is the device's, not freed again";

    photo.reset();
    EXPECT_EQ(pw.renderer.liveTextures(), 1u) << "the remade texture goes with the sprite";
    pw.renderer.generation = 2;
    pw.fx.assets.dropLostTextures();
    EXPECT_EQ(pw.reads, 2) << "a sprite that is gone reads nothing";
}

TEST(ImageSprite, APictureThatCannotBeReadIsNoSpriteAndOneGoneAfterALossIsAnErrorLine) {
    PictureWorld pw;
    std::string error;
    pw.gone = true;
    EXPECT_EQ(ImageSprite::create(pw.world, pw.source(), error), nullptr);
    EXPECT_EQ(error, "plates/plate-000001.png: no such file");

    pw.gone = false;
    std::unique_ptr<ImageSprite> photo = ImageSprite::create(pw.world, pw.source(), error);
    ASSERT_NE(photo, nullptr) << error;
    // After create() has returned there is no caller left to hand an error to, so a failed reread
    // goes to the log and the texture id drops to 0.
    pw.gone = true;
    pw.renderer.generation = 1;
    pw.fx.assets.dropLostTextures();
    EXPECT_EQ(photo->sprite().texture, 0u) << "drawn white, not with the gone id";
    EXPECT_TRUE(pw.fx.logged(LogLevel::Error, "a picture cannot be shown again after the GPU lost it: "
                                              "plates/plate-000001.png: no such file"));
}

} // namespace
} // namespace lg::test
