/*
 * Checks how a text becomes quads: decoding, measuring, lining up, wrapping and shrinking, against
 * the numbers of the game's own font. That font is read from the built assets once and shared; the
 * fixture makes labels in a world and draws each straight into its own list, without a scene
 * renderer. Expected positions are mostly worked out from the font's advances, kerning, ascent and
 * line height rather than written as fixed numbers.
 */
#include "engine/render/Text.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "tests/engine/EngineFixture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace lg::test {
namespace {

constexpr float kNear = 1e-4f;

// The game's font, from the built asset folder; read once.
const Font* sharedFont() {
    static std::unique_ptr<Font> font = [] {
        Result<std::unique_ptr<Font>> read =
            Font::load(std::string(LG_ASSET_DIR) + "/" + Assets::fontFile("en"));
        // A font that can't be read becomes a null pointer, which SetUp turns into a failure of
        // the test.
        return read ? std::move(read.value()) : nullptr;
    }();
    return font.get();
}

struct Box {
    float minX, minY, maxX, maxY;
};

Box boundsOf(const DrawList& list, std::size_t firstQuad = 0) {
    // Starts inside out, so the first vertex sets all four sides; a list with no vertices gives
    // the box back inside out.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (std::size_t i = firstQuad * 4; i < list.vertices().size(); ++i) {
        const auto& v = list.vertices()[i];
        b.minX = std::min(b.minX, v.x);
        b.minY = std::min(b.minY, v.y);
        b.maxX = std::max(b.maxX, v.x);
        b.maxY = std::max(b.maxY, v.y);
    }
    return b;
}

class TextTest : public EngineTest {
  protected:
    void SetUp() override {
        font = sharedFont();
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use the
        // font without asking.
        ASSERT_NE(font, nullptr) << "the built asset folder has no baked font";
    }
    // At the default size of 1 the font's own measures, which are given per unit of size, can be
    // compared with world positions directly.
    Text& label(const std::string& text, float size = 1, Vec3 at = {}) {
        Node& node = world().createNode("label");
        node.setLocalPosition(at);
        auto& t = node.addComponent<Text>();
        t.setText(text);
        t.setFontSize(size);
        return t;
    }
    DrawList draw(const Text& text) {
        DrawList list;
        text.appendQuads(list, *font);
        return list;
    }
    const Font* font = nullptr;
};

TEST_F(TextTest, TheFontHasPrintableAsciiAndEveryLetterOfTheStringTables) {
    const Glyph& a = font->glyph(U'A');
    EXPECT_TRUE(a.visible());
    EXPECT_GT(a.advance, 0.2f);
    EXPECT_LT(a.advance, 1.5f);
    EXPECT_FALSE(font->glyph(U' ').visible());
    EXPECT_GT(font->glyph(U' ').advance, 0);
    EXPECT_GT(font->ascent(), 0.5f);
    EXPECT_LT(font->ascent(), 1);
    EXPECT_GE(font->lineHeight(), 1);
    // What it has no glyph for (no table uses a snowman) draws as '?'.
    EXPECT_FALSE(font->hasGlyph(U'\u2603'));
    EXPECT_EQ(&font->glyph(U'\u2603'), &font->glyph(U'?'));
    std::vector<std::uint8_t> rgba = font->atlasRgba();
    EXPECT_EQ(rgba.size(), static_cast<std::size_t>(font->atlasWidth() * font->atlasHeight() * 4));
    EXPECT_TRUE(std::any_of(rgba.begin() + 3, rgba.end(), [](std::uint8_t alpha) { return alpha > 0; }));
}

// Each language's font has its own letters with English's, and no other language's: a page
// downloads only the one its family reads.
TEST(TextFont, EachLanguagesFontHasItsLettersAndEnglishsOnly) {
    const struct {
        const char* language;
        char32_t own;
    } cases[] = {{"fr", U'\u00e9'}, {"de", U'\u00fc'},      {"pl", U'\u0142'},
                 {"tr", U'\u011f'}, {"ru", U'\u0436'},      {"uk", U'\u0457'},
                 {"ja", U'\u6599'}, {"zh-Hans", U'\u4e2a'}, {"ko", U'\uc694'}};
    for (const auto& c : cases) {
        Result<std::unique_ptr<Font>> read =
            Font::load(std::string(LG_ASSET_DIR) + "/" + Assets::fontFile(c.language));
        ASSERT_TRUE(read) << read.error().describe();
        EXPECT_TRUE(read.value()->glyph(c.own).visible()) << c.language;
        EXPECT_TRUE(read.value()->glyph(U'W').visible()) << c.language;
        EXPECT_FALSE(sharedFont()->hasGlyph(c.own)) << c.language << "'s letter in the English font";
    }
    Result<std::unique_ptr<Font>> japanese =
        Font::load(std::string(LG_ASSET_DIR) + "/" + Assets::fontFile("ja"));
    ASSERT_TRUE(japanese);
    EXPECT_FALSE(japanese.value()->hasGlyph(U'\uc694')) << "Korean in the Japanese font";
}

