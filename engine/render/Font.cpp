/*
 * Turns the bytes of a baked font into a Font and answers lookups on it. A Reader goes through the
 * header, glyphs, kerning and atlas in turn and stops at the first error, so a caller gets either
 * a complete font or an Error. The glyph and kerning tables are checked to be in rising order
 * while they are read, because the lookups are binary searches over them. After parsing, only the
 * texture id can be changed.
 */
#include "engine/render/Font.h"

#include "engine/core/Files.h"
#include "engine/render/FontFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <tuple>

namespace lg {

namespace {

// readGlyphs refuses a font without this glyph, which lets glyph() dereference fallback_ without a
// check.
constexpr char32_t kFallback = U'?';
// Font-size units: no glyph of a sane font reaches further than this from its pen.
constexpr float kMaxLength = 16;

// Both bounds are included; NaN and the infinities fail.
bool sane(float value, float low, float high) {
    return std::isfinite(value) && value >= low && value <= high;
}

} // namespace

// Reads the file front to back; each read checks that the bytes are there.
class Font::Reader {
  public:
    // Keeps a view of the bytes and a reference to the name, so both must outlive the reader.
    Reader(std::span<const std::uint8_t> bytes, const std::string& file) : bytes_(bytes), file_(file) {}

    Result<std::unique_ptr<Font>> read() {
        // The constructor is private, which rules out std::make_unique.
        std::unique_ptr<Font> font(new Font());
        // The order is that of the file, and later steps lean on earlier ones: glyphs are checked
        // against the atlas size, kerning pairs against the glyphs. Each step that returns false
        // has set error_ through fail().
        if (!readHeader(*font) || !readGlyphs(*font) || !readKerning(*font) || !readAtlas(*font))
            return *error_;
        return font;
    }

  private:
    bool fail(std::string what) {
        // at_ already stands past whatever was read last. A bad ascent, held in bytes 8 to 11, is
        // reported as byte 12.
        error_ = Error{file_, "byte " + std::to_string(at_), std::move(what)};
        return false;
    }
    bool take(std::size_t count, const std::uint8_t*& out) {
        // at_ never passes the size, so the subtraction cannot wrap, while at_ + count could
        // overflow for a huge count.
        if (bytes_.size() - at_ < count) return fail("the file ends early");
        out = bytes_.data() + at_;
        at_ += count;
        return true;
    }
    bool u16(std::uint32_t& v) { return little(2, v); }
    bool u32(std::uint32_t& v) { return little(4, v); }
    bool little(int count, std::uint32_t& v) {
        const std::uint8_t* p = nullptr;
        if (!take(static_cast<std::size_t>(count), p)) return false;
        v = 0;
        // Starts at the highest byte, so the bytes 34 12 (hex) give 0x1234 whatever the byte order
        // of the machine.
        for (int i = count - 1; i >= 0; --i)
            v = (v << 8) | p[i];
        return true;
    }
    bool f32(float& v, float low, float high, const char* what) {
        std::uint32_t bits = 0;
        if (!u32(bits)) return false;
        // Copies the bit pattern; a pointer cast would break the aliasing rules.
        std::memcpy(&v, &bits, 4);
        if (!sane(v, low, high)) return fail(std::string(what) + " is out of range");
        return true;
    }

    bool readHeader(Font& font) {
        const std::uint8_t* magic = nullptr;
        if (!take(sizeof fontFile::kMagic, magic)) return false;
        if (std::memcmp(magic, fontFile::kMagic, sizeof fontFile::kMagic) != 0)
            return fail("not a baked font of this game (rebuild the assets)");
        std::uint32_t width = 0, height = 0;
        if (!f32(font.ascent_, 0, 2, "the ascent") || !f32(font.lineHeight_, 0.5f, 4, "the line height") ||
            !f32(font.distanceSpread_, 1e-3f, 1, "the distance spread") || !u32(width) || !u32(height))
            return false;
        // The upper limit also keeps the casts to int and the later width times height in range:
        // at most 4096 * 4096 = 16777216 bytes.
        if (width == 0 || height == 0 || width > fontFile::kMaxAtlasSide || height > fontFile::kMaxAtlasSide)
            return fail("the atlas is " + std::to_string(width) + "x" + std::to_string(height) +
                        " pixels, not 1 to " + std::to_string(fontFile::kMaxAtlasSide) + " a side");
        font.atlasWidth_ = static_cast<int>(width);
        font.atlasHeight_ = static_cast<int>(height);
        return true;
    }

    bool readGlyphs(Font& font) {
        std::uint32_t count = 0;
        if (!u32(count)) return false;
        // Checked before reserve, so a corrupt count cannot ask for a huge allocation. Dividing
        // avoids an overflow in count times record size: with 320 bytes left and 32 to a record,
        // 10 glyphs pass and 11 fail.
        if (count == 0 || count > (bytes_.size() - at_) / fontFile::kGlyphRecordBytes)
            return fail(std::to_string(count) + " glyphs do not fit the file");
        font.glyphs_.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
            if (!readGlyph(font)) return false;
        // Points into glyphs_, so it is taken only once the vector is full; a later insertion
        // could move the elements and leave it dangling.
        font.fallback_ = font.find(kFallback);
        if (!font.fallback_) return fail("the font has no '?' glyph");
        return true;
    }

