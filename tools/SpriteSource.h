#pragma once

#include "tools/Image.h"

#include <string>

namespace lg::tools {

// One rasterised piece of art on its way into the atlas.
struct SpriteSource {
    std::string name; // "demo/star": the art file's path below assets/art, without ".svg"
    std::string file; // the PNG it was read from, for messages
    Image image;
    double pivotX = 0.5; // 0..1 from the bottom-left corner
    double pivotY = 0.5;
    bool repeat = false; // kept out of the pages as its own texture, so it can tile
    // The art folder whose pages it goes on, where not its own: a piece another scene shows
    // at once (the privacy panel over the main menu's first frame) goes on that scene's pages.
    std::string pageFolder;

    // Reads the PNG and the marks of the SVG's root element: data-pivot="X Y" (0..1 from the
    // bottom-left corner, default "0.5 0.5"), data-repeat="true" and data-page="FOLDER".
    // Errors name the file.
    static bool load(const std::string& name, const std::string& pngPath, const std::string& svgPath,
                     SpriteSource& out, std::string& error);
    // Applies the marks of an SVG root element (see load); errors say what is wrong.
    bool applyMarks(const std::string& pivot, const std::string& repeatMark, const std::string& page,
                    std::string& error);
};

} // namespace lg::tools
