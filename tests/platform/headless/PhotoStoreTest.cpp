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
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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
    ASSERT_TRUE(store().save("plate-000002", picture(5, 3, 1)).ok());
    ASSERT_TRUE(store().save("plate-000001", picture(4, 4, 2)).ok());
    ASSERT_TRUE(store().save("plate-000002", picture(6, 2, 3)).ok()) << "a name saved again is replaced";
    EXPECT_EQ(store().list(), (std::vector<std::string>{"plate-000001", "plate-000002"}));
    Result<Image> loaded = store().load("plate-000002");
    ASSERT_TRUE(loaded) << loaded.error().describe();
    EXPECT_EQ(loaded->width, 6);
    EXPECT_EQ(loaded->height, 2);
    EXPECT_EQ(loaded->rgba, picture(6, 2, 3).rgba);
    EXPECT_TRUE(store().remove("plate-000001").ok());
    EXPECT_TRUE(store().remove("never-kept").ok());
    EXPECT_EQ(store().list(), std::vector<std::string>{"plate-000002"});
    Result<Image> gone = store().load("plate-000001");
    ASSERT_FALSE(gone);
    EXPECT_NE(gone.error().describe().find("plate-000001"), std::string::npos) << gone.error().describe();
}

TEST_P(PhotoStoreContract, RefusesNamesThatAreNotPlainWordsAndPicturesWithoutPixels) {
    for (const char* name : {"", "../outside", "a/b", "Plate", "plate.png", "with space"}) {
        EXPECT_FALSE(store().save(name, picture(2, 2, 0)).ok()) << name;
    }
    EXPECT_FALSE(store().save("empty", Image{}).ok());
    EXPECT_FALSE(store().save("short", Image{2, 2, {1, 2, 3}}).ok());
    EXPECT_TRUE(store().list().empty());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "outside.png"));
}

INSTANTIATE_TEST_SUITE_P(FilesAndMemory, PhotoStoreContract, ::testing::Bool(),
                         [](const auto& store) { return store.param ? "Files" : "Memory"; });

TEST(FilePhotoStore, ABrokenFileIsReportedWithItsPathAndTheOthersStillLoad) {
    TempFolder folder;
    platform::FilePhotoStore store(folder / "plates");
    ASSERT_TRUE(store.save("plate-000001", picture(3, 3, 9)).ok());
    const std::vector<std::uint8_t> png = platform::encodePng(picture(8, 8, 4));
    folder.write("plates/plate-000002.png", std::string(png.begin(), png.begin() + png.size() / 2));
    folder.write("plates/plate-000003.png", "not a picture at all");
    folder.write("plates/plate-000004.png", "");
    // Left over by a crash while writing, and a stranger's file: neither is a picture here.
    folder.write("plates/plate-000005.png.part", "half");
    folder.write("plates/notes.txt", "hello");
    EXPECT_EQ(store.list(),
              (std::vector<std::string>{"plate-000001", "plate-000002", "plate-000003", "plate-000004"}));
    for (const char* broken : {"plate-000002", "plate-000003", "plate-000004"}) {
        Result<Image> out = store.load(broken);
        ASSERT_FALSE(out) << broken;
        EXPECT_EQ(out.error().file, store.pathOf(broken));
    }
    Result<Image> good = store.load("plate-000001");
    ASSERT_TRUE(good) << good.error().describe();
    EXPECT_EQ(good->rgba, picture(3, 3, 9).rgba);
}

TEST(FilePhotoStore, AFailedSaveLeavesThePictureBeforeIt) {
    TempFolder folder;
    platform::FilePhotoStore store(folder / "plates");
    ASSERT_TRUE(store.save("plate-000001", picture(3, 3, 1)).ok());
    // A folder where the temporary file would go: it cannot be written.
    std::filesystem::create_directories(folder / "plates/plate-000001.png.part");
    EXPECT_FALSE(store.save("plate-000001", picture(5, 5, 2)).ok());
    Result<Image> kept = store.load("plate-000001");
    ASSERT_TRUE(kept) << kept.error().describe();
    EXPECT_EQ(kept->width, 3) << "the earlier picture is whole";

    platform::FilePhotoStore blocked(folder / "a-file");
    folder.write("a-file", "x");
    EXPECT_FALSE(blocked.save("plate-000001", picture(2, 2, 0)).ok()) << "its folder cannot be made";
}

