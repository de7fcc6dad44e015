// The decoration's done: the plate's photo goes to the gallery with a flash and the shutter.

#include "engine/audio/SoundSource.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gallery/PlateGallery.h"
#include "platform/headless/FilePhotoStore.h"
#include "platform/headless/MemoryPhotoStore.h"
#include "platform/headless/NullRenderer.h"
#include "tests/app/TempFolder.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <set>

namespace lg {
namespace {

using test::GameFixture;

const char* const kDecorButtons[] = {"drink button", "napkin button", "salad button", "sauce button"};

// Each test builds its own GameFixture with a different place for photos, or none, and hands it to
// the helpers; only the renderer is shared through the class.
class PlateCameraTest : public ::testing::Test {
  protected:
    void decorateAndFinish(GameFixture& fx) {
        // An empty builder, so a move on to LoadingScene finds a scene by that name that adds no
        // nodes.
        fx.world().registerScene("LoadingScene", [](World&) {});
        ASSERT_TRUE(fx.startScene("Decor"));
        fx.step();
        for (const char* button : kDecorButtons)
            fx.tap(button);
        fx.step();
        fx.tap("done button");
    }
    float flashAlpha(GameFixture& fx) { return fx.node("flash").get<SpriteRenderer>()->color().a; }
    bool shutterPlaying(GameFixture& fx) { return fx.node("plateCamera").get<SoundSource>()->isPlaying(); }

    platform::NullRenderer renderer;
};

TEST_F(PlateCameraTest, DoneKeepsAPictureOfTheDecoratedTableWithAFlashAndTheShutter) {
    platform::MemoryPhotoStore photos;
    GameFixture fx({}, {&renderer, &photos});
    decorateAndFinish(fx);
    EXPECT_GT(flashAlpha(fx), 0.5f);
    EXPECT_TRUE(shutterPlaying(fx));
    // A second gallery over the same store sees the photo, because the names are read from the
    // store and not remembered by the gallery that added it.
    const std::vector<std::string> kept = PlateGallery(photos).newestFirst();
    ASSERT_EQ(kept, std::vector<std::string>{"plate-000001"});
    EXPECT_TRUE(fx.logged("plate photo plate-000001 kept for the fridge"));
    Result<platform::Image> loaded = photos.load(kept[0]);
    ASSERT_TRUE(loaded) << loaded.error().describe();
    const platform::Image& photo = *loaded;
    EXPECT_EQ(photo.width, 640);
    EXPECT_EQ(photo.height, 400) << "as wide for its height as the fridge's magnets";
    // The art, not a blank: the cloth, the mat, the glass and the bowls in many colours.
    std::set<std::uint32_t> colours;
    // Packs red, green and blue into one number and leaves alpha out, so 1, 2, 3 becomes 0x010203.
    // A picture of one flat colour would leave a single entry in the set.
    for (std::size_t i = 0; i < photo.rgba.size(); i += 4)
        colours.insert(photo.rgba[i] << 16 | photo.rgba[i + 1] << 8 | photo.rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u);
    fx.runFor(0.5);
    // Compared exactly: the fade must end at zero, not merely near it.
    EXPECT_EQ(flashAlpha(fx), 0.0f) << "the flash fades away";
    fx.runFor(1.0);
    EXPECT_TRUE(fx.anyNode("iconad")->activeSelf()) << "the reward follows as before";
}

TEST_F(PlateCameraTest, WithoutAPlaceForPicturesTheFlashStillGoesAndNothingIsKept) {
    // Built with neither renderer nor photo store; the flash and the sound must not depend on
    // either.
    GameFixture fx;
    decorateAndFinish(fx);
    EXPECT_GT(flashAlpha(fx), 0.5f);
    EXPECT_TRUE(shutterPlaying(fx));
    EXPECT_FALSE(fx.logged("plate photo"));
    for (const LogLine& line : fx.logLines)
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(PlateCameraTest, APhotoThatCannotBeKeptIsOneErrorLineAndTheRewardGoesOn) {
    test::TempFolder folder;
    // A plain file takes the name the store wants for its folder, so the save fails.
    folder.write("plates", "a file where the folder should be");
    platform::FilePhotoStore photos(folder / "plates");
    GameFixture fx({}, {&renderer, &photos});
    decorateAndFinish(fx);
    EXPECT_TRUE(fx.logged("the plate's photo cannot be kept: " + folder / "plates"));
    // As long as the successful case waits in all, 0.5 and then 1.0, so a failed photo must not
    // delay the reward.
    fx.runFor(1.5);
    EXPECT_TRUE(fx.anyNode("iconad")->activeSelf());
}

} // namespace
} // namespace lg
