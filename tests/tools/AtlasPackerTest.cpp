/*
 * Packs small generated sprites with AtlasPacker and checks the resulting Atlas: where the entries
 * lie, which pixels the pages and separate files hold, and what the engine's Assets reads back
 * after a save. A sprite goes on a shared page unless it repeats or is too large for one; then it
 * gets an image of its own and page -1. Entries come out sorted by name, so the tests index them
 * in that order and not in the order given. Generated pixels carry their sprite's tag and their
 * own coordinates, which makes a misplaced copy show.
 */
#include "tools/AtlasPacker.h"

#include "engine/render/Assets.h"
#include "tests/tools/ScratchFolder.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <map>

namespace lg::test {
namespace {

using tools::Atlas;
using tools::AtlasEntry;
using tools::AtlasPacker;
using tools::Image;
using tools::SpriteSource;

// An opaque picture whose every pixel tells which sprite and where it is from.
Image tagged(int width, int height, std::uint8_t tag) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = tag;
            // The cast keeps the low eight bits, so coordinates repeat after 256 pixels. The
            // sprites whose pixels are compared with these values are at most 43 wide and 30 high.
            p[1] = static_cast<std::uint8_t>(x);
            p[2] = static_cast<std::uint8_t>(y);
            p[3] = 255;
        }
    }
    return image;
}

// The picture is made in memory and no file of that name is written. The default tag serves tests
// that look only at places and sizes.
SpriteSource sprite(const std::string& name, int width, int height, std::uint8_t tag = 1) {
    SpriteSource source;
    source.name = name;
    source.file = name + ".png";
    source.image = tagged(width, height, tag);
    return source;
}

// Sizes from tiny to nearly a page, in a fixed jumble.
std::vector<SpriteSource> jumble(int count) {
    std::vector<SpriteSource> sprites;
    for (int i = 0; i < count; ++i) {
        // Widths run from 3 to 43 and heights from 2 to 30. As 41 and 29 are primes that do not
        // divide the factors, each range is used up before it repeats; sprite 1, for example, is
        // 40 by 26.
        int w = 3 + (i * 37) % 41, h = 2 + (i * 53) % 29;
        // Starting at 100 gives each number three digits, so the order of the names matches the
        // order of i for up to 900 sprites.
        sprites.push_back(sprite("s" + std::to_string(100 + i), w, h, static_cast<std::uint8_t>(i + 1)));
    }
    return sprites;
}

