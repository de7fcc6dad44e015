/*
 * Turns UTF-8 text into glyph quads. The text is decoded to code points, split into lines and
 * walked with a pen in font units, then scaled by the font size. The resulting local quads are
 * cached, and drawing reuses them for the outline copies and the text itself, adding offset,
 * colour and the node's matrix on each pass. The alignment exists both as a name, for scene
 * fields, and as the enum that layout reads.
 */
#include "engine/render/Text.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "engine/render/Font.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace lg {

namespace {

constexpr char32_t kReplacement = 0xfffd;

// How many bytes follow a lead byte of UTF-8; -1 for a byte that cannot lead.
int continuationBytes(unsigned char lead) {
    if (lead < 0x80) return 0;
    if ((lead >> 5) == 0x6) return 1;
    if ((lead >> 4) == 0xe) return 2;
    if ((lead >> 3) == 0x1e) return 3;
    return -1;
}

// Decodes UTF-8; a broken sequence becomes one replacement character.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        int extra = continuationBytes(lead);
        // The sequence's last byte sits at i + extra, so that index has to lie inside the text
        // before the loop below reads it.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: five, four or three for one, two or three
        // following bytes. Bytes C3 A9 give 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t code = extra == 0 ? lead : lead & (0x3f >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xc0) == 0x80;
            code = (code << 6) | (next & 0x3f);
        }
        out.push_back(valid ? code : kReplacement);
        // After a bad sequence just the lead byte is skipped, so a good character behind it
        // survives: C3 41 yields the replacement and then 'A'.
        i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

std::vector<std::u32string> splitLines(const std::u32string& text) {
    // Starting with one line means empty text still counts as a line, so lines.size() - 1 in the
    // callers cannot wrap below zero. A trailing newline adds an empty last line.
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        if (c == U'\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    return lines;
}

// Sums kerning and advances just as layOut moves its pen; if the two differed, centred and
// right-aligned lines would be off.
float lineAdvance(const Font& font, const std::u32string& line) {
    float width = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i > 0) width += font.kerning(line[i - 1], line[i]);
        width += font.glyph(line[i]).advance;
    }
    return width;
}

bool parseAlignment(const std::string& name, TextAlignment& alignment) {
    if (name == "left")
        alignment = TextAlignment::Left;
    else if (name == "center")
        alignment = TextAlignment::Center;
    else if (name == "right")
        alignment = TextAlignment::Right;
    else
        return false;
    return true;
}

} // namespace

void Text::describe(FieldList<Text>& f) {
    f.field("text", &Text::text_);
    f.field("fontSize", &Text::fontSize_);
    f.field("color", &Text::color_);
    f.field("alignment", &Text::alignmentName_);
    f.field("sortingLayer", &Text::sortingLayer_);
    f.field("orderInLayer", &Text::order_);
    f.field("outlineColor", &Text::outlineColor_);
    f.field("outlineWidth", &Text::outlineWidth_);
}

// Brings the enum in line with the name read through the fields. An unknown name leaves alignment_
// as it was, which is Center unless setAlignment has run.
void Text::awake() {
    if (!parseAlignment(alignmentName_, alignment_))
        world().log().error("Text on \"" + node().name() + "\": unknown alignment \"" + alignmentName_ +
                            "\" (left, center or right); centring it");
}

// Sets the name as well, so that an awake running afterwards parses back the same alignment.
void Text::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    alignmentName_ = alignment == TextAlignment::Left    ? "left"
                     : alignment == TextAlignment::Right ? "right"
                                                         : "center";
}

void Text::setOutline(Color color, float width) {
    outlineColor_ = color;
    outlineWidth_ = width;
}

