// The decoration scene on its real scene file, through the real pointer path: cycling the
// decorations, the salad's layers, the done button and its reward, replay and home, and the
// plate taken over from the cooking station.
#include "game/decor/Decor.h"

#include "engine/audio/SoundSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/autoplay/Autoplayer.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lg {
namespace {

using test::GameFixture;

// A decoration button and what it dresses.
struct KindCase {
    // Counts from 1, because counterOf subtracts one before it indexes its array: napkin is 2 and
    // reads entry 1.
    int num;
    const char* button;
    const char* decoration;
    const char* art; // sprite names are "decor/<art>_<variant>"
};
// The numbers must follow the order of the counters in counterOf. chooseEveryKind presses every
// entry here, and the done button only appears once all four kinds are chosen, so leaving one out
// would stop finishDecorating from reaching the reward.
const KindCase kKinds[] = {
    {1, "drink button", "drink", "drink"},
    {2, "napkin button", "napkin", "napkin"},
    {3, "salad button", "salad", "salad"},
    {4, "sauce button", "sauce", "sauce"},
};

// The node must carry a SpriteRenderer, as the pointer is dereferenced without a check.
const SpriteRenderer& look(const Node& node) {
    return *node.get<SpriteRenderer>();
}
// A renderer without a sprite gives "(none)", so a name comparison fails with readable text
// instead of following a null pointer.
std::string spriteName(const Node& node) {
    const Sprite* sprite = look(node).sprite();
    return sprite ? sprite->name : "(none)";
}

// Googletest builds a new object of this class for each test, so every test has its own
// GameFixture and nothing chosen in one reaches the next. A test calls openDecor first; the other
// helpers look nodes up by name in the world it has loaded.
class DecorTest : public ::testing::Test {
  protected:
    // Opens the scene as the loading screen would; `withPlate` leaves a plate behind first,
    // as the cooking station's next button does.
    void openDecor(bool withPlate = true) {
        // Stands in for the loading scene, so a hand-off can be seen without running it.
        fx.world().registerScene("LoadingScene", [](World&) {});
        // Has to come before startScene: the plate must already exist when the scene's first frame
        // takes it over, and it lives through the load only because of its survival mark.
        if (withPlate) leavePlate();
        ASSERT_TRUE(fx.startScene("Decor"));
        fx.step(); // start(): the plate is taken over, the anchors pin the buttons
    }
    // The position differs on purpose from the (-0.21, -3.21) the tests expect on the table, so a
    // plate that was merely kept and not moved would be noticed. The child shows whether the food
    // comes along.
    void leavePlate() {
        Node& plate = fx.world().createNode("onionPlate");
        plate.setLocalPosition({2.75f, -2.72f, 0});
        plate.createChild("piece1");
        plate.markSurvivesSceneLoad();
    }

    // Looked up afresh on each call, so it stays right after a test loads the scene a second time
    // and the earlier component is gone.
    Decor& decor() { return *fx.get("Decor").get<Decor>(); }
    // Taps the place where the node stands instead of calling its handler, so whatever blocks the
    // pointer, such as the open settings panel, blocks this press too.
    void press(const char* button) { fx.tap(fx.get(button).position().xy()); }
    void pressTimes(const char* button, int times) {
        for (int i = 0; i < times; ++i)
            press(button);
    }
    // Takes 1 to 4 only; num 3 reads index 2, the salad counter. The array holds copies, so call
    // it again after each press.
    int counterOf(int num) {
        Decor& d = decor();
        const int counters[] = {d.drinkButton, d.napkinButton, d.saladButton, d.sauceButton};
        return counters[num - 1];
    }
    // Same order as kKinds, so {true, false, false, false} means only the drink has been chosen.
    std::vector<bool> chosenFlags() {
        Decor& d = decor();
        return {d.drinksCheck, d.napkinCheck, d.saladCheck, d.sauceCheck};
    }
    bool starsPlaying() { return fx.get("stars").get<ParticleSystem>()->isPlaying(); }
    // Every kind chosen once, then the frame in which the done button is shown.
    void chooseEveryKind() {
        for (const KindCase& kind : kKinds)
            press(kind.button);
        fx.step();
    }
    // Presses done and waits for the reward to grow in.
    void finishDecorating() {
        chooseEveryKind();
        press("done button");
        // The replay waits 0.3 s and grows for 0.7 s, so the reward comes at 1.0 s; 1.2 s leaves a
        // margin before the next tap.
        fx.runFor(1.2);
    }
    // Reaches inactive nodes as well, which is how the tests hold the done button and iconad while
    // they are still hidden. The walk goes on after a match, so the check on found keeps the first
    // one; no match gives nullptr.
    Node* anyNode(const std::string& name) {
        Node* found = nullptr;
        fx.world().forEachNode([&](Node& n) {
            if (!found && n.name() == name) found = &n;
        });
        return found;
    }

