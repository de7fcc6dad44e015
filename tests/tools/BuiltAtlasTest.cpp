// Checks the built atlas against the art in the repo.

#include "engine/render/Assets.h"
#include "tools/SvgAttributes.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace lg::test {
namespace {

namespace fs = std::filesystem;

TEST(BuiltAtlas, HoldsEverySvgAtItsViewBoxSize) {
    Assets assets(LG_ASSET_DIR);
    ASSERT_TRUE(assets.ok()) << assets.error();
    const fs::path art = fs::path(LG_SOURCE_DIR) / "assets/art";
    int checked = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(art)) {
        if (entry.path().extension() != ".svg") continue;
        std::string name = fs::relative(entry.path(), art).replace_extension().generic_string();
        SCOPED_TRACE(name);
        tools::SvgAttributes svg;
        std::string error;
        double width = 0, height = 0;
        ASSERT_TRUE(svg.read(entry.path().string(), error) && svg.viewSize(width, height, error)) << error;
        const Sprite* sprite = assets.sprite(name);
        ASSERT_NE(sprite, nullptr) << "not in the atlas";
        EXPECT_NEAR(sprite->size.x, width / 100, 0.006) << "100 view-box px are one world unit";
        EXPECT_NEAR(sprite->size.y, height / 100, 0.006);
        if (!sprite->file.empty()) {
            EXPECT_TRUE(fs::exists(assets.path(sprite->file))) << sprite->file;
        }
        ++checked;
    }
    EXPECT_EQ(static_cast<std::size_t>(checked), assets.spriteNames().size()) << "a sprite without art";
}

TEST(BuiltAtlas, TheFontAndItsLicenceAreThere) {
    EXPECT_TRUE(fs::exists(fs::path(LG_ASSET_DIR) / Assets::kFontFile));
    EXPECT_TRUE(fs::exists(fs::path(LG_ASSET_DIR) / "fonts/OFL.txt"));
}

} // namespace
} // namespace lg::test
