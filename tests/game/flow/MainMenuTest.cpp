// The main menu through the real pointer path: the privacy panel on a first launch, what it
// blocks, the stored answers, the hand-off to the selection and the exit dialog. Links out and
// the consent answer pass the grown-up check first (GrownUpCheckTest has the check itself).
#include "game/flow/MainMenu.h"

#include "engine/audio/AudioSystem.h"
#include "tests/game/flow/FlowTest.h"
#include "tests/game/flow/GrownUpAnswer.h"

#include <optional>

namespace lg {
namespace {

// Plays through the main menu as a child or parent would, and checks what reaches the stored
// preferences, the ad facade, the device and the scene change. Tests begin with launch for a first
// start or laterLaunch for one with the notice already acknowledged, and then tap nodes by name.
// Some call the menu's methods directly to show that a block holds without the pointer path.
// Preferences have to be written before the scene starts, because the menu reads them then. Links
// and consent answers take effect after passGrownUpCheck.
constexpr const char* kWebPage = "https://littlegrill.example/privacy";
constexpr const char* kStorePage = "market://details?id=com.littlegrill.game";

class MainMenuTest : public test::FlowTest {
  protected:
    void launch() {
        ASSERT_TRUE(fx.startScene("MainMenu")) << "the scene \"MainMenu\" does not load";
        fx.step();
    }
    void laterLaunch() {
        // Stored before launch, since the menu decides at its start whether the panel shows and
        // the ads begin.
        fx.prefs.setInt("PrivacyPanelShownOnce", 1);
        launch();
    }
    // Looked up on each call, so a reference is not held across a reload that replaces the menu's
    // node.
    MainMenu& menu() const { return *node("MainMenu").get<MainMenu>(); }
    // Initialisation takes some frames, so this steps the world for up to five seconds and returns
    // false if it has not happened by then.
    bool adsInitialise() {
        return fx.runUntil([&] { return ads().initialized; }, 5);
    }
};

TEST_F(MainMenuTest, FirstLaunchShowsThePrivacyPanelAndStartsNoAds) {
    launch();
    EXPECT_TRUE(shown("privacyPanel"));
    // Two seconds of frames give a delayed start of the ads time to show itself.
    fx.runFor(2);
    EXPECT_FALSE(ads().initialized);
    EXPECT_FALSE(ads().hasBannerView());
    EXPECT_EQ(fx.prefs.getInt("PrivacyPanelShownOnce"), 0);
}

TEST_F(MainMenuTest, WhileThePrivacyPanelIsShownPlayAndRateDoNothingButTheWebLinkOpens) {
    launch();
    // The direct calls skip the buttons, so the refusal has to come from the methods themselves.
    // The tap below covers the other route, where the panel lies over the button.
    menu().play();
    menu().rate();
    fx.tap("play"); // behind the panel: the panel takes the press
    fx.step();
    EXPECT_EQ(fx.world().pendingSceneName(), "");
    EXPECT_EQ(fx.world().currentSceneName(), "MainMenu");
    EXPECT_TRUE(fx.device.openedUrls.empty());

    fx.tap("privacyWebPage");
    test::passGrownUpCheck(fx);
    // Exactly one address also shows that the earlier rate() was dropped and not kept until the
    // check was passed.
    ASSERT_EQ(fx.device.openedUrls.size(), 1u);
    EXPECT_EQ(fx.device.openedUrls[0], kWebPage);
    EXPECT_TRUE(shown("privacyPanel")) << "the web link does not acknowledge the notice";
}

TEST_F(MainMenuTest, OkStoresTheAcknowledgementStartsAdsAndPlayLeadsToTheSelection) {
    launch();
    fx.tap("privacyOk");
    EXPECT_FALSE(shown("privacyPanel"));
    EXPECT_EQ(fx.prefs.getInt("PrivacyPanelShownOnce"), 1);
    ASSERT_TRUE(adsInitialise());
    EXPECT_TRUE(ads().hasBannerView());
    EXPECT_EQ(ads().statusOfBanner, BannerStatus::Show);

    fx.tap("play");
    // The loading scene is already current after the tap, but its display appears a frame later,
    // hence the step before the display is checked.
    EXPECT_EQ(fx.world().currentSceneName(), "LoadingScene");
    EXPECT_EQ(fx.round().SceneName, "Selection");
    EXPECT_EQ(fx.round().PreviousScene, "MainMenu");
    fx.step();
    EXPECT_TRUE(shown("loadingPlain")) << "no ad follows the main menu";
    EXPECT_FALSE(shown("loadingAd"));
    ASSERT_TRUE(runUntilScene("Selection", 4));
    // PreviousScene was "MainMenu" during the loading and has to be empty by the time the
    // selection opens, so that the next hand-off can count as one that may show an ad.
    EXPECT_EQ(fx.round().PreviousScene, "");
}

TEST_F(MainMenuTest, LaterLaunchesStartWithThePanelHiddenAndTheAdsRunning) {
    laterLaunch();
    EXPECT_FALSE(shown("privacyPanel"));
    ASSERT_TRUE(adsInitialise());
    EXPECT_TRUE(ads().hasBannerView());
    fx.tap("rate");
    test::passGrownUpCheck(fx);
    ASSERT_EQ(fx.device.openedUrls.size(), 1u);
    EXPECT_EQ(fx.device.openedUrls[0], kStorePage);
}

TEST_F(MainMenuTest, TheMenuAgainAfterInitialisationAsksForTheBannerOnlyAndKeepsTheFacade) {
    laterLaunch();
    ASSERT_TRUE(adsInitialise());
    MobAdsNetwork* facade = MobAdsNetwork::instance(fx.world());
    // Hidden before the reload, so the Show found afterwards proves that the restarted menu asked
    // for the banner again.
    facade->HideBanner();
    fx.world().loadScene("MainMenu");
    // The loaded scene comes up in one frame and starts in the next.
    fx.step(2);
    EXPECT_EQ(MobAdsNetwork::instance(fx.world()), facade) << "the copy in the reloaded menu removed itself";
    EXPECT_TRUE(facade->initialized);
    EXPECT_EQ(facade->statusOfBanner, BannerStatus::Show);
}

TEST_F(MainMenuTest, ThePrivacyButtonReopensThePanelWhichBlocksPlayAndHidesTheBannerUntilOk) {
    laterLaunch();
    ASSERT_TRUE(adsInitialise());
    fx.tap("privacybtn");
    EXPECT_TRUE(shown("privacyPanel"));
    EXPECT_EQ(ads().statusOfBanner, BannerStatus::Hide);
    // The acknowledgement is already stored at this point, so what blocks play is the open panel
    // and not the stored flag.
    menu().play();
    fx.step();
    EXPECT_EQ(fx.world().currentSceneName(), "MainMenu");

    fx.tap("privacyOk");
    EXPECT_FALSE(shown("privacyPanel"));
    EXPECT_EQ(ads().statusOfBanner, BannerStatus::Show);
    menu().play();
    fx.step();
    EXPECT_EQ(fx.world().currentSceneName(), "LoadingScene");
}

// With nothing stored the menu writes 1, while a stored 0 or 1 is left as it was. Reading back
// with a default of -1 keeps a missing key apart from a stored 0.
TEST_F(MainMenuTest, TheMenuStartKeepsAStoredConsentAnswerAndAssumesConsentOnlyWithoutOne) {
    const struct {
        std::optional<int> stored;
        int after;
    } cases[] = {{std::nullopt, 1}, {0, 0}, {1, 1}};
    for (const auto& c : cases) {
        test::GameFixture run;
        if (c.stored) run.prefs.setInt("ConsentSet", *c.stored);
        ASSERT_TRUE(run.startScene("MainMenu"));
        run.step();
        EXPECT_EQ(run.prefs.getInt("ConsentSet", -1), c.after) << "stored " << c.stored.value_or(-1);
    }
}

TEST_F(MainMenuTest, TheConsentButtonsStoreTheAnswerAndPutTheQuestionAway) {
    launch();
    fx.tap("consentNo");
    test::passGrownUpCheck(fx);
    EXPECT_EQ(fx.prefs.getInt("ConsentSet", -1), 0);
    EXPECT_FALSE(shown("consentPanel"));
    // Answering the consent question does not acknowledge the privacy notice; the two panels are
    // closed separately.
    EXPECT_TRUE(shown("privacyPanel"));

    fx.world().loadScene("MainMenu");
    fx.step(2);
    EXPECT_EQ(fx.prefs.getInt("ConsentSet", -1), 0) << "a decline survives the next menu start";
    // The question can be answered again after the reload although an answer is stored, and the
    // new answer replaces the old one.
    fx.tap("consentYes");
    test::passGrownUpCheck(fx);
    EXPECT_EQ(fx.prefs.getInt("ConsentSet", -1), 1);
}

TEST_F(MainMenuTest, TheMenuStartResetsTheSharedStateForANewDish) {
    GameManager& game = fx.round();
    // Each field gets a value other than the expected one before the launch, so the checks cannot
    // pass on defaults.
    game.SelectionButton = 5;
    game.matchStickCheck = game.checkGrillPieces = game.grillCheese = true;
    launch();
    EXPECT_EQ(game.SelectionButton, 0);
    EXPECT_FALSE(game.matchStickCheck);
    EXPECT_FALSE(game.checkGrillPieces);
    EXPECT_FALSE(game.grillCheese);
    EXPECT_FALSE(fx.world().input().multiTouch());
}

TEST_F(MainMenuTest, TheStoredSoundSettingDecidesTheVolumeAndWithoutOneItStays) {
    const struct {
        std::optional<int> stored;
        float volume;
    } cases[] = {{std::nullopt, 0.4f}, {0, 0.0f}, {1, 1.0f}};
    for (const auto& c : cases) {
        test::GameFixture run;
        if (c.stored) run.prefs.setInt("GameSound", *c.stored);
        // 0.4 differs from both volumes the setting can produce, so the case without a stored
        // setting shows that the menu left the volume alone.
        run.world().audio().setListenerVolume(0.4f);
        ASSERT_TRUE(run.startScene("MainMenu"));
        run.step();
        EXPECT_FLOAT_EQ(run.world().audio().listenerVolume(), c.volume) << "stored " << c.stored.value_or(-1);
    }
}

// --- the exit dialog ----------------------------------------------------------------------------

TEST_F(MainMenuTest, TheBackKeyDoesNothingWhileThePrivacyPanelIsShown) {
    launch();
    // No dialog opens and play stays enabled, so the key is ignored entirely while the notice is
    // up.
    fx.pressBack();
    EXPECT_FALSE(shown("exitPopUp"));
    EXPECT_TRUE(buttonOf("play").enabled());
}

TEST_F(MainMenuTest, TheBackKeyOpensTheExitDialogWhichStopsThreeButtonsUntilNo) {
    laterLaunch();
    fx.pressBack();
    ASSERT_TRUE(shown("exitPopUp"));
    for (const char* name : {"privacybtn", "play", "rate"})
        EXPECT_FALSE(buttonOf(name).enabled()) << name;
    // The web button is not among those the dialog stops, so a change to that set of three has to
    // be made here as well.
    EXPECT_TRUE(buttonOf("web").enabled());

    fx.pressBack();
    EXPECT_TRUE(shown("exitPopUp")) << "the back key does not close the dialog";
    fx.tap("exitNo");
    EXPECT_FALSE(shown("exitPopUp"));
    for (const char* name : {"privacybtn", "play", "rate"})
        EXPECT_TRUE(buttonOf(name).enabled()) << name;
    EXPECT_FALSE(fx.device.quit);
}

TEST_F(MainMenuTest, YesInTheExitDialogQuits) {
    laterLaunch();
    fx.pressBack();
    // Called on the menu directly, past the disabled button, so the open dialog must be checked
    // inside play() too.
    menu().play();
    fx.step();
    EXPECT_EQ(fx.world().currentSceneName(), "MainMenu") << "play waits while the dialog is open";
    fx.tap("exitYes");
    EXPECT_TRUE(fx.device.quit);
}

} // namespace
} // namespace lg
