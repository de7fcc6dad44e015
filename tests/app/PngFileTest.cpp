/*
 * Writes small pictures with writePng and reads them back with the separate decoder of readPng, so
 * that the bytes are compared after a full trip through a file. An empty string from writePng
 * means success, and any other text is the error.
 */
#include "app/PngFile.h"

#include "tests/app/PngRead.h"
#include "tests/app/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace lg::test {
namespace {

TEST(PngFile, PixelsComeBackExactlyTopRowFirst) {
    TempFolder folder;
    const int width = 3, height = 2;
    std::vector<std::uint8_t> rgba;
    // Red runs 0, 40 up to 200 and blue 250 down to 245, so all six pixels differ and a flipped
    // row or swapped channel shows. Alpha 128 would reveal colours scaled by their opacity.
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(),
                    {static_cast<std::uint8_t>(40 * i), 7, static_cast<std::uint8_t>(250 - i), 128});
    const std::string path = folder / "p.png";
    ASSERT_EQ(writePng(path, rgba, width, height), "");
    Picture back;
    ASSERT_TRUE(readPng(path, back));
    EXPECT_EQ(back.width, width);
    EXPECT_EQ(back.height, height);
    EXPECT_EQ(back.rgba, rgba);
}

TEST(PngFile, PixelsOfTheWrongCountAreRefusedAndNothingIsWritten) {
    TempFolder folder;
    const std::string path = folder / "p.png";
    // A 2x3 picture needs 2 * 3 * 4 = 24 bytes, and this one has 20.
    const std::string error = writePng(path, std::vector<std::uint8_t>(4 * 5), 2, 3);
    EXPECT_NE(error.find(path + ": the picture is 2x3 with 20 bytes"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PngFile, AFolderThatIsNotThereIsNamedAndLeavesNoPartialFile) {
    TempFolder folder;
    const std::string path = folder / "missing/p.png";
    const std::string error = writePng(path, std::vector<std::uint8_t>(4, 255), 1, 1);
    // rfind from position 0 can match only at the start, so the message must begin with the path.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(PngFile, AnEarlierPictureIsReplacedWhole) {
    TempFolder folder;
    const std::string path = folder / "p.png";
    ASSERT_EQ(writePng(path, std::vector<std::uint8_t>(4 * 4, 10), 2, 2), "");
    // The second picture is smaller, so leftovers of the first would show.
    ASSERT_EQ(writePng(path, std::vector<std::uint8_t>(4, 200), 1, 1), "");
    Picture back;
    ASSERT_TRUE(readPng(path, back));
    EXPECT_EQ(back.width, 1);
    EXPECT_EQ(back.rgba, std::vector<std::uint8_t>(4, 200));
}

} // namespace
} // namespace lg::test
