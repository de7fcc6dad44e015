/*
 * Checks a sheet that lays sprites out in a grid of equal cells by reading pixels back from the
 * rendered image. The fixture loads a font into a text painter before each test, and the row
 * height expected of the sheet is worked out from that painter's line height. The layout test asks
 * the sheet where a cell starts, then probes colours relative to that corner. The last test goes a
 * longer way round: it packs sprites, saves the atlas to a scratch folder and loads the images
 * back from there.
 */
#include "tools/ContactSheet.h"

#include "tests/tools/ScratchFolder.h"
#include "tools/AtlasPacker.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

const std::string kFont = std::string(LG_SOURCE_DIR) + "/assets/fonts/ComicNeue-Bold.otf";

tools::Image solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    tools::Image image(width, height);
    image.fill(r, g, b, 255);
    return image;
}

class ContactSheetTest : public testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so every test can rely on a loaded
    // font.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(names.load(kFont, 16, error)) << error;
    }
    tools::TextPainter names;
};

TEST_F(ContactSheetTest, LabelsGrowWithTheirTextAndLongOnesAreShortenedToFit) {
    EXPECT_GT(names.width("station/bowl_front"), names.width("station/bowl"));
    EXPECT_EQ(names.width(""), 0);
    EXPECT_GT(names.lineHeight(), 12);
    std::string longName = "dishes/a_very_long_sprite_name_that_cannot_fit";
    std::string fitted = names.fitted(longName, 120);
    EXPECT_LE(names.width(fitted), 120);
    EXPECT_NE(fitted.find("..."), std::string::npos);
    EXPECT_EQ(fitted.substr(0, 3), "dis") << "keeps the start";
    EXPECT_EQ(fitted.substr(fitted.size() - 3), "fit") << "and the end";
    EXPECT_EQ(names.fitted("short", 120), "short");
}

TEST_F(ContactSheetTest, ShowsEverySpriteInItsCellWithItsNameUnderIt) {
    tools::ContactSheet sheet(names, {100, 10, 2});
    // The sizes cover three cases for a 100 pixel cell: 40x20 fits as it is, 400x100 is scaled by
    // a quarter to 100x25 and so covers about rows 38 to 62, and 10x10 stays small, at about 45 to
    // 55 both ways.
    std::vector<tools::SpriteImage> sprites = {{"red", solid(40, 20, 255, 0, 0), 40, 20, 200},
                                               {"big/blue", solid(400, 100, 0, 0, 255), 400, 100, 200},
                                               {"green", solid(10, 10, 0, 255, 0), 10, 10, 200}};
    tools::Image image = sheet.render(sprites);
    EXPECT_EQ(image.width(), 10 + 2 * (100 + 10));
    const int cellHeight = 100 + 2 * names.lineHeight() + 4; // the picture, then name and size
    // Three sprites in two columns need two rows, each followed by a gap of 10, with one more gap
    // above the first.
    EXPECT_EQ(image.height(), 10 + 2 * (cellHeight + 10));
    EXPECT_EQ(sheet.cellTop(2), 10 + cellHeight + 10) << "the third cell starts the second row";
    EXPECT_EQ(sheet.cellLeft(2), sheet.cellLeft(0));

    auto at = [&](std::size_t cell, int dx, int dy) {
        return image.pixel(sheet.cellLeft(cell) + dx, sheet.cellTop(cell) + dy);
    };
    EXPECT_EQ(at(0, 50, 50)[0], 255) << "the sprite sits in the middle of its cell";
    EXPECT_EQ(at(0, 50, 50)[2], 0);
    EXPECT_EQ(at(1, 50, 50)[2], 255) << "a big sprite is shrunk into its cell";
    EXPECT_EQ(at(1, 1, 40)[2], 255) << "it fills the cell's width";
    EXPECT_NE(at(1, 1, 10)[2], 255) << "and keeps its shape";
    EXPECT_EQ(at(2, 50, 50)[1], 255) << "a small one is not enlarged";
    // Column 40 is just left of the 10 pixel square, so it would be green only if the sprite had
    // been enlarged.
    EXPECT_NE(at(2, 40, 50)[1], 255);

    int inked = 0;
    for (int y = 100; y < 100 + names.lineHeight(); ++y)
        for (int x = 0; x < 100; ++x)
            inked += at(0, x, y)[0] < 128 ? 1 : 0;
    EXPECT_GT(inked, 20) << "the name is written under the picture";
}

TEST_F(ContactSheetTest, ReadsTheSpritesBackFromASavedAtlas) {
    ScratchFolder folder;
    tools::SpriteSource a, b;
    a.name = "a";
    a.image = solid(8, 4, 10, 20, 30);
    b.name = "bg/b";
    // Wider than the 64 pixel page, so the packer has to shrink it; the 8x4 sprite above fits
    // unchanged.
    b.image = solid(100, 10, 40, 50, 60);
    tools::Atlas atlas;
    tools::AtlasPacker({64, 2}).pack({a, b}, atlas);
    std::string error;
    ASSERT_TRUE(atlas.save(folder.path(), error)) << error;

    std::vector<tools::SpriteImage> sprites;
    ASSERT_TRUE(tools::loadAtlasImages(folder.path(), sprites, error)) << error;
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].name, "a");
    EXPECT_EQ(sprites[0].image.width(), 8);
    EXPECT_EQ(sprites[0].image.pixel(7, 3)[2], 30);
    EXPECT_EQ(sprites[1].width, 100) << "the sprite's own size";
    EXPECT_EQ(sprites[1].image.width(), 64) << "its image, shrunk to a page";

    EXPECT_FALSE(tools::loadAtlasImages(folder.file("nowhere"), sprites, error));
    EXPECT_EQ(error, folder.file("nowhere/atlas.json") + ": cannot read the file");
}

} // namespace
} // namespace lg::test
