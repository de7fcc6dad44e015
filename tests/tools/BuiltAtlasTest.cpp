// Checks the built atlas against the art in the repo.

#include "engine/core/Language.h"
#include "engine/render/Assets.h"
#include "tools/SvgAttributes.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace lg::test {
namespace {

namespace fs = std::filesystem;

// Filled by readHeader(); the palette flag lets a test count the images that were quantised.
struct PngHeader {
    int width = 0, height = 0;
    bool palette = false; // colour type 3
};

// Reads just the front of the file: a PNG has 8 signature bytes, then the length and type of its
// first chunk, so "IHDR" stands at byte 12, the width at 16, the height at 20 and the colour type
// at 25. A missing or shorter file fails the stream, and `out` is left as it was.
bool readHeader(const fs::path& png, PngHeader& out) {
    std::ifstream in(png, std::ios::binary);
    unsigned char h[26] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (!in || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR") return false;
    // PNG numbers are big-endian: the bytes 0, 0, 16, 0 make 16 << 8 = 4096.
    out.width = (h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19];
    out.height = (h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23];
    out.palette = h[25] == 3;
    return true;
}

TEST(BuiltAtlas, HoldsEverySvgAtItsViewBoxSize) {
    Assets assets(LG_ASSET_DIR);
    ASSERT_TRUE(assets.ok()) << assets.error();
    const fs::path art = fs::path(LG_SOURCE_DIR) / "assets/art";
    int checked = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(art)) {
        if (entry.path().extension() != ".svg") continue;
        // The atlas knows a sprite by its path below the art folder, without extension and with
        // forward slashes: "station/bowl.svg" is "station/bowl".
        std::string name = fs::relative(entry.path(), art).replace_extension().generic_string();
        SCOPED_TRACE(name);
        tools::SvgAttributes svg;
        std::string error;
        double width = 0, height = 0;
        ASSERT_TRUE(svg.read(entry.path().string(), error) && svg.viewSize(width, height, error)) << error;
        const Sprite* sprite = assets.sprite(name);
        ASSERT_NE(sprite, nullptr) << "not in the atlas";
        // A view box 130 px wide must come out as 1.3 units. The tolerance is a little over one
        // atlas pixel (1/200 = 0.005 units), which leaves room for sizes rounded to whole pixels.
        EXPECT_NEAR(sprite->size.x, width / 100, 0.006) << "100 view-box px are one world unit";
        EXPECT_NEAR(sprite->size.y, height / 100, 0.006);
        if (!sprite->file.empty()) {
            EXPECT_TRUE(fs::exists(assets.imagePath(sprite->file))) << sprite->file;
        }
        ++checked;
    }
    // The loop has found a sprite for each SVG, so equal counts mean that no sprite is left over.
    EXPECT_EQ(static_cast<std::size_t>(checked), assets.spriteNames().size()) << "a sprite without art";
}

// A phone takes textures of 4096 px at most; the build never ships a bigger image, and ships
// every one premultiplied and, where the look held, as a palette.
TEST(BuiltAtlas, NoImageIsBeyondWhatAPhoneTakes) {
    int images = 0, palettes = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(LG_ASSET_DIR)) {
        if (entry.path().extension() != ".png") continue;
        PngHeader png;
        ASSERT_TRUE(readHeader(entry.path(), png)) << entry.path();
        EXPECT_LE(png.width, 4096) << entry.path();
        EXPECT_LE(png.height, 4096) << entry.path();
        ++images;
        palettes += png.palette;
    }
    EXPECT_GT(images, 0);
    EXPECT_GT(palettes, images / 2) << "pngquant keeps most images to a palette";
    std::ifstream atlas(fs::path(LG_ASSET_DIR) / "atlas.json");
    // A missing key counts as false and fails the test too.
    EXPECT_TRUE(nlohmann::json::parse(atlas).value("premultiplied", false));
}

TEST(BuiltAtlas, EveryLanguagesFontAndTheLicenceAreThere) {
    for (const Language& language : languages::all())
        EXPECT_TRUE(fs::exists(fs::path(LG_ASSET_DIR) / Assets::fontFile(language.tag))) << language.tag;
    EXPECT_TRUE(fs::exists(fs::path(LG_ASSET_DIR) / "fonts/OFL.txt"));
}

} // namespace
} // namespace lg::test
