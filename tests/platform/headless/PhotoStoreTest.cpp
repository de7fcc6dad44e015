// The places where the player's pictures are kept: one contract for the files of the
// desktop and the memory of tests, and what the files must survive.

#include "platform/headless/FilePhotoStore.h"
#include "platform/headless/MemoryPhotoStore.h"
#include "platform/headless/PngCodec.h"
#include "tests/app/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace lg::test {
namespace {

using platform::Image;
using platform::PhotoStore;

// A picture whose every pixel differs, so a swapped row or channel shows.
Image picture(int width, int height, std::uint8_t seed) {
    Image image{width, height, {}};
    // The channels wrap modulo 256, so pixels stay distinct up to 256 of them; the largest picture
    // here has 64. In picture(6, 2, 3), pixel 1 is {4, 3, 3, 255}. The seed also fills the third
    // channel, which tells two pictures of the same size apart.
    for (int i = 0; i < width * height; ++i)
        image.rgba.insert(image.rgba.end(),
                          {static_cast<std::uint8_t>(i + seed), static_cast<std::uint8_t>(i * 3),
                           static_cast<std::uint8_t>(seed), 255});
    return image;
}

// The parameter picks the store: true for files in a temporary folder, false for memory. Tests go
// through the PhotoStore interface alone, so both kinds are held to the same behaviour.
class PhotoStoreContract : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        if (GetParam())
            store_ = std::make_unique<platform::FilePhotoStore>(folder_ / "plates");
        else
            store_ = std::make_unique<platform::MemoryPhotoStore>();
    }
    PhotoStore& store() { return *store_; }

    // Declared before store_ because members are destroyed in reverse order: the store is gone
    // before its folder is.
    TempFolder folder_;
    std::unique_ptr<PhotoStore> store_;
};

TEST_P(PhotoStoreContract, KeepsPicturesWholeUnderTheirNamesSortedAndForgetsThem) {
    EXPECT_TRUE(store().list().empty());
    // An empty string from save means success, anything else is the reason for failure. The higher
    // name is saved first so that the sorted list below cannot come from insertion order.
    ASSERT_EQ(store().save("plate-000002", picture(5, 3, 1)), "");
    ASSERT_EQ(store().save("plate-000001", picture(4, 4, 2)), "");
    // The replacement has another size, 6x2 after 5x3, so leftovers of the first picture would
    // show in the width and height as well as in the pixels.
    ASSERT_EQ(store().save("plate-000002", picture(6, 2, 3)), "") << "a name saved again is replaced";
    EXPECT_EQ(store().list(), (std::vector<std::string>{"plate-000001", "plate-000002"}));
    Image loaded;
    std::string error;
    ASSERT_TRUE(store().load("plate-000002", loaded, error)) << error;
    EXPECT_EQ(loaded.width, 6);
    EXPECT_EQ(loaded.height, 2);
    EXPECT_EQ(loaded.rgba, picture(6, 2, 3).rgba);
    store().remove("plate-000001");
    // Removing a name that was never saved must leave the list alone.
    store().remove("never-kept");
    EXPECT_EQ(store().list(), std::vector<std::string>{"plate-000002"});
    EXPECT_FALSE(store().load("plate-000001", loaded, error));
    EXPECT_NE(error.find("plate-000001"), std::string::npos) << error;
}

TEST_P(PhotoStoreContract, RefusesNamesThatAreNotPlainWordsAndPicturesWithoutPixels) {
    // An accepted "../outside" would lead out of the plates folder, which the check for
    // outside.png at the end looks for.
    for (const char* name : {"", "../outside", "a/b", "Plate", "plate.png", "with space"}) {
        EXPECT_NE(store().save(name, picture(2, 2, 0)), "") << name;
    }
    EXPECT_NE(store().save("empty", Image{}), "");
    // A 2x2 picture needs 2 * 2 * 4 = 16 bytes and this one brings 3, so the size has to be
    // checked against the pixels before anything is stored.
    EXPECT_NE(store().save("short", Image{2, 2, {1, 2, 3}}), "");
    EXPECT_TRUE(store().list().empty());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "outside.png"));
}

INSTANTIATE_TEST_SUITE_P(FilesAndMemory, PhotoStoreContract, ::testing::Bool(),
                         [](const auto& store) { return store.param ? "Files" : "Memory"; });

TEST(FilePhotoStore, ABrokenFileIsReportedWithItsPathAndTheOthersStillLoad) {
    TempFolder folder;
    platform::FilePhotoStore store(folder / "plates");
    ASSERT_EQ(store.save("plate-000001", picture(3, 3, 9)), "");
    const std::vector<std::uint8_t> png = platform::encodePng(picture(8, 8, 4));
    // The first half of a real PNG still begins like a good file, so the damage only shows further
    // into decoding, unlike the text and the empty file below.
    folder.write("plates/plate-000002.png", std::string(png.begin(), png.begin() + png.size() / 2));
    folder.write("plates/plate-000003.png", "not a picture at all");
    folder.write("plates/plate-000004.png", "");
    // Left over by a crash while writing, and a stranger's file: neither is a picture here.
    folder.write("plates/plate-000005.png.part", "half");
    folder.write("plates/notes.txt", "hello");
    // Broken pictures are still listed; their damage is reported by load. The ".png.part" and
    // ".txt" files are left out by their names.
    EXPECT_EQ(store.list(),
              (std::vector<std::string>{"plate-000001", "plate-000002", "plate-000003", "plate-000004"}));
    for (const char* broken : {"plate-000002", "plate-000003", "plate-000004"}) {
        Image out;
        std::string error;
        EXPECT_FALSE(store.load(broken, out, error)) << broken;
        EXPECT_NE(error.find(store.pathOf(broken)), std::string::npos) << error;
    }
    Image good;
    std::string error;
    EXPECT_TRUE(store.load("plate-000001", good, error)) << error;
    EXPECT_EQ(good.rgba, picture(3, 3, 9).rgba);
}

TEST(FilePhotoStore, AFailedSaveLeavesThePictureBeforeIt) {
    TempFolder folder;
    platform::FilePhotoStore store(folder / "plates");
    ASSERT_EQ(store.save("plate-000001", picture(3, 3, 1)), "");
    // A folder where the temporary file would go: it cannot be written.
    std::filesystem::create_directories(folder / "plates/plate-000001.png.part");
    // The new picture cannot be written beside the old one, so save must fail before it touches
    // plate-000001.png. A width of 3 rather than 5 afterwards shows that the old file was kept.
    const std::string error = store.save("plate-000001", picture(5, 5, 2));
    EXPECT_NE(error, "");
    Image kept;
    std::string problem;
    ASSERT_TRUE(store.load("plate-000001", kept, problem)) << problem;
    EXPECT_EQ(kept.width, 3) << "the earlier picture is whole";

    platform::FilePhotoStore blocked(folder / "a-file");
    // A plain file now occupies the path that the store needs as its folder, so save has to return
    // a reason.
    folder.write("a-file", "x");
    EXPECT_NE(blocked.save("plate-000001", picture(2, 2, 0)), "") << "its folder cannot be made";
}

} // namespace
} // namespace lg::test
