/*
 * Loads a font file, bakes two ranges of characters into a single-channel atlas and answers glyph
 * and kerning lookups from the result. load() reads the bytes and hands them to bake(), which
 * fills the metrics, the atlas and the tables indexed by codepoint; a font that fails on the way
 * is destroyed and never reaches the caller. After that only the texture id changes, set from
 * outside once the pixels of atlasRgba() have been uploaded.
 */
#include "engine/render/Font.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <algorithm>
#include <fstream>
#include <iterator>
#include <stb_truetype.h>

namespace lg {

namespace {

// Glyphs are baked this many pixels from ascent to descent: sharp up to about a fifth of
// a 1440 px tall screen.
constexpr float kBakePixels = 96;
constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 1024;
constexpr int kPadding = 4; // keeps neighbours apart in the smaller mip levels

struct CodeRange {
    char32_t first;
    int count;
};
// Covers 0x20 to 0x7e and 0xa0 to 0xff; the control codes between them are left out. Keep the
// ranges in ascending order, because bake() sizes its tables from the last one.
constexpr CodeRange kRanges[] = {{0x20, 0x7f - 0x20}, {0xa0, 0x100 - 0xa0}};
constexpr char32_t kFallback = U'?';

} // namespace

// stb_truetype does not copy the file: info points into data, so data must stay unchanged for as
// long as kerning() may be called.
struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitsToSize = 0; // font units to font-size units
};

Font::Font() : face_(std::make_unique<Face>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the font file";
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<Font> font(new Font());
    font->face_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* bytes = font->face_->data.data();
    int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&font->face_->info, bytes, offset)) {
        error = path + ": not a font file stb_truetype can read";
        return nullptr;
    }
    std::string bakeError;
    if (!font->bake(bakeError)) {
        error = path + ": " + bakeError;
        return nullptr;
    }
    return font;
}

bool Font::bake(std::string& error) {
    const stbtt_fontinfo& info = face_->info;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    if (ascent - descent <= 0) {
        error = "the font has no height";
        return false;
    }
    // Descent is negative below the baseline, so the difference is the full height. With ascent
    // 1500, descent -500 and line gap 200, one font unit is 1/2000, ascent_ is 0.75 and
    // lineHeight_ is 1.1.
    face_->unitsToSize = 1.0f / static_cast<float>(ascent - descent);
    ascent_ = static_cast<float>(ascent) * face_->unitsToSize;
    lineHeight_ = static_cast<float>(ascent - descent + lineGap) * face_->unitsToSize;

    atlasWidth_ = kAtlasWidth;
    atlasHeight_ = kAtlasHeight;
    coverage_.assign(static_cast<std::size_t>(atlasWidth_) * atlasHeight_, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, coverage_.data(), atlasWidth_, atlasHeight_, 0, kPadding, nullptr)) {
        error = "cannot start baking the glyphs";
        return false;
    }
    // One past the last baked codepoint, 0xa0 + 0x60 = 0x100, so the tables have 256 entries.
    // Those between the ranges stay empty and unbaked.
    char32_t last = kRanges[std::size(kRanges) - 1].first + kRanges[std::size(kRanges) - 1].count;
    glyphs_.assign(last, Glyph{});
    baked_.assign(last, false);
    bool packed = true;
    for (const CodeRange& range : kRanges) {
        std::vector<stbtt_packedchar> chars(static_cast<std::size_t>(range.count));
        // Once a range fails to fit, the && skips packing the later ones. The loop still runs over
        // their zeroed entries, and the failure is reported after PackEnd has released the
        // packer's memory.
        packed = packed && stbtt_PackFontRange(&pack, face_->data.data(), 0, kBakePixels,
                                               static_cast<int>(range.first), range.count, chars.data());
        for (int i = 0; i < range.count; ++i) {
            char32_t code = range.first + static_cast<char32_t>(i);
            const stbtt_packedchar& c = chars[static_cast<std::size_t>(i)];
            Glyph& g = glyphs_[code];
            g.advance = c.xadvance / kBakePixels;
            g.x0 = c.xoff / kBakePixels;
            g.x1 = c.xoff2 / kBakePixels;
            // stb_truetype measures y downwards from the baseline, so the signs flip and the lower
            // edge, yoff2, becomes y0. A glyph with yoff -48 and yoff2 0 gets y0 = 0 and y1 = 0.5.
            g.y0 = -c.yoff2 / kBakePixels;
            g.y1 = -c.yoff / kBakePixels;
            g.u0 = static_cast<float>(c.x0) / static_cast<float>(atlasWidth_);
            g.u1 = static_cast<float>(c.x1) / static_cast<float>(atlasWidth_);
            g.v0 = static_cast<float>(c.y0) / static_cast<float>(atlasHeight_);
            g.v1 = static_cast<float>(c.y1) / static_cast<float>(atlasHeight_);
            // Glyph index 0 is the font's own "missing" shape; marking it unbaked makes glyph()
            // choose '?' instead.
            baked_[code] = stbtt_FindGlyphIndex(&info, static_cast<int>(code)) != 0;
        }
    }
    stbtt_PackEnd(&pack);
    if (!packed) {
        error = "the glyphs do not fit the glyph atlas";
        return false;
    }
    // glyph() falls back to this entry without a further check, so a font lacking it is refused
    // here.
    if (!hasGlyph(kFallback)) {
        error = "the font has no '?' glyph";
        return false;
    }
    return true;
}

bool Font::hasGlyph(char32_t codepoint) const {
    return codepoint < baked_.size() && baked_[codepoint];
}

const Glyph& Font::glyph(char32_t codepoint) const {
    return glyphs_[hasGlyph(codepoint) ? codepoint : kFallback];
}

float Font::kerning(char32_t left, char32_t right) const {
    // A character that will be drawn as '?' gets no kerning, rather than that of the '?' pair.
    if (!hasGlyph(left) || !hasGlyph(right)) return 0;
    int units = stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left), static_cast<int>(right));
    return static_cast<float>(units) * face_->unitsToSize;
}

std::vector<std::uint8_t> Font::atlasRgba() const {
    std::vector<std::uint8_t> rgba(coverage_.size() * 4);
    // Writing the coverage to all four channels is what premultiplied white means: coverage 128
    // becomes 128, 128, 128, 128.
    for (std::size_t i = 0; i < coverage_.size(); ++i)
        std::fill_n(rgba.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, coverage_[i]);
    return rgba;
}

} // namespace lg
