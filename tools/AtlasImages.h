#pragma once

#include "tools/Image.h"

#include <string>
#include <vector>

namespace lg::tools {

// One sprite of a built asset folder, cut out of its page (or read from its own file).
struct SpriteImage {
    std::string name;
    Image image;               // an own file too big for a page is stored smaller than the sprite
    int width = 0, height = 0; // the sprite's size in atlas pixels
    double pixelsPerUnit = 200;
};

// Reads atlas.json of the asset folder and every sprite's pixels, in name order. False with
// `error` naming the file (and the sprite) when something cannot be read.
bool loadAtlasImages(const std::string& assetDir, std::vector<SpriteImage>& sprites, std::string& error);

} // namespace lg::tools