    GameFixture fx;
};

TEST_F(DecorTest, EachButtonCyclesItsFiveVariantsThenStartsOver) {
    openDecor();
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(kind.button);
        const Node& decoration = fx.get(kind.decoration);
        // The variant shown and the counter part ways at the fifth press: variant 5 is on the
        // table while the counter has already wrapped to 0. The sixth press then gives variant 1
        // and counter 1.
        const int shown[] = {1, 2, 3, 4, 5, 1};
        const int counters[] = {1, 2, 3, 4, 0, 1};
        for (int press = 0; press < 6; ++press) {
            // The loop variable hides the method of the same name, hence this->.
            this->press(kind.button);
            EXPECT_EQ(spriteName(decoration),
                      "decor/" + std::string(kind.art) + "_" + std::to_string(shown[press]))
                << "press " << press + 1;
            // Decorations start with alpha 0, so full white proves that the press also made the
            // sprite visible.
            EXPECT_EQ(look(decoration).color(), Color::white()) << "press " << press + 1;
            EXPECT_EQ(counterOf(kind.num), counters[press]) << "press " << press + 1;
        }
    }
}

TEST_F(DecorTest, TheSaladGoesInFrontOfThePlateForItsSecondAndFifthVariants) {
    openDecor();
    const Node& salad = fx.get("salad");
    // Entries 1 and 4 are the second and fifth variants. The sixth press is the first variant
    // again and must bring the salad back to decorLayer.
    const char* layers[] = {"decorLayer", "dragLayer", "decorLayer", "decorLayer", "dragLayer", "decorLayer"};
    for (int press = 0; press < 6; ++press) {
        this->press("salad button");
        EXPECT_EQ(look(salad).sortingLayer(), layers[press]) << "press " << press + 1;
    }
    // The other kinds never change layer.
    for (const char* other : {"drink", "napkin", "sauce"}) {
        std::string before = look(fx.get(other)).sortingLayer();
        // Five presses pass through every variant of the kind. The temporary string lives until
        // pressTimes returns, so its c_str stays valid for all of them.
        pressTimes((std::string(other) + " button").c_str(), 5);
        EXPECT_EQ(look(fx.get(other)).sortingLayer(), before) << other;
    }
}

