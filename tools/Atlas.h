#pragma once

#include "tools/Image.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lg::tools {

// Where one sprite ended up: a rectangle of a page, or a file of its own (repeating sprites
// and sprites too big for a page).
struct AtlasEntry {
    std::string name;
    int page = -1;    // -1 for a sprite with its own file
    int x = 0, y = 0; // top-left corner in page pixels, y from the top
    int w = 0, h = 0; // full size at 200 px per unit, even when its own file is shrunk
    double pivotX = 0.5, pivotY = 0.5;
    std::string file;    // own file, relative to the asset folder ("art/demo/garden.png")
    bool repeat = false; // tiles
};

// A size the art is saved at, in a folder of its own: scale 1 is the packed size.
struct AtlasTier {
    std::string folder;
    double scale = 1;
};

// The packed art: page images, the entries, and the sprites' own files. This is
// what the engine's Assets class reads back from atlas.json.
struct Atlas {
    struct SaveOptions {
        // None: one set of images beside atlas.json at the packed size.
        std::vector<AtlasTier> tiers;
        // When set, images are palette-quantised with this pngquant where the look holds.
        std::string pngquant;
    };

    static constexpr int kPixelsPerUnit = 200; // art is rasterised at 2x: 100 SVG px per unit

    std::vector<Image> pages;
    std::vector<AtlasEntry> entries;
    std::map<std::string, Image> files; // by path relative to the asset folder

    static std::string pageFileName(std::size_t index);
    // Writes atlas0.png... and the own files (premultiplied by alpha) for each tier, and
    // atlas.json, into `folder`, and removes pages left over from an earlier, larger atlas.
    // Errors name the file.
    bool save(const std::string& folder, std::string& error, const SaveOptions& options = {}) const;

  private:
    nlohmann::json toJson(const std::vector<AtlasTier>& tiers) const;
    bool saveTier(const std::string& folder, const AtlasTier& tier, const SaveOptions& options,
                  std::string& error) const;
};

} // namespace lg::tools