// What a curious older sibling leaves in the folder: a link where the temporary file or the
// picture goes, a FIFO, the folder itself a link. Nothing is written through a link, nothing
// waits on a FIFO, and nothing outside the folder changes.
TEST(FilePhotoStore, LinksAndFifosAreNeverFollowedOrWaitedOn) {
    TempFolder folder;
    folder.write("outside.txt", "precious");
    platform::FilePhotoStore store(folder / "plates");
    ASSERT_TRUE(store.save("plate-000001", picture(2, 2, 1)).ok());
    std::filesystem::create_symlink(folder / "outside.txt", folder / "plates/plate-000002.png.part");
    ASSERT_EQ(::mkfifo((folder / "plates/plate-000003.png.part").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder / "plates/plate-000004.png").c_str(), 0600), 0);
    std::filesystem::create_symlink(folder / "outside.txt", folder / "plates/plate-000005.png");
    EXPECT_FALSE(store.save("plate-000002", picture(2, 2, 2)).ok());
    EXPECT_FALSE(store.save("plate-000003", picture(2, 2, 3)).ok());
    EXPECT_FALSE(store.save("plate-000004", picture(2, 2, 4)).ok());
    EXPECT_FALSE(store.save("plate-000005", picture(2, 2, 5)).ok());
    EXPECT_FALSE(store.load("plate-000004")) << "a FIFO is not waited on";
    EXPECT_FALSE(store.load("plate-000005")) << "a link is not read";
    EXPECT_EQ(store.list(), std::vector<std::string>{"plate-000001"});
    std::ifstream outside(folder / "outside.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outside), {}), "precious");

    std::filesystem::create_directories(folder / "elsewhere");
    std::filesystem::create_symlink(folder / "elsewhere", folder / "linked");
    platform::FilePhotoStore linked(folder / "linked");
    EXPECT_FALSE(linked.save("plate-000001", picture(2, 2, 1)).ok());
    EXPECT_TRUE(std::filesystem::is_empty(folder / "elsewhere"));
}

// Its folder is made only where the folder above it already is, as the preference file's is.
TEST(FilePhotoStore, TheFolderIsMadeOnlyInAFolderThatIsThere) {
    TempFolder folder;
    platform::FilePhotoStore store(folder / "missing/plates");
    EXPECT_FALSE(store.save("plate-000001", picture(2, 2, 1)).ok());
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

// The header's size is checked before any pixel is decoded: a small file that claims 16000 x
// 16000 pixels is refused at once, without gigabytes of memory.
TEST(FilePhotoStore, APictureFarBiggerThanOursIsRefusedFromItsHeader) {
    TempFolder folder;
    platform::FilePhotoStore store(folder / "plates");
    ASSERT_TRUE(store.save("plate-000001", picture(2, 2, 1)).ok());
    std::vector<std::uint8_t> png = platform::encodePng(picture(2, 2, 1));
    for (int at : {16, 20}) { // width, height: 16000 each
        png[at] = 0;
        png[at + 1] = 0;
        png[at + 2] = 0x3e;
        png[at + 3] = 0x80;
    }
    folder.write("plates/plate-000002.png", std::string(png.begin(), png.end()));
    Result<Image> huge = store.load("plate-000002");
    ASSERT_FALSE(huge);
    EXPECT_EQ(huge.error().describe(), store.pathOf("plate-000002") +
                                           ": a picture of 16000x16000 pixels is too big to be one of ours");
}

} // namespace
} // namespace lg::test
