/*
 * Turns a built asset folder back into one image per sprite. readSprites loads all pages first,
 * since sprites refer to them by index, then cuts each sprite from its page or loads its own file.
 * Problems travel as JsonError up to loadAtlasImages, which turns them into a message and an empty
 * list.
 */
#include "tools/AtlasImages.h"

#include "tools/JsonReader.h"

#include <filesystem>

namespace lg::tools {

namespace {

std::string inFolder(const std::string& folder, const std::string& relative) {
    return (std::filesystem::path(folder) / relative).string();
}

Image cutOut(const JsonObject& sprite, const std::vector<Image>& pages) {
    // With no pages the upper limit is -1, so no index is in range.
    int page = sprite.requiredInteger("page", 0, static_cast<int>(pages.size()) - 1);
    const Image& image = pages[static_cast<std::size_t>(page)];
    // The position is read before the size because it sets the size's limit: at x = 500 on a page
    // 512 wide, w may be at most 12, which keeps the rectangle on the page.
    int x = sprite.requiredInteger("x", 0, image.width() - 1),
        y = sprite.requiredInteger("y", 0, image.height() - 1);
    int w = sprite.requiredInteger("w", 1, image.width() - x),
        h = sprite.requiredInteger("h", 1, image.height() - y);
    return image.region(x, y, w, h);
}

void readSprites(const std::string& assetDir, std::vector<SpriteImage>& sprites) {
    const std::string file = inFolder(assetDir, "atlas.json");
    nlohmann::json root = readJsonFile(file);
    JsonObject atlas(root, file, "");
    double pixelsPerUnit = atlas.number("pixelsPerUnit", 200, 1, 10000);
    std::vector<Image> pages;
    const nlohmann::json& pageNames = atlas.member("pages");
    if (!pageNames.is_array()) atlas.fail(atlas.placeOf("pages"), "expected a list of page files");
    for (std::size_t i = 0; i < pageNames.size(); ++i) {
        std::string error;
        Image page;
        // The type is tested first so that get is not called on something else. In that case
        // `error` is still empty, which selects the message below.
        if (!pageNames[i].is_string() ||
            !Image::load(inFolder(assetDir, pageNames[i].get<std::string>()), page, error))
            atlas.fail("/pages/" + std::to_string(i), error.empty() ? "expected a file name" : error);
        pages.push_back(std::move(page));
    }
    JsonObject list = atlas.object("sprites");
    // The JSON object iterates in key order, which gives the list its name order.
    for (const auto& item : list.json().items()) {
        JsonObject sprite(item.value(), file, list.placeOf(item.key()));
        // The size comes from the description even for a sprite with its own file, whose image may
        // be smaller. The image is filled in below.
        SpriteImage out{item.key(),
                        {},
                        sprite.requiredInteger("w", 1, 1 << 16),
                        sprite.requiredInteger("h", 1, 1 << 16),
                        pixelsPerUnit};
        std::string error;
        if (sprite.has("file")) {
            if (!Image::load(inFolder(assetDir, sprite.requiredString("file")), out.image, error))
                sprite.fail(sprite.placeOf("file"), error);
        } else {
            // Reads w and h again, this time against the page's limits.
            out.image = cutOut(sprite, pages);
        }
        sprites.push_back(std::move(out));
    }
}

} // namespace

bool loadAtlasImages(const std::string& assetDir, std::vector<SpriteImage>& sprites, std::string& error) {
    sprites.clear();
    try {
        readSprites(assetDir, sprites);
    } catch (const JsonError& problem) {
        error = problem.what();
        // Drops the sprites read before the problem, so no partial list gets out.
        sprites.clear();
        return false;
    }
    return true;
}

} // namespace lg::tools
