// The hand-off through the loading scene: which display shows, with and without internet and
// from the main menu or elsewhere, the three seconds to the target, and the direct hop of
// GoToNextSceneDirect.
#include "game/flow/LoadingScene.h"

#include "engine/render/SpriteRenderer.h"
#include "game/flow/GoToNextSceneDirect.h"
#include "tests/game/flow/FlowTest.h"

#include <string>

namespace lg {
namespace {

// Drives the loading scene and the direct hop frame by frame in a simulated world and checks what
// shows, what is requested and when the target opens. The base fixture registers a small "Target"
// scene that counts its loads and begins in "Start", which holds the ad facade; handOff then
// writes the round's shared state and steps into the loading scene. Table tests build a fresh
// fixture for each case instead. The hop fixture extends the first with a scene holding one
// button. Time checks allow one and a half frames of slack, since events land on whole frames.
constexpr double kFrame = test::GameFixture::kFrame;

class LoadingSceneTest : public test::FlowTest {
  protected:
    void SetUp() override {
        fx.world().registerScene("Target", [this](World& w) {
            w.createNode("target");
            ++targetLoads;
        });
        // The ad facade has to exist before a hand-off, because the banner test compares the
        // instance found before it with the one found after it.
        fx.world().registerScene("Start",
                                 [](World& w) { w.createNode("AdsManager").addComponent<MobAdsNetwork>(); });
        ASSERT_TRUE(fx.startScene("Start"));
    }
    // Hands off as a caller does, and runs the frame in which the loading scene comes up and
    // the one in which it starts.
    void handOff(const std::string& previous) {
        // Set before the loading scene starts, because the choice between the two displays depends
        // on it.
        fx.round().PreviousScene = previous;
        LoadingScene::handOff(fx.world(), "Target");
        fx.step();
        ASSERT_EQ(fx.world().currentSceneName(), "LoadingScene");
        fx.step();
    }

    int targetLoads = 0;
};

// The display depends on both inputs, the request on one. "loadingAd" needs internet and a
// previous scene other than "MainMenu", while the interstitial is asked for even offline, as the
// third row shows. The last row pins the comparison as case-sensitive: "mainmenu" counts as coming
// from elsewhere.
TEST_F(LoadingSceneTest, TheDisplayAndTheInterstitialDependOnTheInternetAndOnWhoHandedOff) {
    const struct {
        const char* previous;
        bool online;
        const char* display;
        bool asksForAnAd;
    } cases[] = {{"MainMenu", true, "loadingPlain", false},
                 {"", true, "loadingAd", true},
                 {"", false, "loadingPlain", true},
                 {"MainMenu", false, "loadingPlain", false},
                 {"mainmenu", true, "loadingAd", true}};
    for (const auto& c : cases) {
        // A new fixture and new networks for each case keep the request count starting from zero
        // and the round's state free of the previous case.
        test::GameFixture run;
        test::FakeAdNetworks networks;
        run.device.online = c.online;
        run.world().registerScene("Target", [](World& w) { w.createNode("target"); });
        run.round().PreviousScene = c.previous;
        // Both fields are written by hand and the scene is started directly, so these cases do not
        // pass through LoadingScene::handOff.
        run.round().SceneName = "Target";
        ASSERT_TRUE(run.startScene("LoadingScene"));
        run.step();
        std::string where = std::string("from \"") + c.previous + "\", " + (c.online ? "online" : "offline");
        EXPECT_EQ(run.find("loadingPlain") != nullptr, std::string(c.display) == "loadingPlain") << where;
        EXPECT_EQ(run.find("loadingAd") != nullptr, std::string(c.display) == "loadingAd") << where;

        const double started = run.world().time();
        // Stops on the first frame later than 1.5 frames before the two-second mark, which is
        // still short of it. The second wait ends past the mark by the same margin, so rounding in
        // the clock cannot tip either check.
        run.runUntil([&] { return run.world().time() - started > 2 - kFrame * 1.5; });
        EXPECT_EQ(networks.interstitialRequests(), 0) << where << ": not before 2 s";
        run.runUntil([&] { return run.world().time() - started > 2 + kFrame * 1.5; });
        EXPECT_EQ(networks.interstitialRequests(), c.asksForAnAd ? 1 : 0) << where;
        // About one second is left of the three, so 1.1 s is enough. The count is checked again
        // afterwards to show that opening the target brings no second request.
        EXPECT_TRUE(run.runUntil([&] { return run.world().currentSceneName() == "Target"; }, 1.1)) << where;
        EXPECT_EQ(networks.interstitialRequests(), c.asksForAnAd ? 1 : 0) << where;
    }
}

TEST_F(LoadingSceneTest, TheTargetOpensThreeSecondsAfterTheLoadingSceneStartedAndPreviousIsCleared) {
    handOff("MainMenu");
    // Taken after the second frame of handOff, the one in which the loading scene starts, since
    // the three seconds run from there and not from the call.
    const double started = fx.world().time();
    fx.runUntil([&] { return fx.world().currentSceneName() == "Target"; }, 5);
    ASSERT_EQ(fx.world().currentSceneName(), "Target");
    EXPECT_NEAR(fx.world().time() - started, 3.0, kFrame * 1.5);
    EXPECT_EQ(targetLoads, 1);
    // Left at "MainMenu", the value would make a later hand-off that does not set it look like one
    // from the menu.
    EXPECT_EQ(fx.round().PreviousScene, "");
}

TEST_F(LoadingSceneTest, TheLoadingSceneAsksForTheBannerWhenItStarts) {
    // Hidden first, so that the Show found at the end must have been set during the hand-off.
    ads().HideBanner();
    MobAdsNetwork* facade = MobAdsNetwork::instance(fx.world());
    handOff("");
    EXPECT_EQ(MobAdsNetwork::instance(fx.world()), facade) << "the facade survives the hand-off";
    EXPECT_EQ(facade->statusOfBanner, BannerStatus::Show);
}

TEST_F(LoadingSceneTest, TheBackKeyCannotCutTheLoadingShort) {
    handOff("");
    // The waits add up to 2.5 s, with the key pressed after the first. The scene must still be up
    // then, and the target must still open within the following second.
    fx.runFor(1);
    fx.pressBack();
    fx.runFor(1.5);
    EXPECT_EQ(fx.world().currentSceneName(), "LoadingScene");
    EXPECT_TRUE(runUntilScene("Target", 1));
}

TEST_F(LoadingSceneTest, AfterAHandOffFromTheMenuTheNextOneShowsTheAdDisplay) {
    handOff("MainMenu");
    ASSERT_TRUE(runUntilScene("Target", 4));
    handOff("");
    // Needs the fixture's device to be online by default, because offline the plain display would
    // show here.
    EXPECT_TRUE(shown("loadingAd"));
    EXPECT_FALSE(shown("loadingPlain"));
}

// Started with no hand-off before it (the game's first scene): it goes on to the main menu,
// and nothing advertises before the menu has shown its privacy notice.
TEST(LoadingSceneStart, WithNoSceneNamedItLeadsToTheMainMenuWithNoAdOnTheWay) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        test::GameFixture run;
        test::FakeAdNetworks networks;
        run.device.online = online;
        ASSERT_TRUE(run.startScene("LoadingScene"));
        run.step();
        // An empty previous scene while online would normally bring up "loadingAd", as the table
        // above shows. With no scene named either, the plain display wins.
        EXPECT_NE(run.find("loadingPlain"), nullptr);
        EXPECT_EQ(run.find("loadingAd"), nullptr);
        EXPECT_FALSE(MobAdsNetwork::instance(run.world())->hasBannerView()) << "no banner";

