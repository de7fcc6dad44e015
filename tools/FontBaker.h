#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace lg::tools {

// Bakes the glyphs a game needs into one signed-distance atlas, from a list of font files in
// order of preference: each character comes from the first font that has it.
struct FontBakeOptions {
    std::vector<std::string> fonts; // the first sets the line metrics
    float pixelsPerEm = 36;         // ascent to descent of the first font, in atlas pixels
    int spreadPixels = 4;           // how far the distance reaches beyond the edge
    int atlasWidth = 2048;
};

struct FontBakeReport {
    std::size_t glyphs = 0;
    std::size_t kerningPairs = 0;
    int atlasWidth = 0, atlasHeight = 0;
    std::vector<std::size_t> glyphsPerFont; // in the order of the fonts
    std::vector<char32_t> missing;          // in no font at all
};

// Every character of the UTF-8 texts, with printable ASCII and '?' always.
std::set<char32_t> charactersOf(const std::vector<std::string>& texts);

// The baked file's bytes; false with `error` when a font cannot be read or a glyph is in none.
bool bakeFont(const FontBakeOptions& options, const std::set<char32_t>& characters,
              std::vector<std::uint8_t>& out, FontBakeReport& report, std::string& error);

} // namespace lg::tools