TEST_F(TextTest, MeasureIsTheWidestLineAndTheBlockHeight) {
    Text& t = label("AV", 0.5f);
    // Kerning belongs between two letters and not after the last: the width is the advance of A,
    // the pair's kerning and the advance of V, times the size.
    float line = font->glyph(U'A').advance + font->kerning(U'A', U'V') + font->glyph(U'V').advance;
    Vec2 size = t.measure(*font);
    EXPECT_NEAR(size.x, line * 0.5f, kNear);
    EXPECT_NEAR(size.y, 0.5f, kNear);

    t.setText("A\nAVAV\nV");
    size = t.measure(*font);
    // The middle line is the widest: twice "AV" plus the kerning of the V and A where they meet.
    // The block's height is two line steps and one size: with a line height of 1.2 that would be
    // 0.5 * (2 * 1.2 + 1) = 1.7.
    EXPECT_NEAR(size.x, t.fontSize() * (2 * line + font->kerning(U'V', U'A')), kNear);
    EXPECT_NEAR(size.y, 0.5f * (2 * font->lineHeight() + 1), kNear);
}

TEST_F(TextTest, OneQuadPerVisibleGlyphInTheFontsAtlas) {
    Text& t = label("a b\nc");
    DrawList list = draw(t);
    EXPECT_EQ(list.quadCount(), 3u) << "the blank and the line break draw nothing";
    const Glyph& a = font->glyph(U'a');
    EXPECT_FLOAT_EQ(list.vertices()[3].u, a.u0); // top-left corner
    EXPECT_FLOAT_EQ(list.vertices()[3].v, a.v0);
    EXPECT_EQ(list.batches()[0].texture, font->texture());
}

struct AlignCase {
    TextAlignment alignment;
    float lineStart; // where the pen starts, in line widths from the node
};

TEST_F(TextTest, AlignmentStartsCentresOrEndsTheLineAtTheNode) {
    const AlignCase cases[] = {
        {TextAlignment::Left, 0}, {TextAlignment::Center, -0.5f}, {TextAlignment::Right, -1}};
    for (const AlignCase& c : cases) {
        Text& t = label("HH", 2, {3, 0, 0});
        t.setAlignment(c.alignment);
        float width = t.measure(*font).x;
        DrawList list = draw(t);
        ASSERT_EQ(list.quadCount(), 2u);
        float firstLeft = list.vertices()[0].x;
        EXPECT_NEAR(firstLeft, 3 + c.lineStart * width + font->glyph(U'H').x0 * 2, 1e-3);
    }
}

TEST_F(TextTest, TheBlockIsCentredVerticallyOnTheNode) {
    Text& t = label("H", 1, {0, 2, 0});
    Box one = boundsOf(draw(t));
    // A capital sits on the baseline, which lies ascent below the top of the line.
    float baseline = 2 + 0.5f - font->ascent();
    // One line at size 1 is a block 1 high around y 2, so its top is 2.5; with an ascent of 0.8
    // the baseline would lie at 1.7.
    EXPECT_NEAR(one.minY, baseline + font->glyph(U'H').y0, 1e-3);
    EXPECT_GT(one.maxY, baseline);
    EXPECT_LT(one.maxY, 2.5f);

    t.setText("H\nH\nH"); // three lines: the middle one sits where the single line did
    DrawList three = draw(t);
    ASSERT_EQ(three.quadCount(), 3u);
    // Vertex 4 is the lower left corner of the second line's quad, and vertex 0 that of the first,
    // one line step higher.
    EXPECT_NEAR(three.vertices()[4].y, one.minY, 1e-3);
    EXPECT_NEAR(three.vertices()[0].y - three.vertices()[4].y, font->lineHeight(), 1e-3);
}

