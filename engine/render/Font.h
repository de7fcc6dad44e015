#pragma once

#include "engine/core/Result.h"
#include "platform/Platform.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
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

// The game's font, baked at build time (tools/font_bake, engine/render/FontFile.h) into one
// signed-distance glyph atlas holding exactly the characters the string tables use, so text
// draws sharp at any size with the sprite batcher and no font parser runs in the game.
// Characters it has no glyph for draw as '?'.
class Font {
  public:
    // Reads a baked font file; every field is checked, and anything out of place is an
    // error naming the file and the byte offset.
    static Result<std::unique_ptr<Font>> load(const std::string& path);
    static Result<std::unique_ptr<Font>> parse(std::span<const std::uint8_t> bytes, const std::string& file);

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool hasGlyph(char32_t codepoint) const;
    const Glyph& glyph(char32_t codepoint) const;
    // Extra advance between two neighbours, font-size units.
    float kerning(char32_t left, char32_t right) const;
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }
    // Font-size units from a glyph's edge to the far end of the distance range.
    float distanceSpread() const { return distanceSpread_; }

    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    // The distance atlas as RGBA (every channel the distance), for a distance-field texture.
    std::vector<std::uint8_t> atlasRgba() const;
    platform::TextureId texture() const { return texture_; }
    void setTexture(platform::TextureId id) { texture_ = id; }

  private:
    class Reader;
    Font() = default;
    const Glyph* find(char32_t codepoint) const;

    std::vector<std::pair<char32_t, Glyph>> glyphs_; // by rising codepoint
    struct Kerning {
        char32_t left, right;
        float amount;
    };
    std::vector<Kerning> kerning_; // by rising (left, right)
    std::vector<std::uint8_t> distance_;
    const Glyph* fallback_ = nullptr;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    float ascent_ = 0, lineHeight_ = 0, distanceSpread_ = 0;
    platform::TextureId texture_ = 0;
};

} // namespace lg