struct Box {
    int left, top, right, bottom; // right and bottom exclusive
    // Strict comparisons let boxes touch: one that ends at 10 does not overlap one that starts at
    // 10.
    bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// Both boxes of a pair are grown before they are compared, so the sprites themselves must lie at
// least twice the padding apart, 4 pixels for a padding of 2.
Box withPadding(const AtlasEntry& e, int padding) {
    return {e.x - padding, e.y - padding, e.x + e.w + padding, e.y + e.h + padding};
}

TEST(AtlasPacker, PlacesEverySpriteOnceWithoutOverlapsAndInsideItsPage) {
    const int padding = 2;
    AtlasPacker packer({64, padding});
    std::vector<SpriteSource> sprites = jumble(60);
    Atlas atlas;
    packer.pack(sprites, atlas);

    ASSERT_EQ(atlas.entries.size(), sprites.size());
    EXPECT_GT(atlas.pages.size(), 1u) << "60 sprites cannot share one 64 px page";
    EXPECT_TRUE(std::is_sorted(atlas.entries.begin(), atlas.entries.end(),
                               [](const AtlasEntry& a, const AtlasEntry& b) { return a.name < b.name; }));
    for (std::size_t i = 0; i < atlas.entries.size(); ++i) {
        const AtlasEntry& a = atlas.entries[i];
        // Comparing by index works because jumble already gives its sprites in name order.
        EXPECT_EQ(a.name, sprites[i].name);
        EXPECT_EQ(a.w, sprites[i].image.width());
        EXPECT_EQ(a.h, sprites[i].image.height());
        ASSERT_GE(a.page, 0) << a.name;
        ASSERT_LT(static_cast<std::size_t>(a.page), atlas.pages.size());
        const Image& page = atlas.pages[static_cast<std::size_t>(a.page)];
        // The padding counts towards the page size too: the grown box, not just the sprite, has to
        // fit within 64.
        Box padded = withPadding(a, padding);
        EXPECT_GE(padded.left, 0) << a.name;
        EXPECT_GE(padded.top, 0) << a.name;
        EXPECT_LE(padded.right, 64) << a.name;
        EXPECT_LE(padded.bottom, 64) << a.name;
        EXPECT_LE(a.x + a.w, page.width()) << a.name << ": the cut page still holds the sprite";
        EXPECT_LE(a.y + a.h, page.height()) << a.name;
        for (std::size_t j = i + 1; j < atlas.entries.size(); ++j) {
            const AtlasEntry& b = atlas.entries[j];
            if (a.page == b.page) {
                EXPECT_FALSE(padded.overlaps(withPadding(b, padding))) << a.name << " and " << b.name;
            }
        }
    }
}

TEST(AtlasPacker, CopiesEachSpritesPixelsToItsPlace) {
    Atlas atlas;
    AtlasPacker({128, 2}).pack(jumble(12), atlas);
    for (const AtlasEntry& e : atlas.entries) {
        const Image& page = atlas.pages[static_cast<std::size_t>(e.page)];
        // Undoes jumble's numbering: "s103" was made with i = 3 and tag 4, and 103 - 100 + 1 = 4.
        std::uint8_t tag = static_cast<std::uint8_t>(std::stoi(e.name.substr(1)) - 100 + 1);
        for (int y = 0; y < e.h; ++y) {
            for (int x = 0; x < e.w; ++x) {
                const std::uint8_t* p = page.pixel(e.x + x, e.y + y);
                ASSERT_EQ(p[0], tag) << e.name;
                // The page pixel must hold the coordinates it had inside the sprite, so a shifted
                // or turned copy fails here even with the right tag.
                ASSERT_EQ(p[1], x) << e.name;
                ASSERT_EQ(p[2], y) << e.name;
            }
        }
    }
}

TEST(AtlasPacker, PaddingRepeatsTheEdgeOnceAndStaysClearBeyond) {
    Atlas atlas;
    // A padding of 3 leaves room for both rules: one pixel that repeats the edge, then two that
    // stay clear.
    AtlasPacker({64, 3}).pack({sprite("a", 10, 6, 7), sprite("b", 9, 9, 8)}, atlas);
    for (const AtlasEntry& e : atlas.entries) {
        const Image& page = atlas.pages[static_cast<std::size_t>(e.page)];
        // Compares all four channels of a padding pixel (px, py) with those of a sprite pixel (sx,
        // sy).
        auto same = [&](int px, int py, int sx, int sy) {
            return std::memcmp(page.pixel(px, py), page.pixel(sx, sy), 4) == 0;
        };
        for (int y = 0; y < e.h; ++y) {
            EXPECT_TRUE(same(e.x - 1, e.y + y, e.x, e.y + y)) << e.name << " left edge row " << y;
            EXPECT_TRUE(same(e.x + e.w, e.y + y, e.x + e.w - 1, e.y + y))
                << e.name << " right edge row " << y;
        }
        for (int x = 0; x < e.w; ++x) {
            EXPECT_TRUE(same(e.x + x, e.y - 1, e.x + x, e.y)) << e.name << " top edge";
            EXPECT_TRUE(same(e.x + x, e.y + e.h, e.x + x, e.y + e.h - 1)) << e.name << " bottom edge";
        }
        EXPECT_TRUE(same(e.x - 1, e.y - 1, e.x, e.y)) << e.name << " corner";
        // The outer padding pixels hold nothing: no neighbour can bleed in.
        for (int y = e.y - 3; y < e.y + e.h + 3; ++y) {
            // The columns at -1 and at w are left out because they hold the repeated edge; these
            // four are the two outer ones on each side.
            for (int x : {e.x - 3, e.x - 2, e.x + e.w + 1, e.x + e.w + 2}) {
                // Pages are cut down to what they use, so a position counted from the sprite is
                // checked against the page before it is read.
                if (x < 0 || y < 0 || x >= page.width() || y >= page.height()) continue;
                // Alpha alone is enough, since the generated sprites are opaque and a stray pixel
                // would have 255 here.
                EXPECT_EQ(page.pixel(x, y)[3], 0) << e.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(AtlasPacker, CutsPagesDownToWhatTheyUseInStepsOfFour) {
    Atlas atlas;
    // The padded sprite needs 14 by 9 pixels, which become 16 by 12, far below the 256 allowed.
    AtlasPacker({256, 2}).pack({sprite("only", 10, 5)}, atlas);
    ASSERT_EQ(atlas.pages.size(), 1u);
    EXPECT_EQ(atlas.pages[0].width(), 16) << "10 + 2 * 2 padding, rounded up to 4";
    EXPECT_EQ(atlas.pages[0].height(), 12) << "5 + 2 * 2 padding, rounded up to 4";
}

TEST(AtlasPacker, TilingAndOversizedSpritesGetTheirOwnImage) {
    SpriteSource tiling = sprite("bg/sky", 40, 20);
    tiling.repeat = true;
    SpriteSource huge = sprite("bg/kitchen", 200, 50);
    huge.pivotY = 0;
    Atlas atlas;
    AtlasPacker({64, 2}).pack({tiling, huge, sprite("small", 8, 8)}, atlas);

    ASSERT_EQ(atlas.entries.size(), 3u);
    // By name, "bg/kitchen" comes before "bg/sky" and "small", although the tiling sprite was
    // given first.
    const AtlasEntry& kitchen = atlas.entries[0];
    EXPECT_EQ(kitchen.name, "bg/kitchen");
    EXPECT_EQ(kitchen.page, -1);
    EXPECT_FALSE(kitchen.repeat);
    EXPECT_EQ(kitchen.w, 200) << "the entry keeps the full size, so the world size stays";
    EXPECT_EQ(kitchen.h, 50);
    EXPECT_DOUBLE_EQ(kitchen.pivotY, 0);
    // An image of its own is found in files under "art/", the sprite's name and ".png".
    const Image& kitchenFile = atlas.files.at("art/bg/kitchen.png");
    EXPECT_EQ(kitchenFile.width(), 64) << "shrunk to the page size";
    // The shrinking keeps the proportions: 200 to 64 is a factor of 0.32, and 50 * 0.32 = 16.
    EXPECT_EQ(kitchenFile.height(), 16);

    const AtlasEntry& sky = atlas.entries[1];
    EXPECT_EQ(sky.page, -1);
    EXPECT_TRUE(sky.repeat);
    EXPECT_EQ(atlas.files.at("art/bg/sky.png").width(), 40) << "a tiling image that fits stays as it is";
    EXPECT_EQ(atlas.entries[2].page, 0);
    EXPECT_EQ(atlas.pages.size(), 1u);
}

// Each folder on pages of its own, the dishes with the station, a marked sprite with the
// folder it names.
TEST(AtlasPacker, PagesGoByFolderOrByTheSpritesMark) {
    SpriteSource panel = sprite("ui/panel", 8, 8);
    panel.pageFolder = "menu";
    Atlas atlas;
    AtlasPacker({64, 2}).pack({sprite("menu/title", 8, 8), panel, sprite("ui/pill", 8, 8),
                               sprite("station/bowl", 8, 8), sprite("dishes/toast", 8, 8)},
                              atlas);
    // Looking pages up by name keeps the checks free of the entry order. A name missing from the
    // atlas would read as page 0 here.
    std::map<std::string, int> pageOf;
    for (const AtlasEntry& entry : atlas.entries)
        pageOf[entry.name] = entry.page;
    // Five sprites of 8 by 8 would easily fit one 64 pixel page, so three pages can only come from
    // the grouping: title with panel, pill alone, bowl with toast.
    EXPECT_EQ(atlas.pages.size(), 3u);
    EXPECT_EQ(pageOf["ui/panel"], pageOf["menu/title"]);
    EXPECT_NE(pageOf["ui/pill"], pageOf["menu/title"]);
    EXPECT_EQ(pageOf["dishes/toast"], pageOf["station/bowl"]);
    EXPECT_NE(pageOf["station/bowl"], pageOf["ui/pill"]);
}

// What the packer writes is what the engine reads back: sizes, texture rectangles, pivots.
TEST(AtlasPacker, TheSavedAtlasLoadsInTheEngine) {
    ScratchFolder folder;
    SpriteSource star = sprite("demo/star", 240, 120);
    star.pivotX = 0.25;
    star.pivotY = 0.1;
    // At 300 pixels it is wider than the 256 page and gets its own image, while the star's 240
    // plus 4 of padding still fits.
    SpriteSource wide = sprite("station/backdrop", 300, 100);
    Atlas atlas;
    AtlasPacker({256, 2}).pack({star, wide}, atlas);
    std::string error;
    ASSERT_TRUE(atlas.save(folder.path(), error)) << error;

    Assets assets(folder.path());
    ASSERT_TRUE(assets.ok()) << assets.error();
    const Sprite* loaded = assets.sprite("demo/star");
    ASSERT_NE(loaded, nullptr);
    EXPECT_FLOAT_EQ(loaded->size.x, 1.2f) << "240 px at 200 px per unit";
    EXPECT_FLOAT_EQ(loaded->size.y, 0.6f);
    EXPECT_EQ(loaded->pivot, (Vec2{0.25f, 0.1f}));
    // "demo/star" sorts first, and as the only sprite on a page it lies on page 0.
    const AtlasEntry& entry = atlas.entries[0];
    const Image& page = atlas.pages[0];
    // Texture coordinates are fractions of the page as it was cut, not of the 256 limit.
    EXPECT_FLOAT_EQ(loaded->u0, static_cast<float>(entry.x) / static_cast<float>(page.width()));
    EXPECT_FLOAT_EQ(loaded->v1, static_cast<float>(entry.y + entry.h) / static_cast<float>(page.height()));

    const Sprite* backdrop = assets.sprite("station/backdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->file, "art/station/backdrop.png");
    EXPECT_FALSE(backdrop->repeat);
    // 300 / 200 = 1.5, taken from the size before the shrinking.
    EXPECT_FLOAT_EQ(backdrop->size.x, 1.5f) << "its own, shrunk image keeps the world size";
}

TEST(AtlasPacker, SavingFewerPagesRemovesTheOldOnes) {
    ScratchFolder folder;
    std::string error;
    Atlas many;
    AtlasPacker({64, 2}).pack(jumble(60), many);
    ASSERT_TRUE(many.save(folder.path(), error)) << error;
    // There must be a second page first, or its absence later would show nothing.
    ASSERT_TRUE(std::filesystem::exists(folder.file(Atlas::pageFileName(1))));
    Atlas one;
    AtlasPacker({64, 2}).pack({sprite("a", 4, 4)}, one);
    // Saves into the same folder on purpose, over the files of the larger atlas.
    ASSERT_TRUE(one.save(folder.path(), error)) << error;
    EXPECT_TRUE(std::filesystem::exists(folder.file("atlas0.png")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("atlas1.png")));
    // Loading again checks that what was saved no longer needs the removed pages or names the old
    // sprites.
    Assets assets(folder.path());
    EXPECT_TRUE(assets.ok()) << assets.error();
    EXPECT_EQ(assets.spriteNames(), std::vector<std::string>{"a"});
}

} // namespace
} // namespace lg::test