// The layout is kept between frames; each change of what it depends on shows in the next one.
TEST_F(TextTest, ANewTextSizeOrAlignmentShowsInTheNextFrameAndMovingNeedsNoNewLayout) {
    Text& t = label("AV", 1);
    const Box first = boundsOf(draw(t));
    t.setText("AVAV");
    const DrawList longer = draw(t);
    EXPECT_EQ(longer.quadCount(), 4u);
    // The factor is below 2 because the margin around the letters counts once in each box and the
    // kerning between V and A may draw the halves together.
    EXPECT_GT(boundsOf(longer).maxX - boundsOf(longer).minX, 1.6f * (first.maxX - first.minX));
    t.setText("AV");
    t.setFontSize(2);
    const Box doubled = boundsOf(draw(t));
    EXPECT_NEAR(doubled.maxX - doubled.minX, 2 * (first.maxX - first.minX), kNear);
    t.setFontSize(1);
    t.setAlignment(TextAlignment::Left);
    // The quads reach the distance spread beyond the letters.
    const float slack = font->distanceSpread() + 0.1f;
    // The centred text lay evenly about the node, so the middle of the first box is roughly the
    // node's x; once the text starts at the node, its left side must be there.
    EXPECT_NEAR(boundsOf(draw(t)).minX, first.minX + (first.maxX - first.minX) * 0.5f, slack)
        << "starts at the node";
    t.node().setLocalPosition({3, 0, 0});
    EXPECT_NEAR(boundsOf(draw(t)).minX, first.minX + (first.maxX - first.minX) * 0.5f + 3, slack)
        << "moved along";
}

TEST_F(TextTest, TheNodesTransformTurnsAndScalesTheText) {
    Text& plain = label("Hi");
    Box flat = boundsOf(draw(plain));
    Text& turned = label("Hi");
    turned.node().setLocalScale({2, 2, 1});
    turned.node().setLocalRotation({0, 0, 90});
    Box big = boundsOf(draw(turned));
    // A quarter turn swaps the sides, so the old width shows up as height, doubled by the scale.
    EXPECT_NEAR(big.maxY - big.minY, 2 * (flat.maxX - flat.minX), 1e-3);
    EXPECT_NEAR(big.maxX - big.minX, 2 * (flat.maxY - flat.minY), 1e-3);
}

TEST_F(TextTest, AnOutlineDrawsEightCopiesBeneathInItsColour) {
    Text& t = label("Ok");
    t.setColor({1, 1, 0, 1});
    t.setOutline({0, 0, 0, 1}, 0.05f);
    DrawList list = draw(t);
    // Two letters drawn nine times: the eight outline copies make quads 0 to 15, and the letters
    // themselves come last as 16 and 17, on top.
    ASSERT_EQ(list.quadCount(), 18u);
    for (std::size_t q = 0; q < 16; ++q)
        EXPECT_FLOAT_EQ(list.vertices()[q * 4].r, 0) << q;
    EXPECT_FLOAT_EQ(list.vertices()[16 * 4].r, 1);
    EXPECT_FLOAT_EQ(list.vertices()[16 * 4].b, 0);
    // The first copy is shifted right by the outline width.
    EXPECT_NEAR(list.vertices()[0].x - list.vertices()[16 * 4].x, 0.05f, kNear);
}

struct Utf8Case {
    const char* what;
    const char* text;
    std::vector<char32_t> glyphs;
};

TEST_F(TextTest, Utf8DecodesAndBrokenBytesDrawAsQuestionMarks) {
    // The snowman is one whole character of three bytes and gives one question mark; a stray byte
    // or an unfinished sequence gives one too. In the stray-byte case the literal is split because
    // "\x80b" would be read as one longer hex number.
    const Utf8Case cases[] = {
        {"Latin-1 letters", "\xc3\xa9t\xc3\xa9", {U'\u00e9', U't', U'\u00e9'}},
        {"a character the font lacks", "\xe2\x98\x83", {U'?'}},
        {"a stray continuation byte",
         "a\x80"
         "b",
         {U'a', U'?', U'b'}},
        {"a cut-off sequence", "a\xc3", {U'a', U'?'}},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list = draw(label(c.text));
        ASSERT_EQ(list.quadCount(), c.glyphs.size());
        for (std::size_t i = 0; i < c.glyphs.size(); ++i)
            EXPECT_FLOAT_EQ(list.vertices()[i * 4 + 3].u, font->glyph(c.glyphs[i]).u0) << i;
    }
}

