/*
 * Draws sprites in a grid, each on a checkerboard with its name and size beneath. render sizes the
 * sheet from the sprite count and calls drawCell for each index; cellLeft and cellTop turn that
 * index into a position, filling rows from left to right. Both sides must use the same layout
 * values, or cells would fall outside the sheet.
 */
#include "tools/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lg::tools {

namespace {

constexpr int kCheckerSquare = 10;
const std::uint8_t kInk[3] = {40, 30, 30};
const std::uint8_t kGreyInk[3] = {110, 100, 100};

void drawChecker(Image& sheet, int left, int top, int size) {
    for (int y = top; y < top + size; ++y) {
        for (int x = left; x < left + size; ++x) {
            // Counted from the cell's own corner, so all cells show the same pattern. At 12, 3 the
            // sum is 1 + 0, which is odd and so dark.
            bool light = ((x - left) / kCheckerSquare + (y - top) / kCheckerSquare) % 2 == 0;
            std::uint8_t* p = sheet.pixel(x, y);
            p[0] = p[1] = p[2] = light ? 236 : 214;
            p[3] = 255;
        }
    }
}

std::string worldSize(const SpriteImage& sprite) {
    // A 300 x 150 sprite at 200 pixels per unit reads "300 x 150 px, 1.50 x 0.75 units". Longer
    // text is cut to the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "%d x %d px, %.2f x %.2f units", sprite.width, sprite.height,
                  sprite.width / sprite.pixelsPerUnit, sprite.height / sprite.pixelsPerUnit);
    return text;
}

} // namespace

int ContactSheet::cellLeft(std::size_t index) const {
    // The remainder is the column: with a margin of 10, cells of 100 and 4 columns, index 5 is in
    // column 1 and starts at 10 + 110 = 120.
    return layout_.margin + static_cast<int>(index % static_cast<std::size_t>(layout_.columns)) *
                                (layout_.cell + layout_.margin);
}

int ContactSheet::cellTop(std::size_t index) const {
    return layout_.margin + static_cast<int>(index / static_cast<std::size_t>(layout_.columns)) *
                                (cellHeight() + layout_.margin);
}

Image ContactSheet::render(const std::vector<SpriteImage>& sprites) const {
    // An empty list still gives a sheet with room for one blank cell.
    std::size_t count = std::max<std::size_t>(1, sprites.size());
    // A short list narrows the sheet, but rows are counted with the full column number, as in
    // cellTop: 6 sprites in 5 columns need (6 + 4) / 5 = 2 rows.
    int columns = std::min(layout_.columns, static_cast<int>(count));
    int rows = static_cast<int>((count + static_cast<std::size_t>(layout_.columns) - 1) /
                                static_cast<std::size_t>(layout_.columns));
    Image sheet(layout_.margin + columns * (layout_.cell + layout_.margin),
                layout_.margin + rows * (cellHeight() + layout_.margin));
    sheet.fill(255, 255, 255, 255);
    for (std::size_t i = 0; i < sprites.size(); ++i)
        drawCell(sheet, i, sprites[i]);
    return sheet;
}

void ContactSheet::drawCell(Image& sheet, std::size_t index, const SpriteImage& sprite) const {
    const int left = cellLeft(index), top = cellTop(index), size = layout_.cell;
    drawChecker(sheet, left, top, size);
    const Image& image = sprite.image;
    // Shrunk to fit, never enlarged, so sizes stay comparable between cells.
    double scale = std::min(
        {1.0, static_cast<double>(size) / image.width(), static_cast<double>(size) / image.height()});
    // The rounded size serves only to centre the image: 400 x 200 in a cell of 100 is shown as 100
    // x 50, 25 pixels down.
    int shownW = static_cast<int>(std::lround(image.width() * scale));
    int shownH = static_cast<int>(std::lround(image.height() * scale));
    sheet.blendScaled(image, left + (size - shownW) / 2, top + (size - shownH) / 2, scale);
    int textTop = top + size + 2;
    // Fitted before it is measured, because centring needs the width of the text that is really
    // drawn.
    std::string name = names_.fitted(sprite.name, size);
    names_.draw(sheet, left + (size - names_.width(name)) / 2, textTop, name, kInk);
    std::string details = names_.fitted(worldSize(sprite), size);
    names_.draw(sheet, left + (size - names_.width(details)) / 2, textTop + names_.lineHeight(), details,
                kGreyInk);
}

} // namespace lg::tools
