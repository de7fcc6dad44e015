// The game's language: from --lang, else the grown-ups' stored choice, else the system's; the
// panel's language pill steps through every shipped language and every text follows at once.
#include "game/flow/LanguageChoice.h"

#include "engine/core/Language.h"
#include "engine/core/Utf8.h"
#include "engine/render/Assets.h"
#include "engine/render/Text.h"
#include "game/flow/GrownUpCheck.h"
#include "tests/engine/render/FakeShelf.h"
#include "tests/game/flow/FlowTest.h"
#include "tests/game/flow/GrownUpAnswer.h"

#include <set>
#include <string>

namespace lg {
namespace {

class LanguageChoiceTest : public test::FlowTest {
  protected:
    std::string textOf(const std::string& name) const { return node(name).get<Text>()->text(); }
    void openPanel() {
        ASSERT_TRUE(fx.startScene("Selection"));
        fx.step();
        fx.tap("settingsGear");
        fx.tap("settingsGrownUps");
        test::passGrownUpCheck(fx);
    }
};

TEST_F(LanguageChoiceTest, TheCommandLineWinsOverTheStoredChoiceWhichWinsOverTheSystem) {
    EXPECT_EQ(LanguageChoice::startLanguage(fx.world(), "", "de"), "de");
    EXPECT_EQ(LanguageChoice::startLanguage(fx.world(), "", "sv"), "en");
    fx.prefs.setInt(languages::kPrefsKey, languages::storedCode("ko"));
    EXPECT_EQ(LanguageChoice::startLanguage(fx.world(), "", "de"), "ko");
    EXPECT_EQ(LanguageChoice::startLanguage(fx.world(), "uk", "de"), "uk");
    fx.prefs.setInt(languages::kPrefsKey, 77); // from a later version of the game, or a broken store
    EXPECT_EQ(LanguageChoice::startLanguage(fx.world(), "", "de"), "de");
}

TEST_F(LanguageChoiceTest, ThePillStepsThroughEveryLanguageStoresItAndEveryTextFollows) {
    openPanel();
    std::set<std::string> seen;
    for (std::size_t i = 0; i < languages::all().size(); ++i) {
        const std::string tag = fx.world().assets().language();
        seen.insert(tag);
        const StringTable& strings = fx.world().assets().strings();
        EXPECT_EQ(textOf("heading"), strings.text("selection.heading")) << tag;
        EXPECT_EQ(textOf("grownUpsConsentNow"), strings.text("grownUps.consentNone")) << tag;
        fx.tap("grownUpsLanguage");
        EXPECT_EQ(fx.prefs.getInt(languages::kPrefsKey),
                  languages::storedCode(fx.world().assets().language()));
        EXPECT_TRUE(fx.logged("language " + fx.world().assets().language()));
    }
    EXPECT_EQ(seen.size(), languages::all().size());
    EXPECT_EQ(fx.world().assets().language(), "en") << "round to the first again";
}

// In a page the next language's font may still be downloading: the pill's press waits for it
// (the page shows its wait) instead of drawing the new words without their letters.
TEST_F(LanguageChoiceTest, TheNextLanguageWaitsForItsFontThenEveryTextFollows) {
    openPanel();
    test::FakeShelf shelf;
    const std::string spanish = fx.world().assets().path(Assets::fontFile("es"));
    shelf.states[spanish] = test::FakeShelf::State::Coming;
    fx.world().assets().useImageShelf(&shelf);
    fx.tap("grownUpsLanguage");
    fx.step();
    EXPECT_EQ(fx.world().assets().language(), "en");
    EXPECT_FALSE(fx.prefs.hasKey(languages::kPrefsKey));
    EXPECT_EQ(shelf.hurried.back(), spanish);

    shelf.states.erase(spanish); // written into the asset folder
    fx.step();
    EXPECT_EQ(fx.world().assets().language(), "es");
    EXPECT_EQ(fx.prefs.getInt(languages::kPrefsKey), languages::storedCode("es"));
    EXPECT_EQ(textOf("heading"), fx.world().assets().strings().text("selection.heading"));
    fx.world().assets().useImageShelf(nullptr);
}

TEST_F(LanguageChoiceTest, AMissingTableKeepsTheLanguageAndSaysWhy) {
    EXPECT_FALSE(LanguageChoice::apply(fx.world(), "xx"));
    EXPECT_EQ(fx.world().assets().language(), "en");
    EXPECT_TRUE(fx.logged("strings/xx.json"));
}

// In every language the check asks in number words, never digits, so it is as hard for a
// child who cannot read yet as it is in English; a grown-up reading the words passes it.
TEST_F(LanguageChoiceTest, TheCheckAsksInNumberWordsInEveryLanguage) {
    for (const Language& language : languages::all()) {
        ASSERT_TRUE(LanguageChoice::apply(fx.world(), language.tag));
        const StringTable& strings = fx.world().assets().strings();
        std::set<std::string> words;
        for (int d = 0; d < 10; ++d) {
            const std::string word = strings.text("number." + std::to_string(d));
            for (char32_t c : decodeUtf8(word))
                EXPECT_FALSE(c >= U'0' && c <= U'9') << language.tag << ": " << word;
            words.insert(word);
        }
        EXPECT_EQ(words.size(), 10u) << language.tag << ": two numbers share a word";
        const std::string asked = GrownUpCheck::inWords(strings, {7, 2, 9});
        for (char32_t c : decodeUtf8(asked))
            EXPECT_FALSE(c >= U'0' && c <= U'9') << language.tag << ": " << asked;
        EXPECT_NE(asked.find(strings.text("number.7")), std::string::npos);
    }
}

} // namespace
} // namespace lg
