/*
 * Turns a label's string into glyph quads. text() resolves the key, fit() splits the words into
 * lines, wraps them and shrinks the size, layOut() walks a pen along those lines, and
 * placedGlyphs() keeps the visible quads in local units for appendGlyphs() to move by the node's
 * matrix. The helpers measure in units of the font size, so callers multiply by a size to get
 * local units. The looked-up words and the kept layout are mutable: const calls such as draw() may
 * rewrite them.
 */
#include "engine/render/Text.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "engine/render/Font.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace lg {

namespace {

std::vector<std::u32string> splitLines(const std::u32string& text) {
    // Starts with one line, so empty text still gives one empty line and "a\n" gives two.
    // blockHeight() relies on there being at least one.
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        if (c == U'\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    return lines;
}

float lineAdvance(const Font& font, const std::u32string& line) {
    float width = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i > 0) width += font.kerning(line[i - 1], line[i]);
        width += font.glyph(line[i]).advance;
    }
    return width;
}

// Chinese and Japanese run without spaces: a line may break between any two of their
// characters (Korean breaks at spaces, like the alphabets).
bool breaksAnywhere(char32_t c) {
    return (c >= 0x3040 && c <= 0x30ff) || (c >= 0x3400 && c <= 0x4dbf) || (c >= 0x4e00 && c <= 0x9fff) ||
           (c >= 0xf900 && c <= 0xfaff);
}

// Punctuation that never starts a line.
bool closesLine(char32_t c) {
    return std::u32string_view(U"、。，．！？：；）」』】〉》ー・!?,.:;)").find(c) !=
           std::u32string_view::npos;
}

// Here i is the character that would start the next line. Closing punctuation is refused before
// the space test, so "a !" does not break before its mark. The i == 0 test also guards the reads
// of line[i - 1].
bool canBreakBefore(const std::u32string& line, std::size_t i) {
    if (i == 0 || closesLine(line[i])) return false;
    if (line[i - 1] == U' ') return true;
    return breaksAnywhere(line[i]) || breaksAnywhere(line[i - 1]);
}

// The spaces that line a list item's next lines up under its words: "  - the sound" goes on
// under "the", as near as spaces come.
std::u32string hangingIndent(const Font& font, const std::u32string& paragraph) {
    const std::size_t bullet = paragraph.find_first_not_of(U' ');
    if (bullet == std::u32string::npos || bullet + 1 >= paragraph.size() ||
        std::u32string_view(U"-\u00b7\u30fb\u2022").find(paragraph[bullet]) == std::u32string_view::npos)
        return {};
    const std::size_t words = paragraph.find_first_not_of(U' ', bullet + 1);
    const float space = font.glyph(U' ').advance;
    if (words == std::u32string::npos || space <= 0) return {};
    // Rounds to the nearest whole number of spaces: a prefix 1.1 wide with spaces of 0.25 gives
    // 4.4, so 4 spaces. The check above keeps a zero-width space out of the division.
    return std::u32string(
        static_cast<std::size_t>(lineAdvance(font, paragraph.substr(0, words)) / space + 0.5f), U' ');
}

// One paragraph in lines no wider than `width` (font-size units) where it can break; a word
// wider than that stays whole on its line. The lines after a list item's first are indented.
void wrapInto(const Font& font, const std::u32string& paragraph, float width,
              std::vector<std::u32string>& out) {
    const std::u32string indent = hangingIndent(font, paragraph);
    std::u32string rest = paragraph;
    std::size_t start = 1; // no break before this: the indent's spaces are not a place to break
    while (lineAdvance(font, rest) > width) {
        std::size_t cut = 0;
        // Looks for the last break whose line still fits. The first break found is taken even when
        // too wide, so an overlong word can still end its line. With width 5 and characters 1
        // wide, "aa bb cc" can cut at 3 or 6; the head at 6, "aa bb", is exactly 5 and is kept.
        // Trailing spaces are trimmed before measuring, or that head would count as 6.
        for (std::size_t i = start; i < rest.size(); ++i) {
            if (!canBreakBefore(rest, i)) continue;
            std::u32string head = rest.substr(0, i);
            while (!head.empty() && head.back() == U' ')
                head.pop_back();
            if (cut != 0 && lineAdvance(font, head) > width) break;
            cut = i;
        }
        // No place to break: the rest stays whole, wider than the width, and fit() may shrink it.
        if (cut == 0) break;
        std::u32string head = rest.substr(0, cut);
        while (!head.empty() && head.back() == U' ')
            head.pop_back();
        out.push_back(std::move(head));
        // The next search starts beyond the indent, so every later pass removes at least one
        // character of the text itself. Without that, a cut inside the indent could repeat
        // forever.
        rest = indent + rest.substr(cut);
        start = indent.size() + 1;
    }
    out.push_back(std::move(rest));
}

