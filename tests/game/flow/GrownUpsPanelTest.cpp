// The grown-ups' panel behind the settings gear, through the real pointer path: reached only
// through the check, the consent answer changeable at any time, the notice in pages and the
// links, which need no second check while the panel is up.
#include "game/flow/GrownUpsPanel.h"

#include "engine/render/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "game/flow/GrownUpCheck.h"
#include "game/flow/MainMenu.h"
#include "tests/game/flow/FlowTest.h"
#include "tests/game/flow/GrownUpAnswer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lg {
namespace {

// Gets to the panel by taps alone. open() stops at the check and passCheck() answers it, so tests
// that need the panel up call them in that order.
class GrownUpsPanelTest : public test::FlowTest {
  protected:
    // Works for each scene that has the settings gear. It leaves the check open and the panel
    // still closed; the frame stepped before the first tap lets the scene run once.
    void open(const std::string& scene = "Selection") {
        ASSERT_TRUE(fx.startScene(scene)) << scene;
        fx.step();
        fx.tap("settingsGear");
        fx.tap("settingsGrownUps");
    }
    void passCheck() { test::passGrownUpCheck(fx); }
    std::string textOf(const std::string& name) const { return node(name).get<Text>()->text(); }
    float alphaOf(const std::string& name) const { return node(name).get<SpriteRenderer>()->color().a; }
    // The component sits on the GrownUps node, not on grownUpsPanel, so it can be read while the
    // panel is closed.
    GrownUpsPanel& panel() const { return *node("GrownUps").get<GrownUpsPanel>(); }
};

TEST_F(GrownUpsPanelTest, TheGrownUpsButtonOpensTheCheckAndOnlyAPassOpensThePanel) {
    for (const char* scene : {"Selection", "Making", "Decor"}) {
        test::GameFixture run;
        ASSERT_TRUE(run.startScene(scene)) << scene;
        run.step();
        run.tap("settingsGear");
        run.tap("settingsGrownUps");
        EXPECT_TRUE(run.node("grownUpCheckPanel").activeInHierarchy()) << scene;
        EXPECT_FALSE(run.node("grownUpsPanel").activeInHierarchy()) << scene;
        // Closing the check without an answer must not count as a pass, so the panel is looked at
        // once more.
        run.tap("grownUpCheckClose");
        EXPECT_FALSE(run.node("grownUpsPanel").activeInHierarchy()) << scene;
    }
    open();
    passCheck();
    EXPECT_TRUE(shown("grownUpsPanel"));
    EXPECT_FALSE(shown("grownUpCheckPanel"));
    fx.tap("grownUpsClose");
    EXPECT_FALSE(shown("grownUpsPanel"));
}

TEST_F(GrownUpsPanelTest, AParentChangesTheConsentAnswerAtAnyTimeAndSeesIt) {
    // Stored before the scene starts, so the panel opens on an existing answer.
    fx.prefs.setInt(MainMenu::kConsentKey, 1);
    open();
    passCheck();
    EXPECT_EQ(textOf("grownUpsConsentNow"), "Your answer: Yes");
    // The answer not chosen is the faded one: with Yes stored, No has an alpha below 1 and Yes is
    // fully opaque.
    EXPECT_LT(alphaOf("grownUpsConsentNo"), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf("grownUpsConsentYes"), 1.0f);

    fx.tap("grownUpsConsentNo");
    // The fallback of -1 tells a stored No, which is 0, from a key that was never written.
    EXPECT_EQ(fx.prefs.getInt(MainMenu::kConsentKey, -1), 0);
    EXPECT_EQ(textOf("grownUpsConsentNow"), "Your answer: No");
    EXPECT_LT(alphaOf("grownUpsConsentYes"), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf("grownUpsConsentNo"), 1.0f);

    fx.tap("grownUpsConsentYes");
    EXPECT_EQ(fx.prefs.getInt(MainMenu::kConsentKey, -1), 1);
    // The single line comes from open(). Had either consent tap raised the check again, the count
    // would be 2 or more.
    EXPECT_EQ(std::count_if(fx.logLines.begin(), fx.logLines.end(),
                            [](const LogLine& l) { return l.text == "grown-up check"; }),
              1)
        << "the answers inside the panel need no second check";
}

TEST_F(GrownUpsPanelTest, WithoutAStoredAnswerThePanelSaysSo) {
    open();
    passCheck();
    EXPECT_EQ(textOf("grownUpsConsentNow"), "Not answered yet");
    // Showing the panel must not write a default answer, or an unanswered question would look
    // answered from then on.
    EXPECT_FALSE(fx.prefs.hasKey(MainMenu::kConsentKey));
}

TEST_F(GrownUpsPanelTest, ItsLinksOpenAtOnceWhileItIsUpAndLogTheAddress) {
    open();
    passCheck();
    fx.tap("grownUpsWebPage");
    fx.tap("grownUpsRate");
    // The whole list is compared, so the order follows the taps, web page before rating, and an
    // address opened twice would fail.
    EXPECT_EQ(fx.device.openedUrls, (std::vector<std::string>{"https://littlegrill.example/privacy",
                                                              "market://details?id=com.littlegrill.game"}));
    EXPECT_TRUE(fx.logged("opening https://littlegrill.example/privacy"));
    EXPECT_TRUE(fx.logged("opening market://details?id=com.littlegrill.game"));
    EXPECT_FALSE(shown("grownUpCheckPanel"));
}

TEST_F(GrownUpsPanelTest, TheNoticeTurnsItsPagesWithinItsBounds) {
    open();
    passCheck();
    const std::vector<std::string>& pages = panel().noticePages;
    // Two pages are the least with which turning can be tested, and they keep the last index
    // checked below, size - 2, from going negative.
    ASSERT_GE(pages.size(), 2u);
    // The pages are keys into the string table. A title is the text up to the first line break;
    // without one, find() gives npos and substr() returns the whole text.
    const auto title = [&](std::size_t page) {
        const std::string words = fx.world().assets().strings().text(pages[page]);
        return words.substr(0, words.find('\n'));
    };
    EXPECT_EQ(textOf("grownUpsNoticeTitle"), title(0));
    // Back on the first page has to leave it at 0.
    fx.tap("grownUpsBack");
    EXPECT_EQ(panel().page(), 0);
    // page counts from 0 but the label from 1: with three pages, page 1 reads "2 / 3".
    for (std::size_t page = 1; page < pages.size(); ++page) {
        fx.tap("grownUpsMore");
        EXPECT_EQ(textOf("grownUpsNoticeTitle"), title(page));
        EXPECT_EQ(textOf("grownUpsPage"), std::to_string(page + 1) + " / " + std::to_string(pages.size()));
    }
    fx.tap("grownUpsMore");
    EXPECT_EQ(panel().page(), static_cast<int>(pages.size()) - 1);
    // One Back after the surplus More must turn a page at once. With three pages the index goes
    // from 2 to 1; had the surplus press been counted, it would only return to 2.
    fx.tap("grownUpsBack");
    EXPECT_EQ(panel().page(), static_cast<int>(pages.size()) - 2);
}

TEST_F(GrownUpsPanelTest, TheNoticeNamesEveryKeptPreferenceAndWhatTheGameDoesNot) {
    ASSERT_TRUE(fx.startScene("Selection"));
    std::string notice;
    // The pages are joined so that a phrase may stand on whichever page suits it. The panel need
    // not be open for its list to be read.
    for (const std::string& page : panel().noticePages)
        notice += fx.world().assets().strings().text(page) + "\n";
    // What the game stores (docs/flow.md), in the notice's words.
    for (const char* said : {"the sound and the play settings", "read the privacy note", "answer about ads",
                             "dishes 4, 5 and 6", "unlock video", "pictures of the last 12 plates",
                             // and what it does not do
                             "nothing\nidentifies your child or this device", "sends nothing",
                             "never reads the device's identifier", "not\npersonalised", "web page"})
        EXPECT_NE(notice.find(said), std::string::npos) << said;
}

TEST_F(GrownUpsPanelTest, TheBannerStepsAsideWhileThePanelIsUp) {
    fx.prefs.setInt(MainMenu::kPrivacyKey, 1);
    ASSERT_TRUE(fx.startScene("MainMenu"));
    // The banner has to exist before the panel opens, or hiding it would prove nothing.
    ASSERT_TRUE(fx.runUntil([&] { return ads().hasBannerView(); }, 10));
    // loadScene() keeps the same world, so the facade and its banner go along into Selection; a
    // new fixture would start without them.
    fx.world().loadScene("Selection");
    fx.step(2);
    fx.tap("settingsGear");
    fx.tap("settingsGrownUps");
    passCheck();
    EXPECT_EQ(ads().statusOfBanner, BannerStatus::Hide);
    fx.tap("grownUpsClose");
    // Closing the panel must bring the banner back, not just leave it hidden until the next scene.
    EXPECT_EQ(ads().statusOfBanner, BannerStatus::Show);
}

} // namespace
} // namespace lg
