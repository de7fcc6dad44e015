// The fridge: the plates' photos as magnets, newest first, one shown large at a tap, and the
// ways back a child finds: the close button, a tap beside the photo, the back key, home.

#include "game/gallery/Fridge.h"

#include "engine/render/SpriteRenderer.h"
#include "game/flow/MainMenu.h"
#include "game/gallery/PlateGallery.h"
#include "platform/headless/FilePhotoStore.h"
#include "platform/headless/NullRenderer.h"
#include "platform/headless/PngCodec.h"
#include "platform/web/logic/LastingPhotoStore.h"
#include "tests/app/TempFolder.h"
#include "tests/game/GameFixture.h"
#include "tests/platform/web/FakePhotoShelf.h"

#include <gtest/gtest.h>

namespace lg {
namespace {

using test::GameFixture;

// A photo told apart by its width.
platform::Image photoOfWidth(int width) {
    // Four rows of four bytes a pixel: width 10 gives 10 * 4 * 4 = 160 bytes, all 200. The width
    // is widened before multiplying so that the product is computed as a size_t.
    return platform::Image{width, 4, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 4 * 4, 200)};
}

// Runs the real gallery and a file-backed store in a temporary folder, so a test can fill or spoil
// the photos on disk before the fridge scene reads them.
class FridgeTest : public ::testing::Test {
  protected:
    FridgeTest() : photos(folder / "plates"), fx({}, {&renderer, &photos}) {}

    void openFridge() {
        ASSERT_TRUE(fx.startScene("Fridge"));
        fx.step();
    }
    // The reference belongs to the loaded scene; fetch it again after a scene change.
    Fridge& fridge() { return *fx.get("Fridge").get<Fridge>(); }
    // The width of the picture a node shows, in the picture's pixels.
    int shownWidth(const std::string& name) {
        const Sprite* sprite = fx.node(name).get<SpriteRenderer>()->sprite();
        // Turns world units back into pixels. Adding 0.5 before the cast rounds to the nearest
        // whole number, so a product of 19.9999 still reads as 20. A node without a sprite gives
        // 0.
        return sprite ? static_cast<int>(sprite->size.x * fx.assets.pixelsPerUnit() + 0.5f) : 0;
    }
    bool shown(const std::string& name) { return fx.node(name).activeInHierarchy(); }

