#pragma once

#include <string>

namespace lg::tools {

class Image;

// Finds art drawn past its picture's edge, where it would be cut flat (a round button whose
// shadow pokes out below its box): the SVG is drawn again with room around its box, and
// nothing drawn may show in that room. Art meant to fill its picture (backdrops, tiles) is
// marked data-bleed="true" or data-repeat="true" and is not asked.
namespace artOverflow {

// The SVG document with its root's view box, width and height widened by `margin` view-box
// pixels on every side, so the art that lies past the box is drawn too. False with `error`
// when the root has no usable size.
bool widened(const std::string& svgText, double margin, std::string& out, std::string& error);
// The drawn pixels (alpha of at least half) of a picture rendered from widened(), farther
// than `margin` pixels in from its edges, beyond the antialiasing pixel of the box's edge.
int pixelsOutside(const Image& image, int margin);

} // namespace artOverflow
} // namespace lg::tools