TEST_F(DecorTest, ADecorationKeepsTheSceneLookUntilItsFirstPress) {
    openDecor();
    press("drink button");
    for (const char* untouched : {"napkin", "sauce", "salad"}) {
        // Untouched decorations already hold their first sprite and are hidden by alpha alone, so
        // both are checked.
        const Node& decoration = fx.get(untouched);
        EXPECT_EQ(look(decoration).color().a, 0.0f) << untouched;
        EXPECT_EQ(spriteName(decoration), "decor/" + std::string(untouched) + "_1") << untouched;
    }
    EXPECT_EQ(chosenFlags(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(DecorTest, EveryPressPlaysTheStars) {
    openDecor();
    // Without this check, stars already playing when the scene opens would make the next
    // expectation pass by themselves.
    EXPECT_FALSE(starsPlaying());
    press("sauce button");
    EXPECT_TRUE(starsPlaying());
}

TEST_F(DecorTest, AButtonNumberOutsideOneToFourOnlyPlaysTheStars) {
    openDecor();
    // 0 and 5 lie just outside either end of the valid range. The method is called directly
    // because the four buttons stand for 1 to 4.
    for (int num : {0, 5, -1, 99}) {
        SCOPED_TRACE(num);
        // The stars of the previous number must have ended, or the expectation below would pass on
        // that leftover burst.
        fx.runUntil([&] { return !starsPlaying(); }, 5);
        decor().decorButtons(num);
        EXPECT_TRUE(starsPlaying());
        for (int kind = 1; kind <= 4; ++kind)
            EXPECT_EQ(counterOf(kind), 0);
        EXPECT_EQ(chosenFlags(), (std::vector<bool>{false, false, false, false}));
        for (const char* decoration : {"drink", "napkin", "salad", "sauce"})
            EXPECT_EQ(look(fx.get(decoration)).color().a, 0.0f) << decoration;
    }
}

// The done button shows in the frame after the last kind is first chosen, whatever the order.
class DecorOrderTest : public DecorTest, public ::testing::WithParamInterface<std::vector<const char*>> {};

TEST_P(DecorOrderTest, DoneShowsOnceEveryKindHasBeenChosen) {
    openDecor();
    Node* done = anyNode("done button");
    ASSERT_NE(done, nullptr);
    // The button is checked before every press, so each incomplete set of choices, repeats
    // included, has to leave it hidden.
    for (const char* button : GetParam()) {
        EXPECT_FALSE(done->activeSelf()) << "before " << button;
        press(button);
    }
    fx.step();
    EXPECT_TRUE(done->activeSelf());
    EXPECT_TRUE(decor().allButtonsPressCheck);
}

// The repeats rule out a mere count of presses: in the second order the fourth press is the drink,
// yet the napkin is still missing and done must stay hidden until the sixth.
INSTANTIATE_TEST_SUITE_P(
    Orders, DecorOrderTest,
    ::testing::Values(std::vector<const char*>{"drink button", "napkin button", "salad button",
                                               "sauce button"},
                      std::vector<const char*>{"sauce button", "sauce button", "salad button", "drink button",
                                               "drink button", "napkin button"},
                      std::vector<const char*>{"napkin button", "salad button", "salad button",
                                               "salad button", "sauce button", "drink button"}));

TEST_F(DecorTest, DoneIsShownOnlyOnce) {
    openDecor();
    chooseEveryKind();
    Node& done = fx.get("done button");
    // Hidden again by anything but done: the watch does not bring it back.
    done.setActive(false);
    // All four kinds are still chosen here, so another press and five frames give the watch every
    // chance to show the button again.
    press("drink button");
    fx.step(5);
    EXPECT_FALSE(done.activeSelf());
}

TEST_F(DecorTest, DoneClearsTheButtonsGrowsReplayAndThenRewards) {
    openDecor();
    chooseEveryKind();
    // Lets the stars from the four choices run out, so that stars seen later can only come from
    // the reward.
    fx.runUntil([&] { return !starsPlaying(); }, 5);
    Node& replay = fx.get("replay");
    Node* iconad = anyNode("iconad");
    ASSERT_NE(iconad, nullptr);
    EXPECT_EQ(replay.localScale().x, 0.0f) << "replay starts out of sight";

    press("done button");
    double pressed = fx.world().time();
    EXPECT_EQ(fx.find("gridButtons"), nullptr);
    EXPECT_EQ(fx.find("done button"), nullptr);
    // Out-elastic over 0.7 s after a 0.3 s wait.
    fx.runUntil([&] { return replay.localScale().x != 0; }, 2);
    // World time moves in whole frames, so the change may be seen up to one frame late; the extra
    // 1e-6 absorbs rounding.
    EXPECT_NEAR(fx.world().time() - pressed, 0.3, GameFixture::kFrame + 1e-6);
    EXPECT_FALSE(iconad->activeSelf());
    EXPECT_FALSE(starsPlaying());

    fx.runUntil([&] { return iconad->activeSelf(); }, 2);
    // 0.3 s of waiting plus 0.7 s of growth makes 1.0 s: the reward comes when the replay has its
    // full size, not when it starts to grow.
    EXPECT_NEAR(fx.world().time() - pressed, 1.0, GameFixture::kFrame + 1e-6);
    EXPECT_EQ(replay.localScale(), (Vec3{0.5f, 0.5f, 0}));
    EXPECT_TRUE(starsPlaying());
    EXPECT_TRUE(fx.get("stars").get<SoundSource>()->isPlaying());
}

TEST_F(DecorTest, ReplayHandsOffToTheDishSelection) {
    openDecor();
    finishDecorating();
    press("replay button");
    // The destination is kept in the round, while the world itself stops at the stub LoadingScene
    // that openDecor registered. Both halves of the hand-off are therefore checked separately.
    EXPECT_EQ(fx.round().SceneName, "Selection");
    EXPECT_EQ(fx.world().currentSceneName(), "LoadingScene");
    EXPECT_TRUE(fx.round().PreviousScene.empty()) << "so the loading screen asks for an interstitial";
}

TEST_F(DecorTest, HomeHandsOffToTheMainMenu) {
    openDecor();
    finishDecorating();
    press("home button");
    EXPECT_EQ(fx.round().SceneName, "MainMenu");
    EXPECT_EQ(fx.world().currentSceneName(), "LoadingScene");
    EXPECT_TRUE(fx.round().PreviousScene.empty());
}

TEST_F(DecorTest, ReplayAndHomeCannotBePressedBeforeTheyHaveGrown) {
    openDecor();
    chooseEveryKind();
    Vec2 replayAt = anyNode("replay button")->position().xy();
    press("done button");
    // Tapped straight after done, without waiting for the replay to grow. An empty SceneName shows
    // that no destination was even noted.
    fx.tap(replayAt);
    EXPECT_EQ(fx.world().currentSceneName(), "Decor");
    EXPECT_TRUE(fx.round().SceneName.empty());
}

TEST_F(DecorTest, ThePlateIsTakenOverByTheTable) {
    openDecor();
    Node& plate = fx.get("onionPlate");
    ASSERT_EQ(plate.parent(), fx.find("Decor"));
    // Local to the Decor node, its new parent; leavePlate had put it at (2.75, -2.72).
    EXPECT_EQ(plate.localPosition(), (Vec3{-0.21f, -3.21f, 0}));
    EXPECT_FALSE(plate.survivesSceneLoad()) << "it ends with the scene";
    EXPECT_NE(plate.findChild("piece1"), nullptr);

    finishDecorating();
    press("home button");
    // With its survival mark gone, the plate must not follow into the next scene. anyNode is used
    // so that a merely hidden plate would be found too.
    EXPECT_EQ(anyNode("onionPlate"), nullptr);
}

// The real plate, cooked by the built-in player: it keeps its food, which stays on top of the
// salads that sit in front of the plate.
TEST_F(DecorTest, TheCookedDishArrivesOnTheTable) {
    fx.world().registerScene("LoadingScene", [](World&) {});
    ASSERT_TRUE(fx.startScene("Making", 2));
    Node& playerNode = fx.world().createNode("Autoplayer");
    // The player has to outlast the change from Making to LoadingScene, because its outcome is
    // read afterwards.
    playerNode.markSurvivesSceneLoad();
    Autoplayer& player = playerNode.addComponent<Autoplayer>();
    fx.runUntil([&] { return player.outcome() != Autoplayer::Outcome::Playing; }, 200);
    ASSERT_EQ(player.outcome(), Autoplayer::Outcome::Done) << player.message();
    playerNode.destroy();
    // The player's finger stands in for the pointer until it is lifted; the taps below are ours.
    fx.world().input().setScriptedPointer(std::nullopt);
    fx.step();
    ASSERT_EQ(fx.world().currentSceneName(), "LoadingScene");

    ASSERT_TRUE(fx.startScene("Decor"));
    fx.step();
    Node& plate = fx.get("onionPlate");
    Node& table = fx.get("Decor");
    ASSERT_EQ(plate.parent(), &table);
    EXPECT_EQ(plate.localPosition(), (Vec3{-0.21f, -3.21f, 0}));
    // Plain addition gives the world position only as long as the table is neither rotated nor
    // scaled.
    Vec2 expected = table.position().xy() + Vec2{-0.21f, -3.21f};
    EXPECT_NEAR(plate.position().x, expected.x, 1e-5);
    EXPECT_NEAR(plate.position().y, expected.y, 1e-5);

    Node* roasted = plate.findPath("piece1/coating/roasted");
    ASSERT_NE(roasted, nullptr);
    EXPECT_GE(look(*roasted).color().a, 0.99f) << "roasted and shown";
    // Two presses bring up the second salad, one of the two variants that lie in front of the
    // plate.
    pressTimes("salad button", 2);
    const SpriteRenderer& salad = look(fx.get("salad"));
    // Orders can only be compared within one sorting layer, so the shared layer is asserted first.
    ASSERT_EQ(salad.sortingLayer(), look(plate).sortingLayer());
    EXPECT_GT(salad.orderInLayer(), look(plate).orderInLayer()) << "the salad dish lies over the plate's rim";
    EXPECT_EQ(look(*roasted).sortingLayer(), "finalDishLayer") << "and under the food";
}

TEST_F(DecorTest, TheOpenSettingsPanelKeepsTheTableStill) {
    openDecor();
    press("settingsGear");
    ASSERT_NE(fx.find("settingsPanel"), nullptr) << "the gear opens the panel";
    press("drink button");
    EXPECT_EQ(decor().drinkButton, 0);
    press("settingsGear");
    press("drink button");
    // One, not two: the press made under the open panel was dropped, not saved up for later.
    EXPECT_EQ(decor().drinkButton, 1);
}

TEST_F(DecorTest, TheBannerIsHidden) {
    openDecor();
    ASSERT_NE(MobAdsNetwork::instance(fx.world()), nullptr);
    EXPECT_EQ(MobAdsNetwork::instance(fx.world())->statusOfBanner, BannerStatus::Hide);
}

// Opened on its own (no cooking before it) the table is dressed without a dish.
TEST_F(DecorTest, WithoutAPlateTheSceneStillDecoratesAndLeaves) {
    openDecor(false);
    EXPECT_EQ(anyNode("onionPlate"), nullptr);
    EXPECT_EQ(MobAdsNetwork::instance(fx.world())->statusOfBanner, BannerStatus::Hide);
    finishDecorating();
    EXPECT_TRUE(anyNode("iconad")->activeSelf());
    press("replay button");
    EXPECT_EQ(fx.round().SceneName, "Selection");
}

TEST_F(DecorTest, AReplayedVisitStartsUndecorated) {
    openDecor();
    finishDecorating();
    // Loaded again in the same fixture after a full visit, so any choice that outlived the first
    // Decor component would show in the checks below.
    ASSERT_TRUE(fx.startScene("Decor"));
    fx.step();
    for (int kind = 1; kind <= 4; ++kind)
        EXPECT_EQ(counterOf(kind), 0);
    EXPECT_EQ(chosenFlags(), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(decor().allButtonsPressCheck);
    EXPECT_FALSE(anyNode("done button")->activeSelf());
}

} // namespace
} // namespace lg
