#pragma once

#include <cstddef>
#include <cstdint>

// The baked font file (fonts/glyphs-TAG.lgf, one per language), written at build time by
// tools/font_bake and read by Font. All numbers little-endian:
//
//   magic "LGFONT02"
//   f32 ascent, f32 lineHeight          font-size units (ascent to descent = 1)
//   f32 distanceSpread                  font-size units from the edge to 0 or 255 below
//   u32 atlasWidth, u32 atlasHeight
//   u32 glyphCount, then per glyph, by rising codepoint:
//     u32 codepoint, f32 advance, f32 x0, y0, x1, y1 (the quad, font-size units from the pen)
//     u16 left, top, width, height (its place in the atlas, pixels)
//   u32 kerningCount, then per pair, by rising (left, right): u32 left, u32 right, f32 amount
//   atlasWidth * atlasHeight bytes: the signed distance to the glyph's edge, 128 on it,
//   rows from the top
namespace lg::fontFile {

constexpr char kMagic[8] = {'L', 'G', 'F', 'O', 'N', 'T', '0', '2'};
constexpr std::uint32_t kMaxAtlasSide = 4096;
constexpr std::uint32_t kMaxCodepoint = 0x10ffff;
constexpr std::size_t kGlyphRecordBytes = 4 + 5 * 4 + 4 * 2;
constexpr std::size_t kKerningRecordBytes = 4 + 4 + 4;
constexpr std::uint8_t kEdgeValue = 128;

} // namespace lg::fontFile
