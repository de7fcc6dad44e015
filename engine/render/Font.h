#pragma once

#include "platform/Platform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lg {

// One baked glyph. Lengths are in units of the font size (ascent to descent = 1), relative
// to the pen on the baseline, y up.
struct Glyph {
    float advance = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // the quad; empty for blanks
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // its place in the glyph atlas, v0 the top edge
    bool visible() const { return x1 > x0 && y1 > y0; }
};

// A font baked into one glyph atlas at start (printable ASCII and Latin-1), so text draws
// with the sprite batcher. Characters it has no glyph for draw as '?'.
class Font {
  public:
    // Reads and bakes the font file; nullptr with `error` naming the file when it is unusable.
    static std::unique_ptr<Font> load(const std::string& path, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const Glyph& glyph(char32_t codepoint) const;
    // Extra advance between two neighbours, font-size units.
    float kerning(char32_t left, char32_t right) const;
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }

    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    // White RGBA with the glyph coverage as alpha, premultiplied.
    std::vector<std::uint8_t> atlasRgba() const;
    platform::TextureId texture() const { return texture_; }
    void setTexture(platform::TextureId id) { texture_ = id; }

  private:
    struct Face; // the parsed font file, kept for kerning
    Font();
    bool bake(std::string& error);
    bool hasGlyph(char32_t codepoint) const;

    std::unique_ptr<Face> face_;
    std::vector<Glyph> glyphs_; // by codepoint, up to the last baked one
    std::vector<bool> baked_;
    std::vector<std::uint8_t> coverage_;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    float ascent_ = 0, lineHeight_ = 0;
    platform::TextureId texture_ = 0;
};

} // namespace lg
