// The layout facts of the main menu, loading and selection scene files that their scripts
// rely on: a layout edit that breaks one of them would break the road through the game.
#include "engine/audio/SoundSource.h"
#include "engine/render/ShineEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "game/flow/BgSoundController.h"
#include "game/flow/ConcentAndPolicy.h"
#include "game/flow/ExitDialog.h"
#include "game/flow/GrownUpCheck.h"
#include "game/flow/LoadingScene.h"
#include "game/flow/MainMenu.h"
#include "game/flow/PageLinks.h"
#include "game/flow/SelectionController.h"
#include "game/flow/SelectionScene.h"
#include "game/flow/settingPanel.h"
#include "game/outside/WayOut.h"
#include "tests/game/flow/FlowTest.h"

#include <string>

namespace lg {
namespace {

// Loads a scene file as the app would, without running a frame: the state the file gives.
class FlowScenesTest : public test::FlowTest {
  protected:
    // ASSERT_TRUE ends only this helper when a load fails, so the calling test goes on after the
    // failure is recorded.
    void load(const std::string& scene) { ASSERT_TRUE(fx.startScene(scene)) << scene << " does not load"; }
};

// Each scene gets a fixture, and so a world, of its own. The music node outlives scene loads, so
// in one shared world a later scene could pass on the music that an earlier one left behind.
TEST_F(FlowScenesTest, EveryFlowSceneCarriesTheAdFacadeAndTheMusicAtItsRoots) {
    for (const char* scene : {"MainMenu", "LoadingScene", "Selection", "Making"}) {
        test::GameFixture run;
        ASSERT_TRUE(run.startScene(scene)) << scene;
        ASSERT_NE(MobAdsNetwork::instance(run.world()), nullptr) << scene;
        // A null parent is what makes the facade's node a root of the scene.
        EXPECT_EQ(MobAdsNetwork::instance(run.world())->node().parent(), nullptr) << scene;
        BgSoundController* music = BgSoundController::Instance(run.world());
        ASSERT_NE(music, nullptr) << scene;
        EXPECT_TRUE(music->node().survivesSceneLoad()) << scene;
        SoundSource* tune = music->node().get<SoundSource>();
        ASSERT_NE(tune, nullptr) << scene;
        EXPECT_EQ(tune->clip(), "music") << scene;
        EXPECT_TRUE(tune->loop()) << scene;
        EXPECT_TRUE(tune->playOnAwake()) << scene;
    }
}

TEST_F(FlowScenesTest, MainMenuButtonsPanelsAndTheExitPopupAreWhereTheScriptsLook) {
    load("MainMenu");
    // The lookups go by node name, so renaming a button in the scene file means renaming it here
    // and wherever else it is looked up.
    for (const char* name : {"privacybtn", "play", "rate", "web", "privacyOk", "privacyWebPage", "consentYes",
                             "consentNo", "exitYes", "exitNo", "grownUpCheckClose", "grownUpCheckDim"})
        EXPECT_NE(node(name).get<Button>(), nullptr) << name;
    const MainMenu& menu = *node("MainMenu").get<MainMenu>();
    const ExitDialog& exit = *node("ExitDialog").get<ExitDialog>();
    const ConcentAndPolicy& consent = *node("ConcentAndPolicy").get<ConcentAndPolicy>();
    // The count is asserted first because child(0) is read on the next line.
    ASSERT_GT(exit.node().childCount(), 0u);
    EXPECT_EQ(menu.exitPopUp.get(), exit.node().child(0)) << "the popup is the dialog's first child";
    // activeSelf() reads the node's own flag, so the popup must be switched off itself; sitting
    // under an inactive parent would not do.
    EXPECT_FALSE(menu.exitPopUp->activeSelf());
    EXPECT_EQ(menu.privacyBtnCheck.get(), &node("privacyPanel"));
    EXPECT_EQ(exit.privacyPanel.get(), &node("privacyPanel"));
    EXPECT_EQ(consent.privacyPanel.get(), &node("privacyPanel"));
    EXPECT_EQ(consent.consentPanel.get(), &node("consentPanel"));
    // With the consent panel below the privacy panel, it can be active in the hierarchy only while
    // the privacy panel is active too.
    EXPECT_TRUE(node("privacyPanel").isAncestorOf(node("consentPanel")));
    EXPECT_FALSE(menu.links().storePage.empty());
    EXPECT_FALSE(menu.links().webPage.empty());
}

TEST_F(FlowScenesTest, ThePrivacyNoticeSaysWhatIsKeptThatThereAreAdsAndWhereToReadMore) {
    load("MainMenu");
    // The phrases are matched letter by letter, so a line break put inside one of them in the
    // scene's text fails the test even though the words are unchanged.
    const std::string notice = node("notice").get<Text>()->text();
    for (const char* said : {"sound and play settings", "read this note", "answer", "dishes you unlocked",
                             "pictures of the last plates", "ads", "web page"})
        EXPECT_NE(notice.find(said), std::string::npos) << said;
}

TEST_F(FlowScenesTest, TheLoadingSceneOpensWithBothDisplaysInactive) {
    // The name goes into the round's record before the load, so the scene's scripts already find
    // it there when they first look.
    fx.round().SceneName = "MainMenu";
    load("LoadingScene");
    const LoadingScene& loading = *node("LoadingScene").get<LoadingScene>();
    ASSERT_TRUE(loading.laodingAd);
    ASSERT_TRUE(loading.loading);
    // The two fields must name different nodes. The tag then tells them apart: only the display
    // shown before an ad may have an adTag child, so swapping the fields in the scene file fails
    // here.
    EXPECT_NE(loading.laodingAd.get(), loading.loading.get());
    EXPECT_FALSE(loading.laodingAd->activeSelf());
    EXPECT_FALSE(loading.loading->activeSelf());
    EXPECT_NE(loading.laodingAd->findChild("adTag"), nullptr) << "the display before an ad says so";
    EXPECT_EQ(loading.loading->findChild("adTag"), nullptr);
}

TEST_F(FlowScenesTest, TheCarouselHoldsTheSixDishesInOrderAndTheLocksBearTheirUnlockKeys) {
    load("Selection");
    Node& content = node("dishes");
    const SelectionScene& carousel = *content.get<SelectionScene>();
    // The carousel script sits on the node that the scroll view moves, and both must name the same
    // bar; otherwise each would work with a bar of its own.
    EXPECT_EQ(carousel.scrollbar.get(), &node("dishScroll"));
    ASSERT_NE(node("dishScroll").get<ScrollBar>(), nullptr);
    const ScrollView& view = *node("dishList").get<ScrollView>();
    EXPECT_EQ(view.content.get(), &content);
    EXPECT_EQ(view.scrollBar.get(), &node("dishScroll"));
    EXPECT_FALSE(view.inertia) << "a fling would carry the list past the dish the carousel snaps to";

    // The two arrays run in parallel, with nullptr for a dish that has no lock: index 2 is Corn
    // without one, index 3 is Fish with adShownOne. Names are compared exactly, down to the small
    // t in adShownthree, so a spelling changes here and in the scene together or not at all.
    const char* names[] = {"Drumsticks", "Kebab", "Corn", "Fish", "LambChops", "Sausage"};
    const char* locks[] = {nullptr, nullptr, nullptr, "adShownOne", "adShownTwo", "adShownthree"};
    // Asserted rather than expected, since the loop below dereferences child(0) to child(5).
    ASSERT_EQ(content.childCount(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        Node& dish = *content.child(i);
        EXPECT_EQ(dish.name(), names[i]);
        EXPECT_NE(dish.get<Button>(), nullptr) << names[i];
        ASSERT_NE(dish.get<ShineEffect>(), nullptr) << names[i];
        // The effect has to be on every dish but switched off in the file, so no card shines
        // before a script turns it on.
        EXPECT_FALSE(dish.get<ShineEffect>()->enabled()) << names[i];
        if (!locks[i]) {
            EXPECT_EQ(dish.childCount(), 0u) << names[i] << " has no lock";
            continue;
        }
        // The lock is the dish's only child, which is why child(0) can stand for it here and in
        // the controller check below.
        ASSERT_EQ(dish.childCount(), 1u) << names[i];
        EXPECT_EQ(dish.child(0)->name(), locks[i]);
        EXPECT_NE(dish.child(0)->get<Button>(), nullptr) << locks[i];
    }
    const SelectionController& controller = *node("SelectionController").get<SelectionController>();
    ASSERT_EQ(controller.locksIcons.size(), 3u);
    // The controller's list starts at the fourth dish: k = 0 is the lock of child 3, Fish, and k =
    // 2 that of child 5, Sausage. Reordering either the dishes or the list breaks this pairing.
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(controller.locksIcons[k].get(), content.child(3 + k)->child(0));
    EXPECT_FALSE(controller.videoAdPanel->activeSelf());
    EXPECT_FALSE(controller.noInternetPanel->activeSelf());
    EXPECT_NE(fx.find("button_press"), nullptr);
    EXPECT_NE(fx.find("button_press")->get<SoundSource>(), nullptr);
}

// The tree is whole and closed, and its fields point inside it, so it can be copied.
void expectClosedSettingsTree(test::GameFixture& run) {
    Node* settings = nullptr;
    // Only the scene's roots are searched, so a Settings node nested under another node does not
    // count as found.
    for (const auto& r : run.world().sceneRoots())
        if (r->name() == "Settings") settings = r.get();
    ASSERT_NE(settings, nullptr);
    const settingPanel& panel = *settings->get<settingPanel>();
    for (const NodeHandle& part :
         {panel.settings, panel.boxColliderBlock, panel.canvasBlocker, panel.soundBtn}) {
        // The handle is asserted before it is dereferenced, so an unset field ends the check with
        // a failure instead of a null access.
        ASSERT_TRUE(part);
        EXPECT_TRUE(settings->isAncestorOf(*part.get())) << part->name() << " is inside the tree";
    }
    // Three of the four parts must be switched off in the file. The sound button is left out, as
    // its own flag is not part of being closed.
    EXPECT_FALSE(panel.settings->activeSelf());
    EXPECT_FALSE(panel.boxColliderBlock->activeSelf());
    EXPECT_FALSE(panel.canvasBlocker->activeSelf());
    EXPECT_EQ(panel.musicOn, run.assets.sprite("ui/sound_on"));
    EXPECT_EQ(panel.musicOff, run.assets.sprite("ui/sound_off"));
}

TEST_F(FlowScenesTest, TheSettingsPanelIsOneClosedTreeWithBothFacesOfTheToggle) {
    for (const char* scene : {"Selection", "Making"}) {
        // The helper's messages do not name the scene, so the trace adds it to each failure.
        SCOPED_TRACE(scene);
        test::GameFixture run;
        ASSERT_TRUE(run.startScene(scene));
        expectClosedSettingsTree(run);
    }
}

// The check must be drawn, and take presses, above everything else its scene can show.
TEST_F(FlowScenesTest, EverySceneWithALinkOrTheGearHasAClosedCheckAboveAllItsOtherPanels) {
    // A null second entry means that the check's trusted field must be empty: the main menu has no
    // panel that exempts its links.
    const struct {
        const char* scene;
        const char* trusted; // the panel whose links need no second check, if any
    } cases[] = {{"MainMenu", nullptr},
                 {"Selection", "grownUpsPanel"},
                 {"Making", "grownUpsPanel"},
                 {"Decor", "grownUpsPanel"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        test::GameFixture run;
        ASSERT_TRUE(run.startScene(c.scene));
        Node* holder = run.find(GrownUpCheck::kNodeName);
        ASSERT_NE(holder, nullptr);
        const GrownUpCheck& check = *holder->get<GrownUpCheck>();
        ASSERT_TRUE(check.panel);
        EXPECT_FALSE(check.panel->activeSelf());
        ASSERT_EQ(check.keys.size(), 10u);
        // The index is the digit: keys[7] has to be the node grownUpKey7. The test helpers tap
        // keys by that name, so a list in another order would have them press the wrong digit.
        for (std::size_t d = 0; d < check.keys.size(); ++d) {
            ASSERT_TRUE(check.keys[d]) << d;
            EXPECT_EQ(check.keys[d]->name(), "grownUpKey" + std::to_string(d));
            EXPECT_NE(check.keys[d]->get<Button>(), nullptr) << d;
        }
        EXPECT_EQ(check.trusted.get(), c.trusted ? &run.node(c.trusted) : nullptr);

        // The dim sheet's order is the bar for the whole scene. The comparison is strict, so a
        // sprite or label with the same order as the sheet fails as well.
        const int dimOrder = run.node("grownUpCheckDim").get<SpriteRenderer>()->orderInLayer();
        run.world().forEachNode([&](Node& n) {
            // The check's own contents lie above or on the sheet by design, and nodes that outlive
            // the scene do not belong to its layout, so both are passed over.
            if (check.panel->isAncestorOf(n) || n.survivesSceneLoad()) return;
            if (const SpriteRenderer* sprite = n.get<SpriteRenderer>();
                sprite && sprite->sortingLayer() == "UI") {
                EXPECT_LT(sprite->orderInLayer(), dimOrder) << n.name();
            }
            // Tested apart from the sprite, since a node may carry either component or both. Other
            // sorting layers are not compared, because order numbers only rank things within one
            // layer.
            if (const Text* label = n.get<Text>(); label && label->sortingLayer() == "UI") {
                EXPECT_LT(label->orderInLayer(), dimOrder) << n.name();
            }
        });
    }
}

// Reads the settings file from the asset folder directly, with no scene. The main menu test only
// asks that the addresses are not empty; this one asks that WayOut would accept them.
TEST(PageLinksSettings, TheShippedSettingsGiveBothAddresses) {
    Result<PageLinks> links = PageLinks::load(std::string(LG_ASSET_DIR) + "/settings.json", "");
    // A failed load has no links to dereference, so the test stops here and prints the loader's
    // error.
    ASSERT_TRUE(links) << links.error().describe();
    EXPECT_TRUE(WayOut::isOpenableAddress(links->storePage));
    EXPECT_TRUE(WayOut::isOpenableAddress(links->webPage));
}

} // namespace
} // namespace lg
