// Screenshots through the real binary: offscreen GL, no window, no display needed.

#include "tests/app/BinaryRun.h"
#include "tests/app/PngRead.h"
#include "tests/app/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#ifdef LG_BINARY

namespace lg::test {
namespace {

// The binary says this when the machine cannot make any GL context; nothing can be drawn then.
constexpr const char* kNoGl = "no GL context for the screenshot";

struct Average {
    double r = 0, g = 0, b = 0;
};

// Mean colour of the rows [top, bottom) of the picture.
Average averageOfRows(const Picture& picture, int top, int bottom) {
    Average sum;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.at(x, y);
            sum.r += p[0];
            sum.g += p[1];
            sum.b += p[2];
        }
    const double count = static_cast<double>(bottom - top) * picture.width;
    return {sum.r / count, sum.g / count, sum.b / count};
}

class AppScreenshot : public ::testing::Test {
  protected:
    BinaryRun shoot(const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"--scene", "Demo", "--seed", "3", "--size", "640x360"};
        args.insert(args.end(), extra.begin(), extra.end());
        // The GL driver keeps memory to the end of a process and unloads itself before the
        // leak check can name it; a sanitised build of the binary checks leaks in its
        // headless runs, not in these.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        const std::string options = sanitizer && *sanitizer ? std::string(sanitizer) + ":" : "";
        return runBinary(LG_BINARY, args, {"ASAN_OPTIONS=" + options + "detect_leaks=0"});
    }
    TempFolder folder;
};

TEST_F(AppScreenshot, TheDemoIsDrawnAtTheAskedSizeTheRightWayUp) {
    const std::string out = folder / "demo.png";
    const BinaryRun run = shoot({"--screenshot", out, "--at", "1.5"});
    if (run.prints(kNoGl)) GTEST_SKIP() << "no GL context on this machine: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.prints("1.500 info screenshot " + out + ": 640x360 at 1.500 s")) << run.output;

    Picture picture;
    ASSERT_TRUE(readPng(out, picture)) << out;
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 360);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
        colours.insert(picture.rgba[i] << 16 | picture.rgba[i + 1] << 8 | picture.rgba[i + 2]);
    EXPECT_GT(colours.size(), 500u) << "the picture is nearly blank";
    // The garden: blue sky on top, green grass at the bottom (rows are not upside down).
    const Average sky = averageOfRows(picture, 0, picture.height / 5);
    const Average grass = averageOfRows(picture, picture.height * 4 / 5, picture.height);
    EXPECT_GT(sky.b, sky.r + 40) << "top: " << sky.r << " " << sky.g << " " << sky.b;
    EXPECT_GT(grass.g, grass.b + 40) << "bottom: " << grass.r << " " << grass.g << " " << grass.b;
    EXPECT_FALSE(std::filesystem::exists(out + ".part"));
}

TEST_F(AppScreenshot, AnOutputThatCannotBeWrittenIsNamedAndFailsTheRun) {
    const std::string out = folder / "no/such/folder/demo.png";
    const BinaryRun run = shoot({"--screenshot", out});
    if (run.prints(kNoGl)) GTEST_SKIP() << "no GL context on this machine: " << run.output;
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(run.prints("error " + out + ": ")) << run.output;
    EXPECT_FALSE(std::filesystem::exists(out));
}

} // namespace
} // namespace lg::test

#endif
