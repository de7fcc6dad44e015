// The grown-up check through the real pointer path: every link out of the main menu and the
// consent answer wait for it; passing it runs what was asked, anything else runs nothing, and
// three misses in a row keep it shut for a minute.
#include "game/flow/GrownUpCheck.h"

#include "engine/render/Text.h"
#include "game/flow/MainMenu.h"
#include "tests/game/flow/FlowTest.h"
#include "tests/game/flow/GrownUpAnswer.h"

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace lg {
namespace {

// Compared in full with what the device opened, so a change to the game's addresses has to be
// followed here.
constexpr const char* kWebPage = "https://littlegrill.example/privacy";
constexpr const char* kStorePage = "market://details?id=com.littlegrill.game";

// The main menu and its check in one fixture, with what a grown-up (or a child) does to it.
class CheckDriver {
  public:
    // Only a reference is kept, so the fixture must be made before the driver.
    explicit CheckDriver(test::GameFixture& fixture) : fx(fixture) {
        // How many addresses had opened when each "opening" line was written.
        fx.log.addSink([this](const LogLine& line) {
            // rfind with position 0 can match only at the start, which makes it a prefix test. The
            // count shows the order of events: if the line is written before the first address
            // opens, the entry is 0; if it came after, it would be 1.
            if (line.text.rfind("opening ", 0) == 0) openedWhenLogged.push_back(fx.device.openedUrls.size());
        });
    }
    bool launch(bool privacyRead = true) {
        // Has to be stored before the scene starts. Without it the menu opens as on a first
        // launch, with the privacy panel up.
        if (privacyRead) fx.prefs.setInt(MainMenu::kPrivacyKey, 1);
        if (!fx.startScene("MainMenu")) return false;
        fx.step();
        return true;
    }
    bool shown(const std::string& name) const { return fx.node(name).activeInHierarchy(); }
    bool checkShown() const { return shown("grownUpCheckPanel"); }
    std::string question() const { return fx.node("grownUpQuestion").get<Text>()->text(); }

    std::array<int, GrownUpCheck::kDigits> asked() const { return test::askedNumbers(fx); }
    void tapKey(int digit) { test::tapGrownUpKey(fx, digit); }
    void answerRight() { test::passGrownUpCheck(fx); }
    // A key that is not the one asked for at `step`, nor one asked for earlier.
    int wrongKey(int step = 0) const {
        // Starts from the right key for this step and moves on, wrapping from 9 to 0, until the
        // key is none of those asked for up to the step. With 3, 2, 5 asked for and step 1, it
        // tries 2, then 3, and settles on 4. It may return a number asked for later, which is
        // still wrong at this step. At most three of the ten keys are ruled out, so the loop ends.
        const auto digits = asked();
        int key = digits[step];
        while (std::find(digits.begin(), digits.begin() + step + 1, key) != digits.begin() + step + 1)
            key = (key + 1) % 10;
        return key;
    }
    std::vector<Vec3> keyPlaces() const {
        std::vector<Vec3> places;
        // Stored by digit, so two snapshots are compared key by key and differ as soon as one key
        // has moved.
        for (int d = 0; d < 10; ++d)
            places.push_back(fx.node("grownUpKey" + std::to_string(d)).localPosition());
        return places;
    }
    int logged(const std::string& text) const {
        int n = 0;
        // The whole line must match, so counting "grown-up check" leaves out "grown-up check
        // passed" and "grown-up check failed".
        for (const LogLine& line : fx.logLines)
            n += line.level == LogLevel::Info && line.text == text;
        return n;
    }

    test::GameFixture& fx;
    std::vector<std::size_t> openedWhenLogged;
};

class GrownUpCheckTest : public test::FlowTest {
  protected:
    // The base class builds fx before this member, so the driver can take it here.
    CheckDriver check{fx};
};

TEST_F(GrownUpCheckTest, RateOpensTheCheckAndOnlyTheRightNumbersOpenTheStorePage) {
    check.launch();
    fx.tap("rate");
    ASSERT_TRUE(check.checkShown());
    EXPECT_EQ(check.logged("grown-up check"), 1);
    EXPECT_TRUE(fx.device.openedUrls.empty()) << "nothing leaves before the answer";

    // Read once, while the check is open, and kept for the whole answer.
    const auto digits = check.asked();
    for (int d : digits) {
        // Checked before each of the three taps, so two right numbers out of three must still open
        // nothing.
        EXPECT_TRUE(fx.device.openedUrls.empty());
        check.tapKey(d);
    }
    EXPECT_FALSE(check.checkShown());
    EXPECT_EQ(check.logged("grown-up check passed"), 1);
    EXPECT_EQ(fx.device.openedUrls, std::vector<std::string>{kStorePage});
    EXPECT_EQ(check.logged(std::string("opening ") + kStorePage), 1);
    EXPECT_EQ(check.openedWhenLogged, std::vector<std::size_t>{0})
        << "the line comes just before the address opens";
}

TEST_F(GrownUpCheckTest, EveryLinkOutOfTheMenuWaitsForTheCheck) {
    // On a first launch the privacy panel is already up and its link can be tapped at once; once
    // the notice has been read, "privacybtn" has to bring the panel up first. That is why the same
    // link appears in two cases.
    const struct {
        bool privacyRead;
        std::vector<const char*> taps;
        const char* address;
    } cases[] = {
        {true, {"web"}, kWebPage},
        {true, {"rate"}, kStorePage},
        {false, {"privacyWebPage"}, kWebPage},
        {true, {"privacybtn", "privacyWebPage"}, kWebPage},
    };
    for (const auto& c : cases) {
        // Each case ends by closing the check, which counts as a miss. Four of those in one
        // fixture would hold the check shut before the last case.
        test::GameFixture run;
        if (c.privacyRead) run.prefs.setInt(MainMenu::kPrivacyKey, 1);
        ASSERT_TRUE(run.startScene("MainMenu"));
        run.step();
        for (const char* name : c.taps)
            run.tap(name);
        EXPECT_TRUE(run.device.openedUrls.empty()) << c.taps.back();
        EXPECT_TRUE(run.node("grownUpCheckPanel").activeInHierarchy()) << c.taps.back();
        run.tap("grownUpCheckClose");
        EXPECT_TRUE(run.device.openedUrls.empty()) << c.taps.back();
    }
}

TEST_F(GrownUpCheckTest, TheFacadesRateUsGoesThroughTheCheckToo) {
    check.launch();
    ads().RateUs();
    ASSERT_TRUE(check.checkShown());
    check.answerRight();
    // Built from the facade's own PackageName, not from kStorePage, because this road does not
    // start at the menu's button.
    EXPECT_EQ(fx.device.openedUrls, std::vector<std::string>{"market://details?id=" + ads().PackageName});
}

TEST(GrownUpCheckMisses,
     AWrongKeyATapBesideTheKeysTheCloseButtonTheBackKeyOrTwentySecondsCloseItWithNothingDone) {
    const struct {
        const char* what;
        std::function<void(CheckDriver&)> miss;
    } misses[] = {
        {"a wrong first key", [](CheckDriver& c) { c.tapKey(c.wrongKey()); }},
        {"a wrong second key",
         [](CheckDriver& c) {
             // The key differs from the first two numbers, so the miss can come only from the
             // second tap: with 7, 2, 5 asked for, the taps are 7 and then 3.
             const int second = c.wrongKey(1);
             c.tapKey(c.asked()[0]);
             c.tapKey(second);
         }},
        {"a tap on the dim above the panel",
         [](CheckDriver& c) {
             // A bare point instead of a node name, so it depends on the layout: it must stay on
             // the dim, outside the panel.
             c.fx.tap(Vec2{0, 4.6f});
         }},
        {"a tap on the panel beside the keys",
         [](CheckDriver& c) {
             // The keys change places at each opening, so this point has to be clear of every
             // place a key can take, or the case would sometimes tap a key.
             c.fx.tap(Vec2{-4.7f, -3.0f});
         }},
        {"the close button", [](CheckDriver& c) { c.fx.tap("grownUpCheckClose"); }},
        {"the back key", [](CheckDriver& c) { c.fx.pressBack(); }},
        {"twenty seconds", [](CheckDriver& c) { c.fx.runFor(GrownUpCheck::kAnswerSeconds + 0.1); }},
    };
    for (const auto& m : misses) {
        test::GameFixture fx;
        CheckDriver check(fx);
        ASSERT_TRUE(check.launch());
        fx.tap("rate");
        ASSERT_TRUE(check.checkShown()) << m.what;
        m.miss(check);
        EXPECT_FALSE(check.checkShown()) << m.what;
        // One miss must be reported exactly once, whichever way the check was closed.
        EXPECT_EQ(check.logged("grown-up check failed"), 1) << m.what;
        EXPECT_EQ(check.logged("grown-up check passed"), 0) << m.what;
        EXPECT_TRUE(fx.device.openedUrls.empty()) << m.what;
        // What was asked is forgotten: passing the next check opens only what that one asked.
        fx.tap("web");
        check.answerRight();
        // Had the missed "rate" been remembered, the store page would be in this list too.
        EXPECT_EQ(fx.device.openedUrls, std::vector<std::string>{kWebPage}) << m.what;
    }
}

TEST_F(GrownUpCheckTest, TheCheckWaitsTwentySecondsForAnAnswer) {
    check.launch();
    fx.tap("web");
    // One second short of the limit, the counterpart of the miss that waits just past it: together
    // they pin the time from both sides.
    fx.runFor(GrownUpCheck::kAnswerSeconds - 1);
    ASSERT_TRUE(check.checkShown());
    check.answerRight();
    EXPECT_EQ(fx.device.openedUrls, std::vector<std::string>{kWebPage});
}

TEST_F(GrownUpCheckTest, EachOpeningAsksNewNumbersOnKeysInNewPlaces) {
    check.launch();
    fx.tap("web");
    const std::string firstQuestion = check.question();
    const std::vector<Vec3> firstPlaces = check.keyPlaces();
    // Closing counts as one miss, which is below the number that holds the check, so the next tap
    // can open it again.
    fx.tap("grownUpCheckClose");
    fx.tap("web");
    EXPECT_NE(check.question(), firstQuestion);
    EXPECT_NE(check.keyPlaces(), firstPlaces);
    const auto digits = check.asked();
    // The three comparisons cover each pair, so no number is asked for twice in one question.
    EXPECT_NE(digits[0], digits[1]);
    EXPECT_NE(digits[1], digits[2]);
    EXPECT_NE(digits[0], digits[2]);
}

TEST_F(GrownUpCheckTest, ThreeMissesInARowHoldItClosedForAMinuteInEveryScene) {
    check.launch();
    for (int i = 0; i < GrownUpCheck::kMissesBeforeHold; ++i) {
        fx.tap("rate");
        ASSERT_TRUE(check.checkShown()) << i;
        check.tapKey(check.wrongKey());
    }
    fx.tap("rate");
    EXPECT_FALSE(check.checkShown());
    // The tap made during the hold must not add a line: the check was not opened at all, rather
    // than opened and closed again.
    EXPECT_EQ(check.logged("grown-up check"), GrownUpCheck::kMissesBeforeHold);

    // Another scene's check is held too.
    fx.world().loadScene("Selection");
    // The new scene needs frames to come in before its nodes can be tapped.
    fx.step(2);
    fx.tap("settingsGear");
    fx.tap("settingsGrownUps");
    EXPECT_FALSE(check.checkShown());

    // Counted from here, some frames after the last miss, so a full hold has passed for certain.
    // The settings panel stays open meanwhile, which is why the gear is not tapped again.
    fx.runFor(GrownUpCheck::kHoldSeconds);
    fx.tap("settingsGrownUps");
    ASSERT_TRUE(check.checkShown()) << "the hold is over after a minute";
    check.answerRight();
    // The pass runs what was asked for in this scene, not one of the "rate" requests missed in the
    // menu.
    EXPECT_TRUE(check.shown("grownUpsPanel"));
}

TEST_F(GrownUpCheckTest, APassBetweenMissesStartsTheCountAgain) {
    check.launch();
    for (int round = 0; round < 2; ++round) {
        // One miss fewer than the hold needs. Over the two rounds the misses add up to more than
        // the limit, so the second round opens the check only if the pass in the first one cleared
        // the count.
        for (int i = 0; i < GrownUpCheck::kMissesBeforeHold - 1; ++i) {
            fx.tap("rate");
            check.tapKey(check.wrongKey());
        }
        fx.tap("web");
        ASSERT_TRUE(check.checkShown()) << round;
        check.answerRight();
    }
    EXPECT_EQ(fx.device.openedUrls, (std::vector<std::string>{kWebPage, kWebPage}));
}

TEST_F(GrownUpCheckTest, TheConsentAnswerOfThePrivacyPanelIsAGrownUpsChoice) {
    check.launch(false);
    fx.tap("consentNo");
    ASSERT_TRUE(check.checkShown());
    check.tapKey(check.wrongKey());
    // The stored answer is 1 before anybody has chosen. The default of -1 tells a missing key
    // apart from a stored 0 or 1.
    EXPECT_EQ(fx.prefs.getInt(MainMenu::kConsentKey, -1), 1) << "a miss leaves the answer";
    EXPECT_TRUE(shown("consentPanel"));

    fx.tap("consentNo");
    check.answerRight();
    EXPECT_EQ(fx.prefs.getInt(MainMenu::kConsentKey, -1), 0);
    // Only the question goes away once it is answered; the notice around it stays until its own
    // button closes it.
    EXPECT_FALSE(shown("consentPanel"));
    EXPECT_TRUE(shown("privacyPanel"));
}

TEST_F(GrownUpCheckTest, ThePrivacyPanelsOkStaysAPlainTap) {
    check.launch(false);
    fx.tap("privacyOk");
    EXPECT_FALSE(shown("privacyPanel"));
    EXPECT_EQ(fx.prefs.getInt(MainMenu::kPrivacyKey), 1);
    // No opening is logged, so the check did not even come up briefly.
    EXPECT_EQ(check.logged("grown-up check"), 0);
}

TEST_F(GrownUpCheckTest, TheBannerStepsAsideWhileTheCheckIsUpAndComesBack) {
    check.launch();
    // The banner arrives some time after the launch, and without one the two status checks below
    // would prove nothing.
    ASSERT_TRUE(fx.runUntil([&] { return ads().hasBannerView(); }, 10));
    fx.tap("rate");
    EXPECT_EQ(ads().statusOfBanner, BannerStatus::Hide);
    fx.tap("grownUpCheckClose");
    EXPECT_EQ(ads().statusOfBanner, BannerStatus::Show);
}

TEST_F(GrownUpCheckTest, OnAFirstLaunchTheCheckStartsNoAdvertising) {
    check.launch(false);
    fx.tap("privacyWebPage");
    check.answerRight();
    // Gives advertising time to show itself, in case passing the check had set it off.
    fx.runFor(3);
    EXPECT_FALSE(ads().hasBannerView());
    EXPECT_FALSE(ads().initialized);
}

// A child who cannot read yet, tapping anywhere on the menu for ten minutes (and sent back to
// the menu whenever a tap took it elsewhere), meets the check and never leaves the game.
TEST(GrownUpCheckRandomChild, TenMinutesOfRandomTapsOnTheMenuOpenNoLinkAndChangeNoAnswer) {
    test::GameFixture fx;
    CheckDriver check(fx);
    ASSERT_TRUE(check.launch(false));
    // A fixed seed repeats the same taps on every run, so a failure can be reproduced.
    std::mt19937 child(20261225);
    const Rect screen = fx.world().camera().visibleRect();
    std::uniform_real_distribution<float> x(screen.minX, screen.maxX), y(screen.minY, screen.maxY);
    std::uniform_int_distribution<int> pause(3, 40); // frames between taps
    // Ten minutes of game time turned into frames, so the test does not depend on the speed of the
    // machine.
    const int frames = static_cast<int>(600 / test::GameFixture::kFrame);
    for (int frame = 0; frame < frames;) {
        // A tap on "play", for instance, leads away from the menu. The frames spent on the way
        // back count towards the ten minutes.
        if (fx.world().currentSceneName() != "MainMenu") {
            fx.world().loadScene("MainMenu");
            fx.step(2);
            frame += 2;
        }
        fx.tap(Vec2{x(child), y(child)});
        const int wait = pause(child);
        fx.step(wait);
        // Adds two frames for the tap and the pause that followed it. The loop header has no step
        // of its own, so these additions are what ends it.
        frame += 2 + wait;
    }
    // Without this, the checks below would also pass if no tap had ever hit a link.
    EXPECT_GT(check.logged("grown-up check"), 0) << "the child never met the check";
    EXPECT_EQ(check.logged("grown-up check passed"), 0);
    EXPECT_TRUE(fx.device.openedUrls.empty());
    // Still the value stored at the first launch: a change would mean that the consent question
    // was answered without a grown-up.
    EXPECT_EQ(fx.prefs.getInt(MainMenu::kConsentKey, -1), 1);
}

TEST(GrownUpCheckOutsideAScene, WithoutACheckNothingLeavesAndTheErrorSaysWhere) {
    test::GameFixture fx;
    ASSERT_TRUE(fx.startScene("Demo"));
    fx.step();
    bool ran = false;
    // Called directly, since this scene has no check to open. The request must be dropped, not run
    // unchecked, and the log has to name the scene.
    GrownUpCheck::ask(fx.world(), [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(fx.logged("no grown-up check in scene \"Demo\""));
}

} // namespace
} // namespace lg
