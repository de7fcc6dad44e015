// The reader of the baked font against files a broken install or a curious hand leaves: every
// field is checked, and each fault is an error naming the file and the byte.

#include "engine/render/FontFile.h"

#include "engine/core/Files.h"
#include "engine/render/Font.h"
#include "tools/FontBaker.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace lg {
namespace {

// A small font of the cartoon face: printable ASCII and a few letters, at a low resolution.
const std::vector<std::uint8_t>& smallFont() {
    // Baked on the first call and kept for the rest of the run, so the tests share one copy and
    // those that spoil bytes copy the vector first. A failed bake is reported with EXPECT because
    // ASSERT returns without a value, which a lambda that returns a vector can't do.
    static const std::vector<std::uint8_t> bytes = [] {
        tools::FontBakeOptions options;
        options.fonts = {std::string(LG_SOURCE_DIR) + "/assets/fonts/ComicNeue-Bold.otf"};
        options.pixelsPerEm = 12;
        options.spreadPixels = 2;
        options.atlasWidth = 256;
        std::vector<std::uint8_t> out;
        tools::FontBakeReport report;
        std::string error;
        EXPECT_TRUE(tools::bakeFont(options, tools::charactersOf({"\xc3\xa9"}), out, report, error)) << error;
        return out;
    }();
    return bytes;
}

Result<std::unique_ptr<Font>> read(const std::vector<std::uint8_t>& bytes) {
    return Font::parse(bytes, "fonts/glyphs.lgf");
}

// Writes the low byte first, as the font file keeps its numbers: 5000 is 0x1388 and becomes 88 13
// 00 00. The four bytes must lie inside the vector.
void putU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}
void putF32(std::vector<std::uint8_t>& bytes, std::size_t at, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    putU32(bytes, at, bits);
}

// Byte offsets of four-byte header fields; the glyph count at 28 is the last, so the first glyph
// record starts at 32. A change to the file's header must be followed here, or the cases below
// spoil the wrong field.
constexpr std::size_t kAscent = 8, kLineHeight = 12, kAtlasWidth = 20, kAtlasHeight = 24, kGlyphCount = 28;
constexpr std::size_t kFirstGlyph = 32;

TEST(FontFile, ABakedFontReadsWithEveryGlyphInsideItsAtlas) {
    Result<std::unique_ptr<Font>> font = read(smallFont());
    ASSERT_TRUE(font) << font.error().describe();
    const Font& f = *font.value();
    EXPECT_TRUE(f.hasGlyph(U'\u00e9'));
    EXPECT_TRUE(f.glyph(U'A').visible());
    EXPECT_FALSE(f.glyph(U' ').visible());
    // The font has no Cyrillic letter, so the lookup must hand back the very object of the
    // question mark; the addresses are compared, not the contents.
    EXPECT_EQ(&f.glyph(U'\u0416'), &f.glyph(U'?'));
    for (char32_t c = 0x20; c < 0x7f; ++c) {
        const Glyph& g = f.glyph(c);
        EXPECT_TRUE(g.u0 >= 0 && g.u1 <= 1 && g.v0 >= 0 && g.v1 <= 1 && g.u0 <= g.u1 && g.v0 <= g.v1)
            << char(c);
    }
    EXPECT_EQ(f.atlasRgba().size(), static_cast<std::size_t>(f.atlasWidth()) * f.atlasHeight() * 4);
}

TEST(FontFile, AFileCutShortAnywhereIsAnErrorNamingTheFileAndTheByte) {
    const std::vector<std::uint8_t>& whole = smallFont();
    // Tries each length from 0 to 200, which covers the header and the first records, then goes on
    // in steps of 997 (1197, 2194 and so on) to keep the number of parses small.
    for (std::size_t size = 0; size < whole.size(); size += size < 200 ? 1 : 997) {
        Result<std::unique_ptr<Font>> font =
            read({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)});
        ASSERT_FALSE(font) << "cut at " << size;
        EXPECT_EQ(font.error().file, "fonts/glyphs.lgf");
        EXPECT_EQ(font.error().place.rfind("byte ", 0), 0u) << font.error().describe();
    }
    std::vector<std::uint8_t> longer = whole;
    longer.push_back(0);
    EXPECT_FALSE(read(longer)) << "bytes past the atlas";
}

