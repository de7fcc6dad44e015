/*
 * Lays sprites out on atlas pages. pack() sorts them by name and parts them: repeating or
 * oversized ones get a file of their own, the rest are grouped by the pages they belong to. Each
 * group then fills page after page, packPage() returning what found no room, until nothing waits.
 * Groups never share a page, and the finished entries are in name order.
 */
#include "tools/AtlasPacker.h"

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <algorithm>
#include <map>
#include <stb_rect_pack.h>
#include <utility>

namespace lg::tools {

namespace {

// Pages are cut to a multiple of this, which keeps them friendly to texture hardware.
constexpr int kPageGranularity = 4;

// For values from 0 up: roundUp(130, 4) is 133 / 4 * 4 = 132.
int roundUp(int value, int step) {
    return (value + step - 1) / step * step;
}

// The pages a sprite goes on: its art folder's ("station" of "station/bowl"), except that the
// dishes share the station's, where they lie between its pieces (on the board, in the bowl,
// on the grill) and would otherwise switch pages at every layer, and that a sprite marked for
// another folder's pages (data-page) goes there.
std::string pageGroupOf(const SpriteSource& sprite) {
    // The mark is tested first, so it also overrides the rule for dishes. A name without a slash
    // is its own group, since substr() then takes all of it.
    if (!sprite.pageFolder.empty()) return sprite.pageFolder;
    std::string folder = sprite.name.substr(0, sprite.name.find('/'));
    return folder == "dishes" ? "station" : folder;
}

} // namespace

// The padding counts on both sides: with pages of 2048 and a padding of 4, a sprite may be 2040 px
// wide. packGroup() relies on this test to come to an end.
bool AtlasPacker::fitsOnPage(const SpriteSource& sprite) const {
    int need = 2 * options_.padding;
    return sprite.image.width() + need <= options_.pageSize &&
           sprite.image.height() + need <= options_.pageSize;
}

void AtlasPacker::addOwnFile(SpriteSource& sprite, Atlas& atlas) const {
    // The entry is filled before the image may be moved away below, and keeps the full size even
    // if the stored file is smaller.
    AtlasEntry entry{sprite.name,
                     -1,
                     0,
                     0,
                     sprite.image.width(),
                     sprite.image.height(),
                     sprite.pivotX,
                     sprite.pivotY,
                     "art/" + sprite.name + ".png",
                     sprite.repeat};
    // A sprite of 4096 x 1024 with pages of 2048 gives min(1, 0.5, 2) = 0.5; the 1 keeps small
    // repeating sprites from being enlarged.
    double scale = std::min({1.0, static_cast<double>(options_.pageSize) / sprite.image.width(),
                             static_cast<double>(options_.pageSize) / sprite.image.height()});
    atlas.files[entry.file] = scale < 1 ? sprite.image.scaledDown(scale) : std::move(sprite.image);
    atlas.entries.push_back(std::move(entry));
}

void AtlasPacker::pack(std::vector<SpriteSource> sprites, Atlas& atlas) const {
    atlas = Atlas{};
    // Sorting comes before the groups are built, because they hold pointers into this vector;
    // moving its elements later would make them point at other sprites.
    std::sort(sprites.begin(), sprites.end(),
              [](const SpriteSource& a, const SpriteSource& b) { return a.name < b.name; });
    std::map<std::string, std::vector<SpriteSource*>> groups;
    for (SpriteSource& sprite : sprites) {
        if (sprite.repeat || !fitsOnPage(sprite))
            addOwnFile(sprite, atlas);
        else
            groups[pageGroupOf(sprite)].push_back(&sprite);
    }
    for (auto& [group, waiting] : groups)
        packGroup(std::move(waiting), atlas);
    // Pages add their entries in packing order and own files come before them all, so the names
    // need sorting again.
    std::sort(atlas.entries.begin(), atlas.entries.end(),
              [](const AtlasEntry& a, const AtlasEntry& b) { return a.name < b.name; });
}

// Each sprite here fits on an empty page, so every round places at least one and the list shrinks
// to nothing.
void AtlasPacker::packGroup(std::vector<SpriteSource*> waiting, Atlas& atlas) const {
    while (!waiting.empty())
        waiting = packPage(waiting, atlas);
}

std::vector<SpriteSource*> AtlasPacker::packPage(const std::vector<SpriteSource*>& waiting,
                                                 Atlas& atlas) const {
    const int size = options_.pageSize, pad = options_.padding;
    std::vector<stbrp_rect> rects(waiting.size());
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        // The id leads from a packed rectangle back to its sprite.
        rects[i].id = static_cast<int>(i);
        rects[i].w = waiting[i]->image.width() + 2 * pad;
        rects[i].h = waiting[i]->image.height() + 2 * pad;
    }
    // One node per pixel of page width lets stb_rect_pack place rectangles without rounding their
    // widths up.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(size));
    stbrp_context context;
    stbrp_init_target(&context, size, size, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&context, STBRP_HEURISTIC_Skyline_BF_sortHeight);
    stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));

    // The index the page will have once it is pushed at the end; nothing else may add a page in
    // between.
    const int pageIndex = static_cast<int>(atlas.pages.size());
    Image page(size, size);
    int usedW = 0, usedH = 0;
    std::vector<SpriteSource*> left;
    for (const stbrp_rect& rect : rects) {
        SpriteSource& sprite = *waiting[static_cast<std::size_t>(rect.id)];
        if (!rect.was_packed) {
            left.push_back(&sprite);
            continue;
        }
        // The rectangle includes the padding, while the entry records the sprite's own corner
        // inside it.
        int x = rect.x + pad, y = rect.y + pad, w = sprite.image.width(), h = sprite.image.height();
        page.copyFrom(sprite.image, x, y);
        page.extrude(x, y, w, h, std::max(1, pad / 2));
        usedW = std::max(usedW, rect.x + rect.w);
        usedH = std::max(usedH, rect.y + rect.h);
        atlas.entries.push_back(
            {sprite.name, pageIndex, x, y, w, h, sprite.pivotX, sprite.pivotY, "", false});
    }
    // Used 1001 x 514, a page is cut to 1004 x 516. The cap matters when the page size is no
    // multiple of the step.
    atlas.pages.push_back(page.croppedTo(std::min(size, roundUp(usedW, kPageGranularity)),
                                         std::min(size, roundUp(usedH, kPageGranularity))));
    return left;
}

} // namespace lg::tools