void Text::layOut(const Font& font, const GlyphVisitor& visit) const {
    std::vector<std::u32string> lines = splitLines(decodeUtf8(text_));
    // In units of the font size, the first line takes 1 and each further line adds lineHeight. Two
    // lines at lineHeight 1.2 and ascent 0.8 make a block of 2.2, with baselines at 1.1 - 0.8 =
    // 0.3 and then at -0.9.
    float blockHeight = static_cast<float>(lines.size() - 1) * font.lineHeight() + 1;
    float baseline = blockHeight * 0.5f - font.ascent();
    for (const std::u32string& line : lines) {
        float width = lineAdvance(font, line);
        float x = alignment_ == TextAlignment::Left    ? 0
                  : alignment_ == TextAlignment::Right ? -width
                                                       : -width * 0.5f;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i > 0) x += font.kerning(line[i - 1], line[i]);
            const Glyph& glyph = font.glyph(line[i]);
            // The pen stays in font units throughout and is scaled here, so the visitor receives
            // local units.
            visit(glyph, Vec2{x, baseline} * fontSize_);
            x += glyph.advance;
        }
        baseline -= font.lineHeight();
    }
}

// Alignment plays no part, as it shifts lines without changing their width. This decodes the text
// afresh and leaves the cached layout alone.
Vec2 Text::measure(const Font& font) const {
    std::vector<std::u32string> lines = splitLines(decodeUtf8(text_));
    float widest = 0;
    for (const std::u32string& line : lines)
        widest = std::max(widest, lineAdvance(font, line));
    float height = static_cast<float>(lines.size() - 1) * font.lineHeight() + 1;
    return Vec2{widest, height} * fontSize_;
}

const std::vector<Text::PlacedGlyph>& Text::placedGlyphs(const Font& font) const {
    // Colour, outline and the node's matrix are not compared because appendGlyphs applies them
    // afterwards; changing them keeps the cached glyphs. The text comes last, so its comparison is
    // skipped when a cheaper one already differs.
    if (layout_.font == &font && layout_.fontSize == fontSize_ && layout_.alignment == alignment_ &&
        layout_.text == text_)
        return layout_.glyphs;
    // Stores the new key and empties the glyph list before layOut runs, since the visitor appends
    // to that list.
    layout_ = {text_, &font, fontSize_, alignment_, {}};
    layOut(font, [&](const Glyph& g, Vec2 pen) {
        // An invisible glyph gets no quad, but layOut still moves the pen past it.
        if (!g.visible()) return;
        layout_.glyphs.push_back({pen.x + g.x0 * fontSize_,
                                  pen.y + g.y0 * fontSize_,
                                  pen.x + g.x1 * fontSize_,
                                  pen.y + g.y1 * fontSize_,
                                  {g.u0, g.v0, g.u1, g.v1}});
    });
    return layout_.glyphs;
}

void Text::appendGlyphs(DrawList& list, const Font& font, Vec2 offset, Color color) const {
    const Affine m = node().worldMatrix();
    const platform::TextureId texture = font.texture();
    for (const PlacedGlyph& g : placedGlyphs(font)) {
        // The offset is added before the world matrix, so an outline turns and scales with its
        // node.
        const float x0 = g.x0 + offset.x, x1 = g.x1 + offset.x, y0 = g.y0 + offset.y, y1 = g.y1 + offset.y;
        list.addQuad(texture, {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})},
                     g.uv, color);
    }
}

bool Text::draw(DrawList& list, const Context& context) const {
    const Font* font = context.assets.font();
    if (!font) return false;
    appendQuads(list, *font);
    return true;
}

void Text::appendQuads(DrawList& list, const Font& font) const {
    if (outlineWidth_ > 0) {
        // Eight offset copies underneath make an outline without a special shader.
        constexpr float kDiagonal = 0.7071f;
        // The diagonals are shortened to keep all eight copies at about the same distance: a width
        // of 0.05 moves a diagonal copy by about 0.035 on each axis.
        const Vec2 directions[] = {{1, 0},
                                   {-1, 0},
                                   {0, 1},
                                   {0, -1},
                                   {kDiagonal, kDiagonal},
                                   {-kDiagonal, kDiagonal},
                                   {kDiagonal, -kDiagonal},
                                   {-kDiagonal, -kDiagonal}};
        for (Vec2 d : directions)
            appendGlyphs(list, font, d * outlineWidth_, outlineColor_);
    }
    // Added last so that the text lies on top of its outline.
    appendGlyphs(list, font, {0, 0}, color_);
}

} // namespace lg