    bool readGlyph(Font& font) {
        std::uint32_t code = 0, left = 0, top = 0, width = 0, height = 0;
        Glyph g;
        // The right and top edges use x0 and y0, read just before, as their lower bounds, so a
        // quad cannot be inside out. Reordering these reads would break both that and the file
        // layout.
        if (!u32(code) || !f32(g.advance, 0, kMaxLength, "a glyph's advance") ||
            !f32(g.x0, -kMaxLength, kMaxLength, "a glyph's left edge") ||
            !f32(g.y0, -kMaxLength, kMaxLength, "a glyph's bottom edge") ||
            !f32(g.x1, g.x0, kMaxLength, "a glyph's right edge") ||
            !f32(g.y1, g.y0, kMaxLength, "a glyph's top edge") || !u16(left) || !u16(top) || !u16(width) ||
            !u16(height))
            return false;
        if (code > fontFile::kMaxCodepoint) return fail("U+" + std::to_string(code) + " is not a character");
        // Equal codes fail too, so each character has one glyph and find() can search by halves.
        if (!font.glyphs_.empty() && code <= font.glyphs_.back().first)
            return fail("the glyphs are not in rising order of their characters");
        // Each value comes from 16 bits, so the 32-bit sums cannot wrap.
        if (left + width > static_cast<std::uint32_t>(font.atlasWidth_) ||
            top + height > static_cast<std::uint32_t>(font.atlasHeight_))
            return fail("a glyph lies outside the atlas");
        const auto w = static_cast<float>(font.atlasWidth_), h = static_cast<float>(font.atlasHeight_);
        // Pixels become fractions of the atlas: a left of 64 in a width of 256 gives u0 = 0.25.
        g.u0 = static_cast<float>(left) / w;
        g.u1 = static_cast<float>(left + width) / w;
        g.v0 = static_cast<float>(top) / h;
        g.v1 = static_cast<float>(top + height) / h;
        // The advance stays, so a space still moves the pen although visible() is false.
        if (width == 0 || height == 0) g.x1 = g.x0, g.y1 = g.y0; // a blank: nothing to draw
        font.glyphs_.emplace_back(static_cast<char32_t>(code), g);
        return true;
    }

    // Unlike the glyph table, this one may be empty; kerning() then gives 0 for every pair.
    bool readKerning(Font& font) {
        std::uint32_t count = 0;
        if (!u32(count)) return false;
        if (count > (bytes_.size() - at_) / fontFile::kKerningRecordBytes)
            return fail(std::to_string(count) + " kerning pairs do not fit the file");
        font.kerning_.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t left = 0, right = 0;
            float amount = 0;
            if (!u32(left) || !u32(right) || !f32(amount, -1, 1, "a kerning amount")) return false;
            if (!font.find(left) || !font.find(right))
                return fail("a kerning pair names a character without a glyph");
            const Kerning pair{left, right, amount};
            // Compares left first, then right, the same order kerning() searches by. The >= also
            // turns away a repeated pair.
            if (!font.kerning_.empty() && std::tie(font.kerning_.back().left, font.kerning_.back().right) >=
                                              std::tie(pair.left, pair.right))
                return fail("the kerning pairs are not in rising order");
            font.kerning_.push_back(pair);
        }
        return true;
    }

    bool readAtlas(Font& font) {
        const std::size_t size =
            static_cast<std::size_t>(font.atlasWidth_) * static_cast<std::size_t>(font.atlasHeight_);
        const std::uint8_t* pixels = nullptr;
        if (!take(size, pixels)) return false;
        // The atlas must end exactly at the end of the file; leftover bytes mean that the sizes
        // and the contents disagree.
        if (at_ != bytes_.size()) return fail("the file goes on past the atlas");
        // Copied, so the font does not depend on the caller's buffer after parsing.
        font.distance_.assign(pixels, pixels + size);
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    const std::string& file_;
    std::size_t at_ = 0;
    std::optional<Error> error_;
};

Result<std::unique_ptr<Font>> Font::parse(std::span<const std::uint8_t> bytes, const std::string& file) {
    return Reader(bytes, file).read();
}

Result<std::unique_ptr<Font>> Font::load(const std::string& path) {
    Result<std::string> bytes = readWholeFile(path);
    if (!bytes) return bytes.error();
    const std::string& data = bytes.value();
    // The span only views `data`, which lives until parse returns.
    return parse({reinterpret_cast<const std::uint8_t*>(data.data()), data.size()}, path);
}

const Glyph* Font::find(char32_t codepoint) const {
    // lower_bound gives the first entry not below the code, which may be a higher one, so the
    // match is checked before use. With glyphs for A and C, looking up B lands on C and returns
    // nullptr.
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                               [](const auto& entry, char32_t code) { return entry.first < code; });
    return it != glyphs_.end() && it->first == codepoint ? &it->second : nullptr;
}

bool Font::hasGlyph(char32_t codepoint) const {
    return find(codepoint) != nullptr;
}

const Glyph& Font::glyph(char32_t codepoint) const {
    const Glyph* found = find(codepoint);
    return found ? *found : *fallback_;
}

float Font::kerning(char32_t left, char32_t right) const {
    // A pair that is not in the table needs no adjustment and yields 0.
    auto it = std::lower_bound(kerning_.begin(), kerning_.end(), std::make_pair(left, right),
                               [](const Kerning& k, const std::pair<char32_t, char32_t>& key) {
                                   return std::tie(k.left, k.right) < std::tie(key.first, key.second);
                               });
    return it != kerning_.end() && it->left == left && it->right == right ? it->amount : 0;
}

std::vector<std::uint8_t> Font::atlasRgba() const {
    std::vector<std::uint8_t> rgba(distance_.size() * 4);
    // Byte i of the distances fills bytes 4i to 4i + 3, so a shader can read the distance from any
    // channel.
    for (std::size_t i = 0; i < distance_.size(); ++i)
        std::fill_n(rgba.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, distance_[i]);
    return rgba;
}

} // namespace lg
