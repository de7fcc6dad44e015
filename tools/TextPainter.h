#pragma once

#include "tools/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace lg::tools {

// Writes short lines of text onto images with a TrueType/OpenType font (the review sheets'
// labels). Bytes are taken as Latin-1 characters, which covers sprite names.
class TextPainter {
  public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // False with `error` naming the file when it cannot be read or is not a font.
    bool load(const std::string& fontPath, double pixelHeight, std::string& error);

    int width(const std::string& text) const;
    int lineHeight() const;
    // Draws the line with its top at `top`, blending `rgb` with the glyphs' coverage.
    void draw(Image& image, int left, int top, const std::string& text, const std::uint8_t rgb[3]) const;
    // The text, shortened in the middle with "..." until it fits `maxWidth`.
    std::string fitted(const std::string& text, int maxWidth) const;

  private:
    struct Font;
    // How far the pen moves past character `i` of `text`, kerning included.
    double advance(const std::string& text, std::size_t i) const;

    std::vector<unsigned char> data_;
    std::unique_ptr<Font> font_;
};

} // namespace lg::tools
