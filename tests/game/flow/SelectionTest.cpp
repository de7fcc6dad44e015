// The dish selection through the real pointer path: the carousel's snap values, its middle
// dish and halfway case, the locks and the rewarded unlock, the back key and the settings
// panel that freezes the carousel.
#include "engine/render/ShineEffect.h"
#include "engine/ui/ScrollBar.h"
#include "game/flow/SelectionController.h"
#include "game/flow/SelectionScene.h"
#include "tests/game/flow/FlowTest.h"

#include <string>
#include <vector>

namespace lg {
namespace {

// Moves the dish carousel by scroll bar and swipe and checks which dish becomes the middle one,
// how sizes and bar ease towards it, and when a dish can be pressed. The names here are in
// carousel order, so index i matches the snap value i / 5, and the number stored for a pressed
// dish is i + 1. Most tests call open, then holdAt to put the bar at a value under a held finger,
// then release to let the bar snap. The lock tests open the video panel and call the ad facade's
// stored actions themselves to play the outcome.
const std::vector<std::string> kDishes = {"Drumsticks", "Kebab", "Corn", "Fish", "LambChops", "Sausage"};

class SelectionTest : public test::FlowTest {
  protected:
    void open() {
        ASSERT_TRUE(fx.startScene("Selection")) << "the scene \"Selection\" does not load";
        fx.step();
    }
    SelectionScene& carousel() const { return *node("dishes").get<SelectionScene>(); }
    SelectionController& controller() const {
        return *node("SelectionController").get<SelectionController>();
    }
    ScrollBar& bar() const { return *node("dishScroll").get<ScrollBar>(); }
    Node& dish(std::size_t i) const { return node(kDishes[i]); }
    float scaleOf(std::size_t i) const { return dish(i).localScale().x; }
    bool pressable(std::size_t i) const { return dish(i).get<Button>()->interactable(); }
    bool shining(std::size_t i) const { return dish(i).get<ShineEffect>()->enabled(); }

