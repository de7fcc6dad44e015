// Play by keys and by one switch: the highlight over what can be done now, choosing through
// the game's own input, and the built-in player that presses nothing but the switch.
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/access/SwitchControl.h"
#include "game/access/SwitchTargets.h"
#include "game/autoplay/Autoplayer.h"
#include "game/cooking/BBQDrag.h"
#include "game/options/AccessOptions.h"
#include "tests/game/GameFixture.h"
#include "tests/game/flow/GrownUpAnswer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>

namespace lg {
namespace {

using platform::NavKey;
using test::GameFixture;

// Adds the control that the tests drive and read. With switchPlay true, switch play is on whatever
// is stored; with false, the stored preference decides, which the tests about preferences and
// plain keys need.
SwitchControl& addSwitchControl(GameFixture& fx, bool switchPlay) {
    Node& node = fx.world().createNode("SwitchControl");
    // The control has to live on when play moves from one scene to the next, as from the menu to
    // the loading scene.
    node.markSurvivesSceneLoad();
    SwitchControl& control = node.addComponent<SwitchControl>();
    control.switchForced = switchPlay;
    return control;
}

// Adds the built-in player in its switch mode. It works through the highlight, so the tests add a
// SwitchControl first. It survives scene loads because its rounds lead through several scenes.
Autoplayer& addSwitchPlayer(GameFixture& fx, int dish, int rounds) {
    Node& node = fx.world().createNode("Autoplayer");
    node.markSurvivesSceneLoad();
    Autoplayer& player = node.addComponent<Autoplayer>();
    player.dish = dish;
    player.rounds = rounds;
    player.bySwitch = true;
    return player;
}

// A key pressed for a few frames, as a child's switch is, then let go.
void press(GameFixture& fx, NavKey key, int frames = 3) {
    // Scripted keys stay down until they are set again, so the key is held for all the frames
    // stepped here. Clearing it and stepping once more lets the game see the release; without that
    // frame, two presses in a row would look like one long hold.
    fx.world().input().setScriptedKeys(platform::navKeyBit(key));
    fx.step(frames);
    fx.world().input().setScriptedKeys(0);
    fx.step();
}

// Gives an empty string both when nothing is highlighted and when the highlighted node is gone, so
// callers can compare names without checking for null.
std::string highlightedName(const SwitchControl& control) {
    const SwitchTarget* target = control.highlighted();
    const Node* node = target ? target->node.get() : nullptr;
    return node ? node->name() : std::string();
}

// The target on the node of that name among those offered now, if there is one.
std::optional<SwitchTarget> targetNamed(GameFixture& fx, const std::string& name) {
    // The target is returned as a copy, with its area and press point as they were at this moment.
    // A test can keep it and compare it with a later one.
    for (const SwitchTarget& target : switchtargets::targetsNow(fx.world(), nullptr))
        if (const Node* node = target.node.get(); node && node->name() == name) return target;
    return std::nullopt;
}

// A set, so the order of the targets does not matter and equal names count once.
std::set<std::string> targetNames(GameFixture& fx) {
    std::set<std::string> names;
    for (const SwitchTarget& target : switchtargets::targetsNow(fx.world(), nullptr))
        if (const Node* node = target.node.get()) names.insert(node->name());
    return names;
}

bool playedThrough(GameFixture& fx, Autoplayer& player, double maxSeconds) {
    // The result of runUntil is not needed: after a timeout the outcome is still Playing, which
    // gives false below just as a failed run does.
    fx.runUntil([&] { return player.outcome() != Autoplayer::Outcome::Playing; }, maxSeconds);
    return player.outcome() == Autoplayer::Outcome::Done;
}

class SwitchStation : public ::testing::TestWithParam<int> {};

TEST_P(SwitchStation, EveryDishIsPlatedByOneSwitchAlone) {
    GameFixture fx;
    // The dish goes both to the round, through startScene, and to the player; the two must agree.
    ASSERT_TRUE(fx.startScene("Making", GetParam()));
    addSwitchControl(fx, true);
    Autoplayer& player = addSwitchPlayer(fx, GetParam(), 1);
    ASSERT_TRUE(playedThrough(fx, player, 200)) << player.message();
    EXPECT_TRUE(fx.logged("dish is ready for decoration"));
}

// Range leaves out its end, so this runs dishes 1 to 6.
INSTANTIATE_TEST_SUITE_P(EveryDish, SwitchStation, ::testing::Range(1, 7));

TEST(SwitchRoad, SixRoundsFromTheMenuByOneSwitchUnlockingTheLockedDishesOnTheWay) {
    GameFixture fx;
    ASSERT_TRUE(fx.startScene("MainMenu"));
    addSwitchControl(fx, true);
    Autoplayer& player = addSwitchPlayer(fx, 1, 6);
    ASSERT_TRUE(playedThrough(fx, player, 1500)) << player.message();
    EXPECT_EQ(player.roundsPlayed(), 6);
    // The test stores nothing beforehand, so a 1 here was written during play: the switch alone
    // got past the privacy notice, and likewise past the three locks below.
    EXPECT_EQ(fx.prefs.getInt("PrivacyPanelShownOnce"), 1);
    for (const char* dish : {"adShownOne", "adShownTwo", "adShownthree"})
        EXPECT_EQ(fx.prefs.getInt(dish), 1) << dish;
}

TEST(SwitchPlay, ThePaceComesFromThePreferenceKeptWithinOneToFiveSeconds) {
    // The stored value is in milliseconds and the expected one in seconds. Nothing stored gives 2
    // seconds, 3500 gives 3.5, and values out of range move to the nearest limit: 0 becomes 1
    // second and 99999 becomes 5.
    struct Case {
        std::optional<int> stored;
        double seconds;
    };
    for (const Case& c :
         {Case{std::nullopt, 2.0}, Case{1000, 1.0}, Case{3500, 3.5}, Case{0, 1.0}, Case{99999, 5.0}}) {
        GameFixture fx;
        if (c.stored) fx.prefs.setInt(std::string(AccessOptions::kSwitchPaceKey), *c.stored);
        // Marks the privacy notice as seen, so that the menu's own buttons are offered instead of
        // the notice's.
        fx.prefs.setInt("PrivacyPanelShownOnce", 1);
        ASSERT_TRUE(fx.startScene("MainMenu"));
        SwitchControl& control = addSwitchControl(fx, false);
        EXPECT_FALSE(control.switchPlay());
        // Set after the control was added: the preference is read as play goes on, not only at the
        // start.
        fx.prefs.setInt(std::string(AccessOptions::kSwitchPlayKey), 1);
        EXPECT_TRUE(control.switchPlay()) << "the preference turns switch play on";
        EXPECT_DOUBLE_EQ(control.paceSeconds(), c.seconds);
        fx.step(2);
        const std::string first = highlightedName(control);
        ASSERT_FALSE(first.empty());
        // Looks at the highlight shortly before and shortly after it is due. At a pace of 2
        // seconds it must still be in place after about 1.9 and have moved after about 2.1.
        fx.runFor(c.seconds - 0.1);
        EXPECT_EQ(highlightedName(control), first) << "not before the pace of " << c.seconds << " s";
        fx.runFor(0.2);
        EXPECT_NE(highlightedName(control), first) << "on after " << c.seconds << " s";
    }
}

// Switch play with the whole screen as the switch, as a grown-up stored it.
void chooseTheScreenAsSwitch(GameFixture& fx) {
    // Both are needed: the first turns switch play on, the second makes the screen its switch.
    fx.prefs.setInt(std::string(AccessOptions::kSwitchPlayKey), 1);
    fx.prefs.setInt(std::string(AccessOptions::kSwitchByScreenKey), 1);
}

// Where the grown-up made the screen the switch: a press anywhere chooses what the highlight
// is on, and the thing under the finger is not touched.
TEST(SwitchByScreen, APressAnywhereChoosesWhatTheHighlightIsOnNotWhatIsUnderIt) {
    GameFixture fx;
    fx.prefs.setInt("PrivacyPanelShownOnce", 1);
    chooseTheScreenAsSwitch(fx);
    ASSERT_TRUE(fx.startScene("MainMenu"));
    SwitchControl& control = addSwitchControl(fx, false);
    fx.step(2);
    EXPECT_TRUE(control.screenIsSwitch());
    // The highlight steps by itself, so the test waits for it to come round to the play button
    // before pressing.
    ASSERT_TRUE(fx.runUntil([&] { return highlightedName(control) == "play"; }, 20));
    fx.tap("fridgeButton"); // the fridge's door would open the fridge at once
    ASSERT_TRUE(fx.runUntil([&] { return fx.world().currentSceneName() == "LoadingScene"; }, 3))
        << "the play button was chosen by the press on the door";
}

// A check the switch opened is worked by the switch: the child's press on it is no finger's.
TEST(SwitchByScreen, APanelTheSwitchOpenedStaysWithTheSwitch) {
    GameFixture fx;
    fx.prefs.setInt("PrivacyPanelShownOnce", 1);
    chooseTheScreenAsSwitch(fx);
    ASSERT_TRUE(fx.startScene("MainMenu"));
    SwitchControl& control = addSwitchControl(fx, false);
    // This button opens the grown-up check, the panel that the test needs the switch to have
    // opened.
    ASSERT_TRUE(fx.runUntil([&] { return highlightedName(control) == "web"; }, 20));
    fx.tap(Vec2{0, -4.5f});
    ASSERT_TRUE(fx.runUntil([&] { return fx.find("grownUpCheckPanel") != nullptr; }, 3));
    // The press that opened the panel has to be finished first, or the next one could fall into
    // it.
    ASSERT_TRUE(fx.runUntil([&] { return !control.acting(); }, 3));
    // The press is held, not tapped, because the input is read while the finger is still down: the
    // pointer must seem up and the Choose key down.
    fx.pointer(true, fx.get("grownUpKey0").position().xy());
    fx.step();
    EXPECT_FALSE(fx.world().input().pointerHeld());
    EXPECT_TRUE(fx.world().input().keyHeld(NavKey::Choose)) << "the press on the check is the switch";
    fx.release();
}

// The grown-up still reaches the play settings by the finger to turn it off: the gear and
// what opens from it take real presses, and once off, the screen is the finger's again.
TEST(SwitchByScreen, TheGearAndItsPanelsStayWithTheFingerSoAGrownUpCanTurnItOff) {
    GameFixture fx;
    chooseTheScreenAsSwitch(fx);
    ASSERT_TRUE(fx.startScene("Making", 1));
    SwitchControl& control = addSwitchControl(fx, false);
    ASSERT_TRUE(fx.runUntil([&] { return control.highlighted() != nullptr; }, 5));
    // Keeps the node itself, since the highlight may step on to another target during the drag.
    Node& piece = *control.highlighted()->node.get();
    const Vec3 home = piece.position();
    fx.pressAndMove(home.xy(), home.xy() + Vec2{3, 0});
    fx.release();
    // Compared exactly: the piece must not have moved at all, though the drag went 3 units to the
    // right.
    EXPECT_EQ(piece.position(), home) << "a drag on the piece does not move it";

    fx.tap("settingsGear");
    ASSERT_TRUE(fx.get("settingsPanel").activeInHierarchy()) << "the gear took the finger";
    fx.tap("settingsGrownUps");
    test::passGrownUpCheck(fx);
    fx.tap("grownUpsPlaySettings");
    fx.tap("switchByScreenOff");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(fx.prefs.getInt(std::string(AccessOptions::kSwitchByScreenKey), -1), 0);
    // The control takes up the changed preference in the next frame.
    fx.step();
    EXPECT_FALSE(control.screenIsSwitch());
    EXPECT_FALSE(fx.world().input().pressAsChoose());
}

TEST(Keys, WithoutSwitchPlayAKeyShowsTheHighlightArrowsMoveItEnterChoosesAFingerHidesIt) {
    GameFixture fx;
    fx.prefs.setInt("PrivacyPanelShownOnce", 1);
    ASSERT_TRUE(fx.startScene("MainMenu"));
    SwitchControl& control = addSwitchControl(fx, false);
    fx.step(2);
    EXPECT_EQ(control.highlighted(), nullptr) << "no highlight for a child who only touches";
    press(fx, NavKey::Right);
    const std::string first = highlightedName(control);
    ASSERT_FALSE(first.empty()) << "the first key shows the highlight";
    // Longer than the slowest pace of 5 seconds, so a highlight that stepped by itself would have
    // moved by now.
    fx.runFor(6);
    EXPECT_EQ(highlightedName(control), first) << "without switch play it never steps by itself";

    fx.tap(Vec2{0, -4.5f}); // a finger somewhere on the menu
    EXPECT_EQ(control.highlighted(), nullptr);

    press(fx, NavKey::Down);
    ASSERT_NE(control.highlighted(), nullptr) << "a key shows it again";
    // Arrows towards the play button, the way a child would steer.
    const Vec2 play = fx.get("play").position().xy();
    // Each round presses the arrow along the longer of the two distances to the play button. With
    // 1 to the right and 3 down, that is Down, as y grows upwards. Eight presses are the limit, so
    // a highlight that goes in circles ends the loop and fails the check after it.
    for (int i = 0; i < 8 && highlightedName(control) != "play"; ++i) {
        const Rect& area = control.highlighted()->area;
        const Vec2 d = play - Vec2{(area.minX + area.maxX) / 2, (area.minY + area.maxY) / 2};
        press(fx, std::abs(d.x) > std::abs(d.y) ? (d.x > 0 ? NavKey::Right : NavKey::Left)
                                                : (d.y > 0 ? NavKey::Up : NavKey::Down));
    }
    ASSERT_EQ(highlightedName(control), "play") << "the arrows reach the play button";
    press(fx, NavKey::Choose);
    ASSERT_TRUE(fx.runUntil([&] { return fx.world().currentSceneName() == "LoadingScene"; }, 3))
        << "Enter pressed play through the game's own button";
}

// The targets are gathered again each frame from where things stand: a button that moved is
// pressed where it is now, and one that appeared is offered at once.
TEST(SwitchTargets, TheHighlightFollowsAButtonThatMovedAndOffersOneThatAppeared) {
    GameFixture fx;
    fx.prefs.setInt("PrivacyPanelShownOnce", 1);
    ASSERT_TRUE(fx.startScene("MainMenu"));
    SwitchControl& control = addSwitchControl(fx, true);
    fx.runFor(2);
    const std::optional<SwitchTarget> play = targetNamed(fx, "play");
    ASSERT_TRUE(play);
    Node& playNode = fx.get("play");
    // A move of 0.5 right and 0.25 down, which the press point must repeat exactly after a single
    // frame.
    playNode.setPosition(playNode.position() + Vec3{0.5f, -0.25f, 0});
    fx.step();
    const std::optional<SwitchTarget> playNow = targetNamed(fx, "play");
    ASSERT_TRUE(playNow);
    EXPECT_NEAR(playNow->press.x - play->press.x, 0.5f, 1e-4f);
    EXPECT_NEAR(playNow->press.y - play->press.y, -0.25f, 1e-4f);
    // The button breathes, so its ring is as wide as it is now, around where it is now.
    EXPECT_NEAR((playNow->area.minX + playNow->area.maxX) / 2 - (play->area.minX + play->area.maxX) / 2, 0.5f,
                1e-3f);

    // Has a collider and a button but no sprite, so its target can only come from the collider.
    Node& extra = fx.world().createNode("extraButton");
    extra.setPosition({-3, 3.5f, 0});
    extra.addComponent<BoxCollider>().size = {1, 1};
    extra.addComponent<Button>();
    fx.step(2);
    EXPECT_TRUE(targetNames(fx).count("extraButton"));
    // Stepped onto by the switch, it is pressed where it stands.
    ASSERT_TRUE(fx.runUntil([&] { return highlightedName(control) == "extraButton"; }, 40));
    // The collider sits centred on the node, so the press point is the node's own position.
    EXPECT_NEAR(control.highlighted()->press.x, -3, 1e-4f);
    EXPECT_NEAR(control.highlighted()->press.y, 3.5f, 1e-4f);
}

TEST(SwitchTargets, ADialogOffersOnlyItsOwnButtonsAndABackdropIsNoTarget) {
    GameFixture fx;
    fx.prefs.setInt("PrivacyPanelShownOnce", 1);
    ASSERT_TRUE(fx.startScene("MainMenu"));
    fx.step(2);
    // Shows that play was on offer before the dialog, so that its absence below is the dialog's
    // doing.
    EXPECT_TRUE(targetNames(fx).count("play"));
    fx.world().input().pressScriptedBack();
    fx.step(2);
    // Compares the whole set: neither the menu's buttons behind the dialog nor its backdrop may be
    // among the targets.
    EXPECT_EQ(targetNames(fx), (std::set<std::string>{"exitNo", "exitYes"}));
}

TEST(SwitchPlay, AnItemTakenGoesBackWhenChosenAgainOrByTheBackKeyAndIsCarriedWhenItsTargetIsChosen) {
    GameFixture fx;
    ASSERT_TRUE(fx.startScene("Making", 1));
    SwitchControl& control = addSwitchControl(fx, true);
    ASSERT_TRUE(fx.runUntil([&] { return control.highlighted() != nullptr; }, 5));
    // A copy, because the highlight moves on to other targets below while the test still needs
    // this one.
    const SwitchTarget piece = *control.highlighted();
    ASSERT_EQ(piece.kind, SwitchTarget::Kind::Carry);
    Node& item = *piece.node.get();
    const Vec3 home = item.position();

    press(fx, NavKey::Choose);
    ASSERT_TRUE(control.carried());
    ASSERT_NE(control.highlighted(), nullptr);
    EXPECT_EQ(control.highlighted()->kind, SwitchTarget::Kind::Drop) << "its target comes next";
    // One step of the highlight leads from the drop target to the item in hand, which is offered
    // again so that it can be put back.
    fx.runFor(control.paceSeconds() + 0.1);
    ASSERT_EQ(control.highlighted()->kind, SwitchTarget::Kind::Carry);
    press(fx, NavKey::Choose);
    EXPECT_FALSE(control.carried()) << "chosen again, the item is put back";
    EXPECT_EQ(item.position(), home);

    press(fx, NavKey::Choose);
    // The second way to put the item down. Afterwards the highlight must be on the item again,
    // since the next press counts on taking it.
    fx.world().input().pressScriptedBack();
    fx.step(2);
    EXPECT_FALSE(control.carried()) << "the back key puts it down";
    ASSERT_EQ(highlightedName(control), item.name());

    press(fx, NavKey::Choose);
    ASSERT_EQ(control.highlighted()->kind, SwitchTarget::Kind::Drop);
    press(fx, NavKey::Choose);
    // The item is carried over several frames, and its parent is settled only when the control has
    // finished acting.
    ASSERT_TRUE(fx.runUntil([&] { return !control.acting(); }, 5));
    EXPECT_EQ(item.parent(), fx.find("bowl")) << "carried into the bowl by the drag controller";
}

TEST(SwitchPlay, APieceIsRubbedALittleForEachPressAndToTheEndWhileTheSwitchIsHeld) {
    GameFixture fx;
    ASSERT_TRUE(fx.startScene("Making", 1));
    SwitchControl& control = addSwitchControl(fx, true);
    Autoplayer& player = addSwitchPlayer(fx, 1, 1);
    // The switch player grates the cheese and leaves the rubbing to the test.
    auto rubbingOffered = [&] {
        // A piece that can be rubbed is known by its BBQDrag component. The component goes away
        // when the rubbing is complete, which the end of this test relies on.
        const SwitchTarget* target = control.highlighted();
        return target && target->node && target->node->get<BBQDrag>();
    };
    ASSERT_TRUE(fx.runUntil(rubbingOffered, 60));
    // From here on the test presses the switch itself. The player may have left the key down, so
    // the keys are cleared and a frame is run before the test waits for the piece to be offered
    // again.
    player.node().destroy();
    fx.world().input().setScriptedKeys(0);
    fx.step();
    ASSERT_TRUE(fx.runUntil(rubbingOffered, 3));
    Node& piece = *control.highlighted()->node.get();
    // Reads the opacity of the piece's first child anew at each call; it grows as the piece is
    // rubbed.
    auto coating = [&] { return piece.child(0)->get<SpriteRenderer>()->color().a; };
    const float before = coating();

    press(fx, NavKey::Choose);
    ASSERT_TRUE(fx.runUntil([&] { return !control.acting(); }, 3));
    EXPECT_GT(coating(), before);
    EXPECT_NE(piece.get<BBQDrag>(), nullptr) << "one short press rubs a little, not the whole piece";

    fx.runFor(0.2);
    ASSERT_EQ(highlightedName(control), piece.name());
    // The key is set directly and not through press(), which would let it go after a few frames.
    fx.world().input().setScriptedKeys(platform::navKeyBit(NavKey::Choose));
    ASSERT_TRUE(fx.runUntil([&] { return piece.get<BBQDrag>() == nullptr; }, 5))
        << "held, it is rubbed to the end";
    fx.world().input().setScriptedKeys(0);
    // The finished piece has been counted in the round, and only once.
    EXPECT_EQ(GameManager::Instance(fx.world()).piecesCount, 1);
}

} // namespace
} // namespace lg
