/*
 * Measures and draws single lines of text with stb_truetype, whose implementation is compiled
 * privately into this unit. load has to succeed before any other method is called, as they use
 * font_ without a check. Both width and draw step along the text with advance, so measured and
 * drawn text agree, and fitted tests its shortened texts with width.
 */
#include "tools/TextPainter.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <cmath>
#include <fstream>
#include <iterator>
#include <stb_truetype.h>

namespace lg::tools {

// The metrics are in the font's own units; multiplying by scale turns them into pixels.
struct TextPainter::Font {
    stbtt_fontinfo info{};
    float scale = 1;
    int ascent = 0, descent = 0, gap = 0;
};

// The constructor and destructor stand here because unique_ptr needs the complete Font to delete
// it.
TextPainter::TextPainter() = default;
TextPainter::~TextPainter() = default;

bool TextPainter::load(const std::string& fontPath, double pixelHeight, std::string& error) {
    std::ifstream in(fontPath, std::ios::binary);
    // The bytes must live as long as the font, since stbtt_fontinfo points into them and does not
    // copy them.
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto font = std::make_unique<Font>();
    if (data_.empty() ||
        !stbtt_InitFont(&font->info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
        error = fontPath + ": cannot read the font";
        return false;
    }
    font->scale = stbtt_ScaleForPixelHeight(&font->info, static_cast<float>(pixelHeight));
    stbtt_GetFontVMetrics(&font->info, &font->ascent, &font->descent, &font->gap);
    font_ = std::move(font);
    return true;
}

// The descent is negative below the baseline, so subtracting it adds: 800 and -200 at a scale of
// 0.02 give 20 pixels. The line gap is not included.
int TextPainter::lineHeight() const {
    return static_cast<int>(std::ceil((font_->ascent - font_->descent) * font_->scale));
}

double TextPainter::advance(const std::string& text, std::size_t i) const {
    int c = static_cast<unsigned char>(text[i]);
    int advanceWidth = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font_->info, c, &advanceWidth, &bearing);
    double x = advanceWidth * font_->scale;
    if (i + 1 < text.size())
        x += stbtt_GetCodepointKernAdvance(&font_->info, c, static_cast<unsigned char>(text[i + 1])) *
             font_->scale;
    return x;
}

// Rounds up once, after the sum; rounding each character would let the error grow with the text.
int TextPainter::width(const std::string& text) const {
    double x = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        x += advance(text, i);
    return static_cast<int>(std::ceil(x));
}

void TextPainter::draw(Image& image, int left, int top, const std::string& text,
                       const std::uint8_t rgb[3]) const {
    const int baseline = top + static_cast<int>(std::lround(font_->ascent * font_->scale));
    double x = left;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int c = static_cast<unsigned char>(text[i]);
        int w = 0, h = 0, dx = 0, dy = 0;
        unsigned char* coverage =
            stbtt_GetCodepointBitmap(&font_->info, 0, font_->scale, c, &w, &h, &dx, &dy);
        // A character without a shape, such as a space, may have no bitmap, but the pen still has
        // to move on below.
        if (coverage) {
            Image glyph(w, h);
            for (int row = 0; row < h; ++row) {
                for (int col = 0; col < w; ++col) {
                    std::uint8_t* p = glyph.pixel(col, row);
                    p[0] = rgb[0];
                    p[1] = rgb[1];
                    p[2] = rgb[2];
                    p[3] = coverage[row * w + col];
                }
            }
            // dx and dy lead from the pen on the baseline to the bitmap's top left corner. The pen
            // stays fractional and only the position drawn at is rounded.
            image.blend(glyph, static_cast<int>(std::lround(x)) + dx, baseline + dy);
            stbtt_FreeBitmap(coverage, nullptr);
        }
        x += advance(text, i);
    }
}

// Takes one byte at a time from the longer half, next to the cut, so both ends survive longest:
// "abcdef" becomes "ab...def", then "ab...ef". If nothing fits, "..." comes back even when it is
// wider than maxWidth.
std::string TextPainter::fitted(const std::string& text, int maxWidth) const {
    if (width(text) <= maxWidth) return text;
    std::string head = text.substr(0, text.size() / 2), tail = text.substr(text.size() / 2);
    while (!head.empty() || !tail.empty()) {
        if (head.size() >= tail.size())
            head.pop_back();
        else
            tail.erase(0, 1);
        std::string shortened = head + "..." + tail;
        if (width(shortened) <= maxWidth) return shortened;
    }
    return "...";
}

} // namespace lg::tools