TEST(FontFile, AFieldOutOfPlaceIsAnErrorThatSaysWhat) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        const char* said;
    };
    // Within a glyph record the cases write the character at offset 0, the advance at 4, an edge
    // of the quad at 16 and the place in the atlas at 24. The out-of-order case gives the second
    // record the character 0x20, the space, so it can't come after the first.
    const Case cases[] = {
        {"another file", [](auto& b) { b[0] = 'X'; }, "not a baked font"},
        {"a line height of NaN",
         [](auto& b) { putF32(b, kLineHeight, std::numeric_limits<float>::quiet_NaN()); }, "line height"},
        {"a negative ascent", [](auto& b) { putF32(b, kAscent, -1); }, "ascent"},
        {"an atlas too wide", [](auto& b) { putU32(b, kAtlasWidth, 5000); }, "not 1 to 4096"},
        {"an empty atlas", [](auto& b) { putU32(b, kAtlasHeight, 0); }, "not 1 to 4096"},
        {"more glyphs than bytes", [](auto& b) { putU32(b, kGlyphCount, 0x7fffffff); }, "do not fit"},
        {"no glyphs", [](auto& b) { putU32(b, kGlyphCount, 0); }, "do not fit"},
        {"glyphs out of order", [](auto& b) { putU32(b, kFirstGlyph + fontFile::kGlyphRecordBytes, 0x20); },
         "rising order"},
        {"a character past Unicode", [](auto& b) { putU32(b, kFirstGlyph, 0x110000); }, "not a character"},
        {"an infinite advance",
         [](auto& b) { putF32(b, kFirstGlyph + 4, std::numeric_limits<float>::infinity()); }, "advance"},
        {"a quad turned inside out", [](auto& b) { putF32(b, kFirstGlyph + 16, -5); }, "right edge"},
        {"a glyph beyond the atlas", [](auto& b) { putU32(b, kFirstGlyph + 24, 0xffffffff); },
         "outside the atlas"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = smallFont();
        c.spoil(bytes);
        Result<std::unique_ptr<Font>> font = read(bytes);
        ASSERT_FALSE(font) << c.what;
        EXPECT_NE(font.error().what.find(c.said), std::string::npos)
            << c.what << ": " << font.error().describe();
    }
}

// As a broken download or a curious hand leaves it: a few bytes changed anywhere in the game's
// own font read as a font or as an error, never a crash (the old run-time bake segfaulted).
TEST(FontFile, TheGamesFontWithAFewBytesChangedNeverCrashesTheReader) {
    Result<std::string> built = readWholeFile(std::string(LG_ASSET_DIR) + "/fonts/glyphs-ja.lgf");
    ASSERT_TRUE(built) << built.error().describe();
    const std::vector<std::uint8_t> whole(built->begin(), built->end());
    // A fixed seed makes the generator give the same numbers on each run, so a round that fails
    // can be run again.
    std::mt19937 random(21);
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> bytes = whole;
        // Mostly in the header and glyph records, where a byte means most.
        const std::size_t reach = round % 2 ? bytes.size() : std::min<std::size_t>(bytes.size(), 40000);
        // Four random writes; two may hit the same byte or put back the value that was there, so a
        // round is allowed to leave the font readable.
        for (int k = 0; k < 4; ++k)
            bytes[random() % reach] = static_cast<std::uint8_t>(random());
        Result<std::unique_ptr<Font>> font = read(bytes);
        if (!font) {
            ++refused;
            EXPECT_FALSE(font.error().what.empty());
            continue;
        }
        // A font that was accepted must still be usable: the coordinates lie within the atlas even
        // for a character whose record was lost, as the lookup then falls back to the question
        // mark.
        for (char32_t c : {U'?', U'A', U'\u6599'}) {
            const Glyph& g = font.value()->glyph(c);
            EXPECT_TRUE(g.u0 >= 0 && g.u1 <= 1 && g.v0 >= 0 && g.v1 <= 1);
        }
    }
    // Without this the test would pass even if the reader accepted each spoilt file.
    EXPECT_GT(refused, 0);
}

TEST(FontFile, AFontWithoutTheQuestionMarkIsRefused) {
    tools::FontBakeOptions options;
    options.fonts = {std::string(LG_SOURCE_DIR) + "/assets/fonts/ComicNeue-Bold.otf"};
    options.pixelsPerEm = 12;
    std::vector<std::uint8_t> bytes;
    tools::FontBakeReport report;
    std::string error;
    // The baker takes a set without the question mark; it is the reader that refuses it, since
    // characters without a glyph are drawn as that one.
    ASSERT_TRUE(tools::bakeFont(options, {U'A', U'B'}, bytes, report, error)) << error;
    Result<std::unique_ptr<Font>> font = read(bytes);
    ASSERT_FALSE(font);
    EXPECT_NE(font.error().what.find("'?'"), std::string::npos);
}

TEST(FontBaker, ACharacterInNoFontStopsTheBakeNamingIt) {
    tools::FontBakeOptions options;
    options.fonts = {std::string(LG_SOURCE_DIR) + "/assets/fonts/ComicNeue-Bold.otf"};
    std::vector<std::uint8_t> bytes;
    tools::FontBakeReport report;
    std::string error;
    EXPECT_FALSE(tools::bakeFont(options, {U'?', U'\u0416'}, bytes, report, error));
    // The bake fails as a whole, and the list holds just the letter the font lacks, not the
    // question mark it has.
    ASSERT_EQ(report.missing.size(), 1u);
    EXPECT_EQ(report.missing[0], U'\u0416');
    options.fonts = {"/nowhere/font.otf"};
    EXPECT_FALSE(tools::bakeFont(options, {U'?'}, bytes, report, error));
    EXPECT_NE(error.find("/nowhere/font.otf"), std::string::npos);
}

} // namespace
} // namespace lg