        EXPECT_TRUE(run.runUntil([&] { return run.world().currentSceneName() == "MainMenu"; }, 3.1));
        EXPECT_EQ(networks.interstitialRequests(), 0);
        EXPECT_TRUE(run.logged("loading screen with no scene to open: on to \"MainMenu\""));
        // Having no scene to open is an expected start, so it may be logged, but not at error
        // level.
        for (const LogLine& line : run.logLines)
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
        run.step();
        EXPECT_TRUE(run.find("privacyPanel")) << "a first launch meets the privacy notice";
    }
}

// --- the direct hop -----------------------------------------------------------------------------

class GoToNextSceneDirectTest : public LoadingSceneTest {
  protected:
    void SetUp() override {
        // GoogleTest calls just the most derived SetUp, so the base one has to be called here to
        // register "Target" and start the world.
        LoadingSceneTest::SetUp();
        fx.world().registerScene("Hop", [](World& w) {
            Node& hop = w.createNode("hop");
            // Gives the button an extent around the origin, where the tests tap.
            hop.addComponent<SpriteRenderer>().setSize({2, 2});
            hop.addComponent<Button>();
            w.createNode("banner");
            w.createNode("title");
            auto& go = hop.addComponent<GoToNextSceneDirect>();
            go.nextSceneName = "Target";
            // The handles come from looking the nodes up by name, so "banner" and "title" must be
            // created before this line.
            go.arrayOfButtonsToHide = {NodeHandle(w.find("banner")), NodeHandle(w.find("title"))};
        });
        ASSERT_TRUE(fx.world().loadSceneNow("Hop"));
        fx.step();
    }
};

TEST_F(GoToNextSceneDirectTest, APressHidesTheListedObjectsAndLoadsTheTargetTwoSecondsLater) {
    fx.tap(Vec2{0, 0});
    const double pressed = fx.world().time();
    EXPECT_EQ(fx.find("banner"), nullptr);
    EXPECT_EQ(fx.find("title"), nullptr);
    ASSERT_TRUE(runUntilScene("Target", 3));
    EXPECT_NEAR(fx.world().time() - pressed, 2.0, kFrame * 1.5);
    // A hand-off through the loading scene would have left "Target" here.
    EXPECT_EQ(fx.round().SceneName, "") << "no loading screen is involved";
}

TEST_F(GoToNextSceneDirectTest, PressesDuringTheWaitAreIgnored) {
    fx.tap(Vec2{0, 0});
    fx.runFor(0.5);
    fx.tap(Vec2{0, 0});
    fx.runFor(1);
    fx.tap(Vec2{0, 0});
    ASSERT_TRUE(runUntilScene("Target", 3));
    // The later presses come about 0.5 s and 1.5 s after the first. Had they started waits of
    // their own, those would end near 2.5 s and 3.5 s, so running on for three seconds after the
    // target opened would expose a second load.
    fx.runFor(3);
    EXPECT_EQ(targetLoads, 1);
}

} // namespace
} // namespace lg