float widest(const Font& font, const std::vector<std::u32string>& lines) {
    float width = 0;
    for (const std::u32string& line : lines)
        width = std::max(width, lineAdvance(font, line));
    return width;
}

float blockHeight(const Font& font, std::size_t lines) {
    return static_cast<float>(lines - 1) * font.lineHeight() + 1;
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
    f.field("key", &Text::key_);
    f.field("box", &Text::box_);
    f.field("fontSize", &Text::fontSize_);
    f.field("color", &Text::color_);
    f.field("alignment", &Text::alignmentName_);
    f.field("sortingLayer", &Text::sortingLayer_);
    f.field("orderInLayer", &Text::order_);
    f.field("outlineColor", &Text::outlineColor_);
    f.field("outlineWidth", &Text::outlineWidth_);
}

void Text::awake() {
    // An unknown name leaves alignment_ as it was, which is Center unless something has set it.
    if (!parseAlignment(alignmentName_, alignment_))
        world().log().error("Text on \"" + node().name() + "\": unknown alignment \"" + alignmentName_ +
                            "\" (left, center or right); centring it");
}

void Text::setKey(std::string key) {
    key_ = std::move(key);
    // Forgetting the language forces a lookup at the next text(); otherwise the old key's words
    // would stay until the language changed.
    keyLanguage_.clear();
}

const std::string& Text::text() const {
    if (key_.empty()) return text_;
    Assets& assets = world().assets();
    if (keyLanguage_ != assets.language() || keyLanguage_.empty()) {
        text_ = assets.strings().text(key_);
        keyLanguage_ = assets.language();
    }
    return text_;
}

Text::Fit Text::fit(const Font& font) const {
    const std::vector<std::u32string> paragraphs = splitLines(decodeUtf8(text()));
    // Without a box width nothing wraps or shrinks, even if the box has a height.
    if (box_.x <= 0 || fontSize_ <= 0) return {paragraphs, fontSize_, true};
    constexpr float kStep = 0.05f;
    // A box too low for two lines at the full size holds one line (a button's word): it
    // shrinks, never wraps.
    const bool wraps = box_.y <= 0 || blockHeight(font, paragraphs.size() + 1) * fontSize_ <= box_.y;
    Fit fit;
    // Tries 1, 0.95, 0.9 and so on, wrapping afresh each time because a smaller size gets more
    // onto a line: a box 3 wide holds 6 units at size 0.5 and 7.5 at 0.4. Repeated subtraction may
    // miss kMinFitScale by a hair, so the size is clamped to it and the exit tests <=. At that
    // scale the result is returned even if it does not fit, with fits false.
    for (float scale = 1;; scale -= kStep) {
        fit.fontSize = fontSize_ * std::max(scale, kMinFitScale);
        fit.lines.clear();
        for (const std::u32string& paragraph : paragraphs)
            if (wraps)
                wrapInto(font, paragraph, box_.x / fit.fontSize, fit.lines);
            else
                fit.lines.push_back(paragraph);
        fit.fits = widest(font, fit.lines) * fit.fontSize <= box_.x &&
                   (box_.y <= 0 || blockHeight(font, fit.lines.size()) * fit.fontSize <= box_.y);
        if (fit.fits || scale <= kMinFitScale) return fit;
    }
}