    // Holds the finger where nothing scrolls (on the awning) with the bar at `value`, so the
    // carousel samples that value.
    void holdAt(float value) {
        // The finger goes down before the bar is set, because without it the carousel would ease
        // the bar away from the value. It is still down on return, so a test that wants snapping
        // has to release it.
        fx.pointer(true, {0, 4.3f});
        bar().setValue(value);
        fx.step();
    }
    std::vector<float> scales() const {
        std::vector<float> out;
        for (std::size_t i = 0; i < kDishes.size(); ++i)
            out.push_back(scaleOf(i));
        return out;
    }
    // Opens the video panel from a lock, as the child does.
    void pressLock(const std::string& lock, float barValue) {
        // barValue has to be the snap value of the locked dish, so that the half second brings
        // that dish and its lock to rest in the middle before the tap.
        holdAt(barValue);
        fx.release();
        fx.runFor(0.5);
        fx.tap(lock);
    }
};

TEST_F(SelectionTest, SixDishesSnapAtFifthsOfTheBar) {
    open();
    // Six dishes leave five gaps over a bar from 0 to 1, hence steps of 1 / 5.
    const std::vector<float> expected = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    ASSERT_EQ(carousel().snapValues().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(carousel().snapValues()[i], expected[i]) << i;
}

TEST_F(SelectionTest, OnEntryTheFirstDishIsTheMiddleOneAndGrowsWhileTheOthersShrink) {
    open();
    // The gap to the target size halves in each frame, so half a second is ample to get within the
    // tolerance.
    fx.runFor(0.5);
    EXPECT_NEAR(scaleOf(0), 0.7f, 1e-3f);
    for (std::size_t j = 1; j < kDishes.size(); ++j)
        EXPECT_NEAR(scaleOf(j), 0.5f, 1e-3f) << kDishes[j];
    EXPECT_TRUE(pressable(0));
    EXPECT_TRUE(shining(0));
    for (std::size_t j = 1; j < kDishes.size(); ++j) {
        EXPECT_FALSE(pressable(j)) << kDishes[j];
        EXPECT_FALSE(shining(j)) << kDishes[j];
    }
    EXPECT_TRUE(fx.logged("Current Selected Level0"));
}

TEST_F(SelectionTest, EachFrameTheScaleClosesHalfTheGapAndZIsFlattened) {
    open();
    // Different x and y show that each axis eases by itself towards 0.7: x goes from 0.3 to 0.5
    // and y from 0.9 to 0.8 in one frame. z begins at 1 so that its drop to 0 is visible.
    dish(2).setLocalScale({0.3f, 0.9f, 1});
    holdAt(0.4f);
    EXPECT_FLOAT_EQ(scaleOf(2), 0.3f + 0.5f * (0.7f - 0.3f));
    EXPECT_FLOAT_EQ(dish(2).localScale().y, 0.9f + 0.5f * (0.7f - 0.9f));
    EXPECT_EQ(dish(2).localScale().z, 0.0f);
}

// A value such as 0.3 lies 0.1 from both 0.2 and 0.4 and belongs to neither. No dish is then the
// middle one, so neither the sizes nor the bar have anything to ease towards and they must stay
// exactly equal.
TEST_F(SelectionTest, AValueExactlyHalfwaySelectsNoDishAndIsNotEased) {
    for (float halfway : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
        test::GameFixture run;
        ASSERT_TRUE(run.startScene("Selection"));
        run.runFor(0.5);
        ScrollBar& scroll = *run.get("dishScroll").get<ScrollBar>();
        run.pointer(true, {0, 4.3f});
        scroll.setValue(halfway);
        run.step();
        std::vector<float> before;
        for (const std::string& name : kDishes)
            before.push_back(run.get(name).localScale().x);
        // Entering the scene has already logged a selection of dish 0, which would otherwise
        // satisfy the search below.
        run.logLines.clear();
        run.release();
        run.step(5);
        for (std::size_t i = 0; i < kDishes.size(); ++i)
            EXPECT_EQ(run.get(kDishes[i]).localScale().x, before[i]) << halfway << " " << kDishes[i];
        EXPECT_EQ(scroll.value(), halfway) << halfway;
        EXPECT_FALSE(run.logged("Current Selected Level")) << halfway;
    }
}

TEST_F(SelectionTest, AfterTheFingerLiftsTheBarEasesATenthOfTheGapEachFrameOntoTheMiddleDish) {
    open();
    holdAt(0.47f);
    fx.release(); // this frame already eases once
    // 0.47 is below the halfway point 0.5, so the bar heads for 0.4: 0.463 after this frame and
    // 0.4567 after the next.
    float expected = 0.47f + 0.1f * (0.4f - 0.47f);
    EXPECT_FLOAT_EQ(bar().value(), expected);
    fx.step();
    expected += 0.1f * (0.4f - expected);
    EXPECT_FLOAT_EQ(bar().value(), expected);
    fx.runFor(2);
    EXPECT_NEAR(bar().value(), 0.4f, 1e-3f);
    EXPECT_NEAR(scaleOf(2), 0.7f, 1e-3f);
    // Moving the bar shifts the parent "dishes", so its position plus the dish's offset inside it
    // must match the centre of the list.
    EXPECT_NEAR(node("dishes").position().x + dish(2).localPosition().x, node("dishList").position().x, 0.01f)
        << "the middle dish sits in the middle of the screen";
}

TEST_F(SelectionTest, ASwipeOfOneCardMakesTheNextDishTheMiddleOne) {
    open();
    // A drag of 5.2 units to the left has to carry the bar past 0.1 but not as far as 0.3, the
    // range in which 0.2 is the nearest snap value.
    fx.pressAndMove({3, -0.5f}, {-2.2f, -0.5f}, 20);
    fx.release();
    fx.runFor(2);
    EXPECT_NEAR(bar().value(), 0.2f, 1e-3f);
    EXPECT_NEAR(scaleOf(1), 0.7f, 1e-3f);
    EXPECT_NEAR(scaleOf(0), 0.5f, 1e-3f);
    EXPECT_TRUE(pressable(1));
    EXPECT_FALSE(pressable(0));
}

TEST_F(SelectionTest, PressingTheMiddleDishStoresItPlaysTheClickAndHandsOffToTheStation) {
    open();
    holdAt(0.4f);
    fx.release();
    fx.runFor(0.5);
    const std::size_t soundsBefore = fx.audioDevice.played.size();
    fx.tap("Corn");
    // The stored number counts from 1, so Corn at index 2 gives 3; 0 stays free to mean that no
    // dish was chosen.
    EXPECT_EQ(fx.round().SelectionButton, 3);
    EXPECT_TRUE(fx.logged("Button pressed"));
    EXPECT_GT(fx.audioDevice.played.size(), soundsBefore) << "button_press plays";
    EXPECT_EQ(fx.world().currentSceneName(), "LoadingScene");
    EXPECT_EQ(fx.round().SceneName, "Making");
    EXPECT_EQ(fx.round().PreviousScene, "") << "so the loading scene asks for an interstitial";
}

TEST_F(SelectionTest, ASideDishCannotBePressed) {
    open();
    fx.runFor(0.5);
    // Taps where the neighbour stands on screen, so the press takes the same path as one on the
    // middle dish and is refused because the dish is at the side.
    fx.tap(dish(1).position().xy());
    fx.step();
    EXPECT_EQ(fx.world().currentSceneName(), "Selection");
    EXPECT_EQ(fx.round().SelectionButton, 0);
}

TEST_F(SelectionTest, TheBackKeyGoesStraightToTheMainMenu) {
    open();
    fx.pressBack();
    EXPECT_EQ(fx.world().currentSceneName(), "MainMenu");
    EXPECT_EQ(fx.round().SceneName, "") << "no loading screen";
}

// --- locks --------------------------------------------------------------------------------------

TEST_F(SelectionTest, LocksWithoutAStoredFlagStayAndAreLoggedAndTheirDishesCannotBePressed) {
    // Written before the scene opens, since the locks look for their flags when it starts. This
    // one belongs to the lamb chops at index 4, snap value 0.8.
    fx.prefs.setInt("adShownTwo", 1);
    open();
    fx.step();
    EXPECT_EQ(anyNode("adShownTwo"), nullptr) << "the lamb chops were unlocked for good";
    EXPECT_NE(anyNode("adShownOne"), nullptr);
    EXPECT_NE(anyNode("adShownthree"), nullptr);
    // Two frames have run by now, and exactly one entry shows that a lock is reported once and not
    // in each frame.
    EXPECT_EQ(countLog(LogLevel::Error, "adShownOne"), 1u);
    EXPECT_EQ(countLog(LogLevel::Error, "adShownthree"), 1u);
    EXPECT_EQ(countLog(LogLevel::Error, "adShownTwo"), 0u);
    holdAt(0.8f);
    fx.release();
    fx.runFor(0.5);
    EXPECT_TRUE(pressable(4));
    EXPECT_TRUE(shining(4));
    // The sausage at index 5 is also brought to the middle, so its lock and not its place is what
    // keeps it from being pressed.
    holdAt(1.0f);
    fx.release();
    fx.runFor(0.5);
    EXPECT_FALSE(pressable(5));
    EXPECT_FALSE(shining(5));
}

TEST_F(SelectionTest, ALockedDishInTheMiddleNeitherShinesNorTakesPressesButItsLockOffersTheVideo) {
    open();
    holdAt(0.6f);
    fx.release();
    fx.runFor(0.5);
    // A locked dish grows in the middle like the others; the lock affects pressing and shining
    // alone.
    EXPECT_NEAR(scaleOf(3), 0.7f, 1e-3f);
    EXPECT_FALSE(pressable(3));
    EXPECT_FALSE(shining(3));
    fx.tap("adShownOne");
    EXPECT_TRUE(shown("videoAdPanel"));
    // The controller remembers which lock opened the panel, because a reward must remove that one
    // and not another.
    EXPECT_EQ(controller().videoIcon(), &node("adShownOne"));
    EXPECT_EQ(fx.world().currentSceneName(), "Selection");
    fx.tap("closeVideoPanel");
    EXPECT_FALSE(shown("videoAdPanel"));
}

TEST_F(SelectionTest, AnEarnedRewardRemovesTheLockForGoodAndTheDishShinesInTheMiddle) {
    open();
    pressLock("adShownOne", 0.6f);
    fx.tap("watchVideo");
    EXPECT_FALSE(shown("videoAdPanel")) << "the panel closes right after the request";
    ASSERT_TRUE(ads().successAction) << "the video was asked for with a success action";
    // Stands for the network reporting an earned reward. The lock's node is looked for after
    // further frames, so its removal need not happen inside the call.
    ads().successAction();
    fx.step(2);
    EXPECT_EQ(anyNode("adShownOne"), nullptr);
    // The flag carries the lock's own name, the same key that is read when the scene is next
    // opened.
    EXPECT_EQ(fx.prefs.getInt("adShownOne"), 1);
    fx.runFor(0.6); // past the notice of a failure told inside the request, if there was one
    EXPECT_TRUE(pressable(3));
    EXPECT_TRUE(shining(3));
    fx.tap("Fish");
    EXPECT_EQ(fx.round().SelectionButton, 4);
}

TEST_F(SelectionTest, WhenNoVideoCanBeShownTheNoticeShowsForHalfASecondAndTheDishStaysLocked) {
    open();
    pressLock("adShownthree", 1.0f);
    ASSERT_TRUE(shown("videoAdPanel"));
    controller().ShowVideoAd();
    ASSERT_TRUE(ads().failAction);
    ads().failAction();
    EXPECT_TRUE(shown("noInternetPanel"));
    // The notice lasts about 30 frames: it must still show after 29 and be gone after 31, which
    // leaves a frame of slack on either side.
    fx.step(29);
    EXPECT_TRUE(shown("noInternetPanel"));
    fx.step(2);
    EXPECT_FALSE(shown("noInternetPanel"));
    EXPECT_NE(anyNode("adShownthree"), nullptr);
    // Checks for the key itself, because reading a number would not tell a missing flag from a
    // stored 0.
    EXPECT_FALSE(fx.prefs.hasKey("adShownthree"));
    EXPECT_FALSE(pressable(5));
}

TEST_F(SelectionTest, ALateRewardAfterTheSceneWasLeftChangesNothing) {
    open();
    pressLock("adShownOne", 0.6f);
    fx.tap("watchVideo");
    // Copied while the selection is still open, so the test can call it after the scene that asked
    // for the video is gone. The action has to cope with that and must not store the unlock.
    MobAdsNetwork::Action reward = ads().successAction;
    ASSERT_TRUE(reward);
    fx.pressBack();
    ASSERT_EQ(fx.world().currentSceneName(), "MainMenu");
    reward();
    fx.step();
    EXPECT_FALSE(fx.prefs.hasKey("adShownOne"));
}

// --- the settings panel freezes the carousel ----------------------------------------------------

TEST_F(SelectionTest, OpenSettingsFreezeScalingAndSnappingButNotTheBackKey) {
    open();
    fx.runFor(0.5);
    fx.tap("settingsGear");
    ASSERT_TRUE(shown("settingsPanel"));
    // Opening the settings clears this shared flag, and closing them sets it again; the carousel's
    // scaling and snapping stand still in between.
    EXPECT_FALSE(fx.round().selectionUpdateCheck);
    holdAt(0.63f);
    fx.release();
    // Recorded after the release, so the comparison covers the time in which snapping would
    // normally run.
    const std::vector<float> frozen = scales();
    fx.runFor(0.5);
    EXPECT_EQ(scales(), frozen);
    EXPECT_FLOAT_EQ(bar().value(), 0.63f) << "no snapping while the panel is open";

    fx.tap("settingsGear");
    EXPECT_FALSE(shown("settingsPanel"));
    EXPECT_TRUE(fx.round().selectionUpdateCheck);
    // The same value as before, now with the panel closed: 0.63 lies nearest to 0.6, and this time
    // the bar eases there.
    holdAt(0.63f);
    fx.release();
    fx.runFor(2);
    EXPECT_NEAR(bar().value(), 0.6f, 1e-3f);

    fx.tap("settingsGear");
    fx.pressBack();
    EXPECT_EQ(fx.world().currentSceneName(), "MainMenu");
}

TEST_F(SelectionTest, OpenSettingsKeepPressesFromTheDishesAndTheSwipe) {
    open();
    fx.runFor(0.5);
    fx.tap("settingsGear");
    // The first dish is in the middle and unlocked, so without the open panel this tap would hand
    // off to the station.
    fx.tap(dish(0).position().xy());
    fx.step();
    EXPECT_EQ(fx.world().currentSceneName(), "Selection");
    const float before = bar().value();
    // The same drag that moves the carousel by one card in the swipe test, so an unchanged bar
    // here is due to the panel.
    fx.pressAndMove({3, -0.5f}, {-2.2f, -0.5f}, 20);
    fx.release();
    EXPECT_EQ(bar().value(), before);
}

} // namespace
} // namespace lg
