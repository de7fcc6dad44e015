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

// The packed art: page images, the entries, and the sprites' own files. This is
// what the engine's Assets class reads back from atlas.json.
struct Atlas {
    static constexpr int kPixelsPerUnit = 200; // art is rasterised at 2x: 100 SVG px per unit

    std::vector<Image> pages;
    std::vector<AtlasEntry> entries;
    std::map<std::string, Image> files; // by path relative to the asset folder

    static std::string pageFileName(std::size_t index);
    nlohmann::json toJson() const;
    // Writes atlas0.png..., the own files and atlas.json into `folder`, and removes pages
    // left over from an earlier, larger atlas. Errors name the file.
    bool save(const std::string& folder, std::string& error) const;
};

} // namespace lg::tools
