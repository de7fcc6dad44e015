#pragma once

#include "tools/AtlasImages.h"
#include "tools/Image.h"
#include "tools/TextPainter.h"

#include <vector>

namespace lg::tools {

// A review sheet of every sprite: a grid of cells, each the sprite shrunk to fit over a
// checkerboard (so transparency shows), with its name and world size under it.
class ContactSheet {
  public:
    struct Layout {
        int cell = 220;  // the square picture area of a cell, in pixels
        int margin = 16; // around and between cells
        int columns = 8;
    };

    ContactSheet(const TextPainter& names, Layout layout) : names_(names), layout_(layout) {}

    Image render(const std::vector<SpriteImage>& sprites) const;
    // Where the picture area of cell `index` begins.
    int cellLeft(std::size_t index) const;
    int cellTop(std::size_t index) const;

  private:
    int cellHeight() const { return layout_.cell + 2 * names_.lineHeight() + 4; }
    void drawCell(Image& sheet, std::size_t index, const SpriteImage& sprite) const;

    const TextPainter& names_;
    Layout layout_;
};

} // namespace lg::tools
