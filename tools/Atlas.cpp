/*
 * Writes a packed atlas to a folder. save runs saveTier once per tier, or once with a default tier
 * when none is given; saveTier scales the pages and the sprites' own files and passes each to
 * writeImage, which stores it with colours premultiplied by alpha. atlas.json comes last, so a
 * failed image ends the save before an existing description is overwritten.
 */
#include "tools/Atlas.h"

#include "tools/PalettePng.h"
#include "tools/Process.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace lg::tools {

namespace fs = std::filesystem;

std::string Atlas::pageFileName(std::size_t index) {
    return "atlas" + std::to_string(index) + ".png";
}

namespace {

// Works on a copy, so the source can serve further tiers. Adding 127 rounds to the nearest value:
// 201 at alpha 128 gives (25728 + 127) / 255 = 101, where plain division would give 100.
Image premultiplied(const Image& image) {
    Image out = image;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            std::uint8_t* p = out.pixel(x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>((p[c] * unsigned{p[3]} + 127) / 255);
        }
    return out;
}

// Quantised to a palette when pngquant keeps the look (its quality floor), else as it is.
bool writeImage(const Image& image, const std::string& path, const std::string& pngquant,
                std::string& error) {
    if (!pngquant.empty()) {
        // pngquant gets ordinary, unmultiplied PNG data in a side file; the palette it produces is
        // premultiplied afterwards.
        const std::string straight = path + ".straight.png";
        if (!image.savePng(straight, error)) return false;
        std::string why;
        // With this quality range pngquant fails rather than go below 70, which leads to the
        // full-colour path below. --force lets it replace the image of an earlier build.
        const bool quantised = runProgram({pngquant, "--quality", "70-95", "--speed", "3", "--strip",
                                           "--force", "--output", path, straight},
                                          why);
        std::error_code ec;
        // Done before the outcome is looked at, so the side file goes in both cases. A failed
        // removal does not fail the save.
        fs::remove(straight, ec);
        if (quantised) return premultiplyPalette(path, error);
        std::cout << "atlas_pack: " << path << " stays in full colour (" << why << ")\n";
    }
    return premultiplied(image).savePng(path, error);
}

// Walks up from `first` and stops at the first number with no file: with two pages now and atlas0
// to atlas4 on disk, starting at 2 removes atlas2, atlas3 and atlas4.
void removePagesFrom(const fs::path& folder, std::size_t first) {
    std::error_code ec;
    for (std::size_t i = first; fs::exists(folder / Atlas::pageFileName(i)); ++i)
        fs::remove(folder / Atlas::pageFileName(i), ec);
}

} // namespace

nlohmann::json Atlas::toJson(const std::vector<AtlasTier>& tiers) const {
    nlohmann::json pageNames = nlohmann::json::array();
    for (std::size_t i = 0; i < pages.size(); ++i)
        pageNames.push_back(pageFileName(i));
    nlohmann::json sprites = nlohmann::json::object();
    for (const AtlasEntry& entry : entries) {
        nlohmann::json sprite = {{"w", entry.w}, {"h", entry.h}, {"pivot", {entry.pivotX, entry.pivotY}}};
        // A sprite has either a file or a page with a position, and readers tell the two apart by
        // which key is present.
        if (entry.page < 0) {
            sprite["file"] = entry.file;
            if (entry.repeat) sprite["repeat"] = true;
        } else {
            sprite["page"] = entry.page;
            sprite["x"] = entry.x;
            sprite["y"] = entry.y;
        }
        sprites[entry.name] = sprite;
    }
    nlohmann::json json = {{"pages", pageNames},
                           {"pixelsPerUnit", kPixelsPerUnit},
                           {"premultiplied", true},
                           {"sprites", sprites}};
    // The first push_back creates the list, so without tiers the "tiers" key is absent rather than
    // empty.
    for (const AtlasTier& tier : tiers)
        json["tiers"].push_back({{"folder", tier.folder}, {"scale", tier.scale}});
    return json;
}

bool Atlas::save(const std::string& folder, std::string& error, const SaveOptions& options) const {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The default tier has an empty folder name and scale 1, which puts the images right beside
    // atlas.json.
    if (options.tiers.empty()) {
        if (!saveTier(folder, AtlasTier{}, options, error)) return false;
    } else {
        // What an untiered build left beside atlas.json would only weigh on the download.
        removePagesFrom(folder, 0);
        fs::remove_all(fs::path(folder) / "art", ec);
        for (const AtlasTier& tier : options.tiers)
            if (!saveTier(folder, tier, options, error)) return false;
    }
    std::string jsonPath = (fs::path(folder) / "atlas.json").string();
    std::ofstream out(jsonPath, std::ios::binary | std::ios::trunc);
    out << toJson(options.tiers).dump(1) << '\n';
    // Catches a failed open as well as a failed write, since the stream keeps its error state.
    if (!out.flush()) {
        error = jsonPath + ": cannot write the atlas description";
        return false;
    }
    return true;
}

bool Atlas::saveTier(const std::string& folder, const AtlasTier& tier, const SaveOptions& options,
                     std::string& error) const {
    const fs::path root = fs::path(folder) / tier.folder;
    std::error_code ec;
    fs::create_directories(root, ec);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const Image page = tier.scale < 1 ? pages[i].scaledDown(tier.scale) : pages[i];
        if (!writeImage(page, (root / pageFileName(i)).string(), options.pngquant, error)) return false;
    }
    removePagesFrom(root, pages.size());
    for (const AtlasEntry& entry : entries) {
        if (entry.page >= 0) continue;
        // Throws if an entry without a page has no image under its file name. The scale below is
        // relative to this stored image: a sprite 8192 wide but stored at 4096 gives 0.5 * 8192 /
        // 4096 = 1 in a half-size tier, so it is saved unshrunk.
        const Image& image = files.at(entry.file);
        // An own image may already be shrunk below the packed size; it never grows.
        const double scale = std::min(1.0, tier.scale * entry.w / image.width());
        fs::path path = root / entry.file;
        // The file name can contain folders of its own, such as "art/demo".
        fs::create_directories(path.parent_path(), ec);
        if (!writeImage(scale < 1 ? image.scaledDown(scale) : image, path.string(), options.pngquant, error))
            return false;
    }
    return true;
}

} // namespace lg::tools
