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

// Mean colour of the pixels [left, right) x [top, bottom) of the picture.
Average averageOf(const Picture& picture, int left, int right, int top, int bottom) {
    Average sum;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::uint8_t* p = picture.at(x, y);
            sum.r += p[0];
            sum.g += p[1];
            sum.b += p[2];
        }
    const double count = static_cast<double>(bottom - top) * (right - left);
    return {sum.r / count, sum.g / count, sum.b / count};
}

// Mean colour of the rows [top, bottom) of the picture.
Average averageOfRows(const Picture& picture, int top, int bottom) {
    return averageOf(picture, 0, picture.width, top, bottom);
}

// Mean colour of a strip a twentieth of the picture wide along its left and right edges.
Average averageOfSides(const Picture& picture) {
    const int strip = picture.width / 20;
    const Average left = averageOf(picture, 0, strip, 0, picture.height);
    const Average right = averageOf(picture, picture.width - strip, picture.width, 0, picture.height);
    return {(left.r + right.r) / 2, (left.g + right.g) / 2, (left.b + right.b) / 2};
}

class AppScreenshot : public ::testing::Test {
  protected:
    BinaryRun shoot(const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"--scene", "Demo", "--seed", "3", "--size", "640x360"};
        args.insert(args.end(), extra.begin(), extra.end());
        return shootWith(args);
    }
    BinaryRun shootWith(const std::vector<std::string>& args) {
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

// The privacy notice of a first launch dims the menu behind it out to the screen's edges,
// on the widest and on the squarest screen.
TEST_F(AppScreenshot, TheFirstLaunchsPrivacyNoticeDimsTheWholeMenuBehindIt) {
    folder.write("read.prefs", "lgprefs 1\n\"PrivacyPanelShownOnce\" 1\n");
    for (const char* size : {"800x360", "640x480"}) {
        SCOPED_TRACE(size);
        Average sides[2];
        for (const bool firstLaunch : {true, false}) {
            const std::string out = folder / (std::string(firstLaunch ? "first-" : "later-") + size + ".png");
            std::vector<std::string> args = {"--scene", "MainMenu", "--size",       size,
                                             "--at",    "1",        "--screenshot", out};
            if (!firstLaunch) args.insert(args.end(), {"--prefs", folder / "read.prefs"});
            const BinaryRun run = shootWith(args);
            if (run.prints(kNoGl)) GTEST_SKIP() << "no GL context on this machine: " << run.output;
            ASSERT_EQ(run.exitCode, 0) << run.output;
            Picture picture;
            ASSERT_TRUE(readPng(out, picture)) << out;
            sides[firstLaunch ? 0 : 1] = averageOfSides(picture);
        }
        const auto& [dimmed, plain] = sides;
        EXPECT_LT(dimmed.r, plain.r * 0.75) << dimmed.r << " against " << plain.r;
        EXPECT_LT(dimmed.g, plain.g * 0.75) << dimmed.g << " against " << plain.g;
        EXPECT_LT(dimmed.b, plain.b * 0.75) << dimmed.b << " against " << plain.b;
    }
}

} // namespace
} // namespace lg::test

#endif
