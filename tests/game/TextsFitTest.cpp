// Every word of every language in the room its scene gives it, on the four screen shapes we
// check: each string wraps and shrinks into its text's box (no smaller than Text allows), the
// baked font has every character, and the boxes of what shows lie on the screen.

#include "engine/core/Language.h"
#include "engine/core/Utf8.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Text.h"
#include "game/flow/GrownUpCheck.h"
#include "game/flow/GrownUpsPanel.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace lg {
namespace {

using test::GameFixture;

struct Shape {
    int width, height;
};
const Shape kShapes[] = {{2400, 1080}, {915, 412}, {2048, 1536}, {1280, 720}};
const char* const kScenes[] = {"MainMenu", "LoadingScene", "Selection", "Making", "Decor"};

// What each text set by the game's code may say, by its node, in the current language.
std::vector<std::string> codeTexts(const std::string& node, const StringTable& strings) {
    if (node == "grownUpQuestion") {
        // The longest number words of the language, three times.
        std::array<int, GrownUpCheck::kDigits> longest{};
        std::size_t most = 0;
        for (int d = 0; d < 10; ++d)
            if (const std::size_t length = decodeUtf8(strings.text("number." + std::to_string(d))).size();
                length > most)
                most = length, longest.fill(d);
        return {StringTable::format(strings.text("check.question"),
                                    {{"numbers", GrownUpCheck::inWords(strings, longest)}})};
    }
    if (node == "grownUpsConsentNow")
        return {strings.text("grownUps.consentNone"), strings.text("grownUps.consentYes"),
                strings.text("grownUps.consentNo")};
    std::vector<std::string> pages;
    for (const char* page : {"grownUps.page1", "grownUps.page2", "grownUps.page3"}) {
        const std::string words = strings.text(page);
        const std::size_t titleEnd = words.find('\n');
        pages.push_back(node == "grownUpsNoticeTitle" ? words.substr(0, titleEnd)
                                                      : words.substr(titleEnd + 1));
    }
    if (node == "grownUpsNoticeTitle" || node == "grownUpsNotice") return pages;
    if (node == "switchPaceValue")
        return {StringTable::format(strings.text("playSettings.seconds"), {{"n", "2,5"}})};
    if (node == "musicVolumeValue" || node == "effectsVolumeValue")
        return {StringTable::format(strings.text("playSettings.percent"), {{"n", "100"}})};
    return {};
}

class TextsFitTest : public ::testing::Test {
  protected:
    // The words fit the text's box, and the current language's font draws every character.
    void expectFits(const Text& text, const std::string& words, const std::string& where) {
        const Font* font = fx.world().assets().font();
        ASSERT_NE(font, nullptr) << where << ": " << fx.world().assets().fontError();
        for (char32_t c : decodeUtf8(words)) {
            if (c == U'\n') continue;
            EXPECT_TRUE(font->hasGlyph(c)) << where << ": no glyph for U+" << std::hex << +c;
        }
        Text probe;
        probe.setText(words);
        probe.setFontSize(text.fontSize());
        probe.setBox(text.box());
        const Text::Fit fit = probe.fit(*font);
        EXPECT_TRUE(fit.fits) << where << ": \"" << words << "\" does not fit its box " << text.box().x
                              << " x " << text.box().y;
        ++checked;
    }
    GameFixture fx;
    int checked = 0;
};

TEST_F(TextsFitTest, EveryStringOfEveryLanguageFitsItsBoxWithEveryGlyph) {
    for (const Language& language : languages::all()) {
        ASSERT_TRUE(fx.world().assets().setLanguage(language.tag)) << language.tag;
        const StringTable& strings = fx.world().assets().strings();
        for (const char* scene : kScenes) {
            ASSERT_TRUE(fx.startScene(scene, 1)) << scene;
            fx.world().forEachNode([&](Node& node) {
                const Text* text = node.get<Text>();
                if (!text) return;
                const std::string where = std::string(language.tag) + " " + scene + "/" + node.name();
                if (text->box().x <= 0) {
                    // Only marks and digits go without a box: they read the same everywhere.
                    EXPECT_TRUE(text->key().empty()) << where << " has a key but no box";
                    return;
                }
                if (!text->key().empty()) return expectFits(*text, text->text(), where);
                for (const std::string& words : codeTexts(node.name(), strings))
                    expectFits(*text, words, where);
            });
        }
    }
    EXPECT_GT(checked, 14 * 50);
}

// The house ad's countdowns, for every count they show, in every language.
TEST_F(TextsFitTest, TheAdCountdownsFitForEveryCount) {
    Text countdown;
    countdown.setFontSize(0.5f);
    countdown.setBox({8.4f, 0.6f});
    for (const Language& language : languages::all()) {
        ASSERT_TRUE(fx.world().assets().setLanguage(language.tag));
        const StringTable& strings = fx.world().assets().strings();
        for (int n = 0; n <= 30; ++n)
            for (const char* key : {"ad.closeIn", "ad.rewardIn"})
                expectFits(countdown, strings.plural(key, n), std::string(language.tag) + " " + key);
        expectFits(countdown, strings.text("ad.rewardEarned"),
                   std::string(language.tag) + " ad.rewardEarned");
    }
}

// A box lies on the screen when its text shows, whatever the screen's shape.
TEST_F(TextsFitTest, TheBoxesOfWhatShowsLieOnEveryScreenShape) {
    for (const char* scene : kScenes)
        for (const Shape& shape : kShapes) {
            ASSERT_TRUE(fx.startScene(scene, 1));
            fx.world().camera().setScreenSize(shape.width, shape.height);
            fx.runFor(1); // the anchors pin, the set-up slides in
            const Rect screen = fx.world().camera().visibleRect();
            fx.world().forEachNode([&](Node& node) {
                const Text* text = node.get<Text>();
                if (!text || text->box().x <= 0 || !node.activeInHierarchy()) return;
                const Affine m = node.worldMatrix();
                const float left = text->alignment() == TextAlignment::Left    ? 0
                                   : text->alignment() == TextAlignment::Right ? -text->box().x
                                                                               : -text->box().x / 2;
                for (Vec2 corner :
                     {Vec2{left, -text->box().y / 2}, Vec2{left + text->box().x, text->box().y / 2}}) {
                    const Vec2 p = m.apply(corner);
                    EXPECT_TRUE(p.x >= screen.minX - 1e-3f && p.x <= screen.maxX + 1e-3f &&
                                p.y >= screen.minY - 1e-3f && p.y <= screen.maxY + 1e-3f)
                        << scene << " " << shape.width << "x" << shape.height << ": " << node.name()
                        << " reaches " << p.x << ", " << p.y;
                }
            });
        }
}

} // namespace
} // namespace lg