    // Declaration order matters: the store needs the folder's path, and fx holds pointers to the
    // renderer and the store. Members are destroyed in reverse, so fx goes first, while both still
    // exist.
    test::TempFolder folder;
    platform::NullRenderer renderer;
    platform::FilePhotoStore photos;
    GameFixture fx;
};

TEST_F(FridgeTest, ThePhotosHangNewestFirstAndABrokenOneIsLeftOffWithAnErrorLine) {
    // A gallery of the test's own over the store the game also uses; what it adds is on the fridge
    // once the scene opens.
    PlateGallery gallery(photos);
    for (int width : {10, 20, 30, 40})
        ASSERT_TRUE(gallery.add(photoOfWidth(width)));
    // Overwrites the second photo, the one 20 wide, with bytes that are no PNG. The name stays in
    // the store, so the fridge meets it and has to pass over it.
    folder.write("plates/plate-000002.png", "scribbles");
    openFridge();
    EXPECT_EQ(fridge().photoCount(), 3u);
    EXPECT_EQ(shownWidth("magnet1"), 40);
    EXPECT_EQ(shownWidth("magnet2"), 30);
    // The broken photo leaves no gap: 40, 30, 20, 10 becomes 40, 30, 10, and the third magnet
    // takes the next good one.
    EXPECT_EQ(shownWidth("magnet3"), 10);
    for (int empty = 4; empty <= 12; ++empty)
        EXPECT_FALSE(shown("magnet" + std::to_string(empty))) << empty;
    EXPECT_TRUE(fx.logged("the fridge leaves a photo off: " + photos.pathOf("plate-000002")));
    EXPECT_TRUE(fx.logged("photos on the fridge: 3"));
    EXPECT_EQ(renderer.liveTextures(), 3u) << "one texture a photo";
    EXPECT_FALSE(shown("bigView"));
}

TEST_F(FridgeTest, ATapShowsOnePhotoLargeAndCloseABesideTapOrTheBackKeyPutItBack) {
    PlateGallery gallery(photos);
    for (int width : {10, 20, 30})
        ASSERT_TRUE(gallery.add(photoOfWidth(width)));
    openFridge();
    // Widths 10, 20, 30 hang as 30, 20, 10, so the second magnet is the one 20 wide.
    fx.tap("magnet2");
    ASSERT_TRUE(shown("bigView"));
    EXPECT_EQ(shownWidth("bigPhoto"), 20);
    fx.pressBack();
    EXPECT_FALSE(shown("bigView"));
    EXPECT_EQ(fx.world().currentSceneName(), "Fridge") << "back first closes the photo";

    fx.tap("magnet1");
    ASSERT_TRUE(shown("bigView"));
    EXPECT_EQ(shownWidth("bigPhoto"), 30);
    fx.tap("closeButton");
    EXPECT_FALSE(shown("bigView"));

    // With a photo up, the magnets behind it take no taps: the tap closes the photo.
    fx.tap("magnet1");
    // Taps a place on the screen instead of a named node, so whatever lies on top there gets the
    // tap. Had the magnet taken it, a large photo would still be showing.
    fx.tap(fx.get("magnet3").position().xy());
    EXPECT_FALSE(shown("bigView"));
}

// In the browser the photos of earlier visits arrive after the page has started.
TEST(FridgeWhileThePhotosLoad, HangsThemOnceTheyArrive) {
    test::FakePhotoShelf::Contents shelf;
    shelf.kept = {{"plate-000001.png", platform::encodePng(photoOfWidth(10))},
                  {"plate-000002.png", platform::encodePng(photoOfWidth(20))}};
    platform::LastingPhotoStore photos(std::make_unique<test::FakePhotoShelf>(shelf),
                                       [](const std::string&) {});
    platform::NullRenderer renderer;
    GameFixture fx({}, {&renderer, &photos});
    ASSERT_TRUE(fx.startScene("Fridge"));
    fx.step();
    Fridge& fridge = *fx.get("Fridge").get<Fridge>();
    // The shelf already holds two photos, but the store has not been told of them, so the fridge
    // opens empty and logs that count.
    EXPECT_EQ(fridge.photoCount(), 0u);
    EXPECT_TRUE(fx.logged("photos on the fridge: 0"));

    // Delivers the photos while the scene is running. The same Fridge object is checked
    // afterwards, so it must notice them within one step, without the scene being loaded again.
    shelf.store->opened(shelf.kept);
    fx.step();
    EXPECT_EQ(fridge.photoCount(), 2u);
    EXPECT_TRUE(fx.logged("photos on the fridge: 2"));
    EXPECT_TRUE(fx.node("magnet1").activeInHierarchy());
    EXPECT_EQ(renderer.liveTextures(), 2u);
    fx.tap("magnet2");
    EXPECT_TRUE(fx.node("bigView").activeInHierarchy());
}

TEST_F(FridgeTest, HomeAndTheBackKeyGoStraightToTheMainMenu) {
    openFridge();
    EXPECT_EQ(fridge().photoCount(), 0u);
    fx.tap("homeButton");
    EXPECT_EQ(fx.world().currentSceneName(), "MainMenu");
    // Home has left the fridge, so the scene is started afresh to try the back key. With no large
    // photo up, back leaves at once instead of closing something first.
    ASSERT_TRUE(fx.startScene("Fridge"));
    fx.step();
    fx.pressBack();
    EXPECT_EQ(fx.world().currentSceneName(), "MainMenu");
}

TEST_F(FridgeTest, TheMainMenusFridgeDoorOpensItUnlessAPanelIsUp) {
    ASSERT_TRUE(fx.startScene("MainMenu"));
    fx.step();
    MainMenu& menu = *fx.get("MainMenu").get<MainMenu>();
    ASSERT_TRUE(MainMenu::isShown(menu.privacyBtnCheck)) << "a first launch shows the privacy notice";
    // Called directly instead of tapped, so the refusal has to come from the method itself and not
    // from the panel lying over the button. The step gives a wrongly requested scene change time
    // to show.
    menu.fridgeBtn();
    fx.step();
    EXPECT_EQ(fx.world().currentSceneName(), "MainMenu");
    fx.tap("privacyOk");
    fx.tap("fridgeButton");
    EXPECT_EQ(fx.world().currentSceneName(), "Fridge");
}

} // namespace
} // namespace lg
