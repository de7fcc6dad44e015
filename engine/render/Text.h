#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"

#include <functional>
#include <string>
#include <vector>

namespace lg {

class Font;
struct Glyph;

enum class TextAlignment { Left, Center, Right };

// A text label at its node: UTF-8 text, lines split at '\n', in the game's font. The block
// of lines is centred vertically on the node; each line starts at, centres on or ends at the
// node's x by its alignment. fontSize is the height from ascent to descent in world units.
// An outline (outlineWidth > 0) draws the glyphs in outlineColor around the text so it reads
// on busy backgrounds.
//
// A `key` names the text in the string table of the game's language, so the scene says what
// is meant and the table says it in words. A `box` (width, height; local units) is the room
// the text has: lines wrap to its width (at spaces, and between the characters of Chinese
// and Japanese) when it has room for another line, and the size shrinks, down to
// kMinFitScale of fontSize, until the block fits.
// The box lies centred on the node, or starting or ending at it for left or right alignment.
class Text : public Drawable {
  public:
    static constexpr const char* kTypeName = "Text";
    static void describe(FieldList<Text>& f);

    // Checks the alignment name of a scene file ("left", "center" or "right").
    void awake() override;

    // The smallest share of fontSize a text is shrunk to, to fit its box.
    static constexpr float kMinFitScale = 0.6f;

    // With a key, the key's words in the game's current language, looked up again whenever
    // that language has changed since.
    const std::string& text() const;
    void setText(std::string text) { text_ = std::move(text); }
    const std::string& key() const { return key_; }
    void setKey(std::string key);
    Vec2 box() const { return box_; }
    void setBox(Vec2 box) { box_ = box; }
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size; }
    const Color& color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment);
    const std::string& sortingLayer() const override { return sortingLayer_; }
    void setSortingLayer(std::string layer) { sortingLayer_ = std::move(layer); }
    int orderInLayer() const override { return order_; }
    void setOrderInLayer(int order) { order_ = order; }
    void setOutline(Color color, float width);
    float outlineWidth() const { return outlineWidth_; }

    // Width of the widest line and height of the block, local units, as drawn (wrapped and
    // shrunk to its box).
    Vec2 measure(const Font& font) const;
    // How the text sits in its box: the size it is drawn at, and whether it fits at all
    // (always, without a box).
    struct Fit {
        std::vector<std::u32string> lines;
        float fontSize = 0;
        bool fits = true;
    };
    Fit fit(const Font& font) const;
    void appendQuads(DrawList& list, const Font& font) const;
    // In the game's font; false without one.
    bool draw(DrawList& list, const Context& context) const override;

  private:
    // A visible glyph's quad in local units and its place in the font's atlas.
    struct PlacedGlyph {
        float x0, y0, x1, y1;
        UvRect uv;
    };
    // The glyphs as last laid out, and what they were laid out for.
    struct Layout {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0;
        TextAlignment alignment = TextAlignment::Center;
        Vec2 box{};
        std::vector<PlacedGlyph> glyphs;
    };

    // Calls visit for every glyph with its pen position on the baseline, local units, and the
    // size it is drawn at.
    void layOut(const Font& font, const std::function<void(const Glyph&, Vec2 pen, float size)>& visit) const;
    // Laid out once, again only when the text, font, size or alignment has changed.
    const std::vector<PlacedGlyph>& placedGlyphs(const Font& font) const;
    void appendGlyphs(DrawList& list, const Font& font, Vec2 offset, Color color) const;

    mutable std::string text_;
    std::string key_;
    mutable std::string keyLanguage_; // the language text_ was looked up in
    Vec2 box_{};
    float fontSize_ = 0.5f;
    Color color_{};
    std::string alignmentName_ = "center";
    TextAlignment alignment_ = TextAlignment::Center;
    std::string sortingLayer_ = "Default";
    int order_ = 0;
    Color outlineColor_{0.23f, 0.14f, 0.07f, 1};
    float outlineWidth_ = 0;
    mutable Layout layout_;
};

} // namespace lg
