// A whole road with a preference file keeps the plate's photo beside it, and the next launch's
// fridge hangs it; without a preference file nothing is written.

#include "tests/app/BinaryRun.h"
#include "tests/app/PngRead.h"
#include "tests/app/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

#ifdef LG_BINARY

namespace lg::test {
namespace {

BinaryRun littlegrill(const std::vector<std::string>& args) {
    return runBinary(LG_BINARY, args);
}

TEST(PlatePhotoEndToEnd, AFinishedRoadLeavesThePhotoBesideThePreferencesAndTheNextFridgeShowsIt) {
    TempFolder scratch;
    const std::string prefs = scratch / "lg.prefs";
    const BinaryRun road = littlegrill({"--headless", "--autoplay", "--dish", "3", "--prefs", prefs});
    ASSERT_EQ(road.exitCode, 0) << road.output;
    Picture photo;
    ASSERT_TRUE(readPng(scratch / "plates/plate-000001.png", photo)) << road.output;
    EXPECT_EQ(photo.width, 640);
    EXPECT_EQ(photo.height, 400);
    EXPECT_FALSE(std::filesystem::exists(scratch / "plates/plate-000001.png.part"));

    // A broken file among them is named and left off; the game carries on.
    scratch.write("plates/plate-000000.png", "not a picture");
    const BinaryRun next =
        littlegrill({"--headless", "--scene", "Fridge", "--prefs", prefs, "--quit-after", "0.2"});
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_TRUE(next.prints("photos on the fridge: 1")) << next.output;
    EXPECT_TRUE(next.prints("error the fridge leaves a photo off: " + scratch / "plates/plate-000000.png"))
        << next.output;
}

// Preferences that cannot be written (their folder is not there) once still got a plates/
// folder, and the folder above it, made for the photos.
TEST(PlatePhotoEndToEnd, WherePreferencesCannotBeWrittenNoFolderIsMadeForPhotos) {
    TempFolder scratch;
    const std::string prefs = scratch / "not-there/lg.prefs";
    const BinaryRun road = littlegrill({"--headless", "--autoplay", "--dish", "1", "--prefs", prefs});
    ASSERT_EQ(road.exitCode, 0) << road.output;
    EXPECT_TRUE(road.prints("error the plate's photo cannot be kept: " + scratch / "not-there/plates: "))
        << road.output;
    EXPECT_FALSE(std::filesystem::exists(scratch / "not-there")) << road.output;
}

TEST(PlatePhotoEndToEnd, WithPreferencesInMemoryNoPhotoIsWritten) {
    TempFolder scratch;
    const BinaryRun road =
        runBinary(LG_BINARY, {"--headless", "--autoplay", "--dish", "1"}, {"HOME=" + scratch.path()});
    ASSERT_EQ(road.exitCode, 0) << road.output;
    EXPECT_TRUE(road.prints("plate photo plate-000001 kept for the fridge")) << "kept for this run";
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.path(), error))
        ADD_FAILURE() << "written: " << entry.path();
}

} // namespace
} // namespace lg::test

#endif