TEST(TextFont, AFileThatIsNoFontIsAnErrorNamingIt) {
    EngineFixture fx;
    fx.writeAsset(Assets::fontFile("en"), "not a font at all");
    Result<std::unique_ptr<Font>> read = Font::load(fx.assets.path(Assets::fontFile("en")));
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().describe().find(Assets::fontFile("en")), std::string::npos)
        << read.error().describe();
    // The same file asked for through the assets gives no font, and the reason is kept for
    // fontError().
    EXPECT_EQ(fx.assets.font(), nullptr);
    EXPECT_NE(fx.assets.fontError().find(Assets::fontFile("en")), std::string::npos);
}

TEST(TextScene, AnUnknownAlignmentIsAnErrorAndCentres) {
    EngineFixture fx;
    fx.writeAsset("scenes/Label.json", R"({"nodes": [{"name": "title", "components": [
        {"type": "Text", "text": "Hello", "alignment": "middle"}]}]})");
    // A wrong alignment doesn't refuse the scene: it loads, logs the error and the text is
    // centred.
    ASSERT_TRUE(fx.world().loadSceneNow("Label"));
    EXPECT_TRUE(fx.logged(LogLevel::Error, "unknown alignment \"middle\""));
    EXPECT_EQ(fx.world().find("title")->get<Text>()->alignment(), TextAlignment::Center);
}

} // namespace
} // namespace lg::test

namespace lg::test {
namespace {

// Lines in a box: wrapped at spaces and between Chinese or Japanese characters (never before
// their closing marks), shrunk when they cannot wrap, and told apart from what cannot fit.
TEST_F(TextTest, AnyTextWrapsAndShrinksIntoItsBox) {
    Text& t = label("one two three", 1);
    // Measured before a box is set, so it is the full width on one line at size 1.
    const float wideWidth = t.measure(*font).x;
    t.setBox({wideWidth * 0.7f, 3.5f});
    Text::Fit fit = t.fit(*font);
    ASSERT_TRUE(fit.fits);
    EXPECT_EQ(fit.fontSize, 1);
    ASSERT_EQ(fit.lines.size(), 2u);
    // The space at which the line breaks belongs to neither line.
    EXPECT_EQ(fit.lines[0], U"one two");
    EXPECT_EQ(fit.lines[1], U"three");

    t.setText("\xe6\x96\x99\xe7\x90\x86\xe3\x82\x92\xe3\x81\x88\xe3\x82\x89\xe3\x82\x93\xe3\x81\xa7\xe3\x81"
              "\xad\xe3\x80\x82");
    // Nine characters at four to a line would put the full stop alone on the third; the letter
    // before it goes down with it, so the lines hold 4, 3 and 2.
    t.setBox({font->glyph(U'\u6599').advance * 4.5f, 3.5f}); // room for four and a half
    fit = t.fit(*font);
    ASSERT_TRUE(fit.fits);
    ASSERT_EQ(fit.lines.size(), 3u);
    EXPECT_EQ(fit.lines[0].size(), 4u);
    EXPECT_EQ(fit.lines[2], U"\u306d\u3002") << "the full stop never starts a line";

    // Too low for a second line: one line, smaller.
    t.setText("one two three");
    t.setBox({wideWidth * 0.8f, 1.2f});
    fit = t.fit(*font);
    ASSERT_TRUE(fit.fits);
    EXPECT_EQ(fit.lines.size(), 1u);
    // Two lines at full size need at least 2 units of height and the box has 1.2. One line fits
    // the width once the size falls to about 0.8, hence the bound of 0.81.
    EXPECT_LT(fit.fontSize, 0.81f);
    EXPECT_GE(fit.fontSize, Text::kMinFitScale);
    EXPECT_NEAR(t.measure(*font).x, wideWidth * fit.fontSize, 1e-3);

    t.setBox({wideWidth * 0.3f, 1.2f});
    fit = t.fit(*font);
    EXPECT_FALSE(fit.fits) << "not even at the smallest size";
    // When nothing fits, the result still carries the smallest size allowed.
    EXPECT_FLOAT_EQ(fit.fontSize, Text::kMinFitScale);
}

} // namespace
} // namespace lg::test