void Text::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    // The name is set as well because awake() reads alignment_ back from it.
    alignmentName_ = alignment == TextAlignment::Left    ? "left"
                     : alignment == TextAlignment::Right ? "right"
                                                         : "center";
}

void Text::setOutline(Color color, float width) {
    outlineColor_ = color;
    outlineWidth_ = width;
}

void Text::layOut(const Font& font,
                  const std::function<void(const Glyph&, Vec2 pen, float size)>& visit) const {
    const Fit fitted = fit(font);
    const float size = fitted.fontSize;
    // Centres the block on y = 0: its top is half its height up, and the first baseline lies the
    // ascent below that. One line with ascent 0.8 gets 0.5 - 0.8 = -0.3.
    float baseline = blockHeight(font, fitted.lines.size()) * 0.5f - font.ascent();
    for (const std::u32string& line : fitted.lines) {
        float width = lineAdvance(font, line);
        float x = alignment_ == TextAlignment::Left    ? 0
                  : alignment_ == TextAlignment::Right ? -width
                                                       : -width * 0.5f;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Kerning and advance add up just as in lineAdvance(), so the pen ends at the width
            // used for aligning; change both together.
            if (i > 0) x += font.kerning(line[i - 1], line[i]);
            const Glyph& glyph = font.glyph(line[i]);
            visit(glyph, Vec2{x, baseline} * size, size);
            x += glyph.advance;
        }
        baseline -= font.lineHeight();
    }
}

Vec2 Text::measure(const Font& font) const {
    const Fit fitted = fit(font);
    return Vec2{widest(font, fitted.lines), blockHeight(font, fitted.lines.size())} * fitted.fontSize;
}

const std::vector<Text::PlacedGlyph>& Text::placedGlyphs(const Font& font) const {
    // Holds whatever decides the glyphs' places. Colour, outline and the node's matrix are applied
    // later, so moving or tinting a label keeps its layout. A new field that affects layOut() must
    // join this test and Layout.
    if (layout_.font == &font && layout_.fontSize == fontSize_ && layout_.alignment == alignment_ &&
        layout_.box.x == box_.x && layout_.box.y == box_.y && layout_.text == text())
        return layout_.glyphs;
    layout_ = {text(), &font, fontSize_, alignment_, box_, {}};
    layOut(font, [&](const Glyph& g, Vec2 pen, float size) {
        // layOut() still advances the pen past a glyph dropped here.
        if (!g.visible()) return;
        layout_.glyphs.push_back({pen.x + g.x0 * size,
                                  pen.y + g.y0 * size,
                                  pen.x + g.x1 * size,
                                  pen.y + g.y1 * size,
                                  {g.u0, g.v0, g.u1, g.v1}});
    });
    return layout_.glyphs;
}

void Text::appendGlyphs(DrawList& list, const Font& font, Vec2 offset, Color color) const {
    const Affine m = node().worldMatrix();
    const platform::TextureId texture = font.texture();
    for (const PlacedGlyph& g : placedGlyphs(font)) {
        const float x0 = g.x0 + offset.x, x1 = g.x1 + offset.x, y0 = g.y0 + offset.y, y1 = g.y1 + offset.y;
        list.addQuad(texture, {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})},
                     g.uv, color);
    }
}

bool Text::draw(DrawList& list, const Context& context) const {
    const Font* font = context.assets.font();
    // False makes SceneRenderer log the font error.
    if (!font) return false;
    appendQuads(list, *font);
    return true;
}

void Text::appendQuads(DrawList& list, const Font& font) const {
    if (outlineWidth_ > 0) {
        // Eight offset copies underneath make an outline without a special shader.
        constexpr float kDiagonal = 0.7071f;
        // Each direction has length 1: at width 0.1 a diagonal copy moves about 0.071 on both
        // axes, still 0.1 away. The width is in local units and does not shrink with the text in
        // fit().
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
    // Goes in last so the fill lies over the outline copies.
    appendGlyphs(list, font, {0, 0}, color_);
}

} // namespace lg
