// The play settings page of the grown-ups' panel, through the real pointer path: reached only
// behind the check, every choice kept at once under its key, the volumes heard at once, and
// the values shown as they are.
#include "game/flow/AccessPanel.h"

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "tests/game/flow/FlowTest.h"
#include "tests/game/flow/GrownUpAnswer.h"

#include <string>

namespace lg {
namespace {

// The helpers walk to the page as a grown-up would: gear, grown-ups' entry, answered check, play
// settings. Tests then compare three views of one choice: what the page shows, what fx.prefs holds
// under the key, and what the running audio or input uses.
class AccessPanelTest : public test::FlowTest {
  protected:
    // The scene needs its first frame before the taps, and the check must be passed before the
    // grown-ups' panel can be used. Leaves that panel open, one tap short of the play settings.
    void openGrownUps(const std::string& scene = "Selection") {
        ASSERT_TRUE(fx.startScene(scene)) << scene;
        fx.step();
        fx.tap("settingsGear");
        fx.tap("settingsGrownUps");
        test::passGrownUpCheck(fx);
    }
    void openPlaySettings(const std::string& scene = "Selection") {
        openGrownUps(scene);
        fx.tap("grownUpsPlaySettings");
    }
    std::string textOf(const std::string& name) const { return node(name).get<Text>()->text(); }
    // The chosen side of a pair is drawn at exactly full alpha; any lower alpha counts as not
    // chosen.
    bool bright(const std::string& name) const { return node(name).get<SpriteRenderer>()->color().a == 1.0f; }
};

TEST_F(AccessPanelTest, OnlyAGrownUpWhoPassedTheCheckReachesThePlaySettings) {
    for (const char* scene : {"Selection", "Making", "Decor"}) {
        // A fixture per scene, so neither a passed check nor a stored key carries over to the next
        // one.
        test::GameFixture run;
        ASSERT_TRUE(run.startScene(scene)) << scene;
        run.step();
        // Opened by a direct call, past the buttons that normally lead here, to show that the page
        // itself asks for the check.
        run.node("PlaySettings").get<AccessPanel>()->Open();
        EXPECT_TRUE(run.node("grownUpCheckPanel").activeInHierarchy()) << scene << ": asked for the check";
        EXPECT_FALSE(run.node("playSettingsPanel").activeInHierarchy()) << scene;
        run.node("PlaySettings").get<AccessPanel>()->TurnOn(AccessPanel::SwitchPlay);
        EXPECT_FALSE(run.prefs.hasKey("SwitchPlay")) << scene << ": nothing changes while it is closed";
    }
    openPlaySettings();
    EXPECT_TRUE(shown("playSettingsPanel"));
    EXPECT_FALSE(shown("grownUpCheckPanel")) << "no second check from the grown-ups' panel";
    fx.tap("playSettingsClose");
    EXPECT_FALSE(shown("playSettingsPanel"));
    EXPECT_TRUE(shown("grownUpsPanel")) << "back on the grown-ups' panel";
}

TEST_F(AccessPanelTest, EachOnOffChoiceIsKeptUnderItsKeyAndShownBright) {
    struct Row {
        const char* prefix;
        const char* key;
        bool byDefault;
    };
    openPlaySettings();
    for (Row row : {Row{"switchPlay", "SwitchPlay", false}, Row{"switchByScreen", "SwitchByScreen", false},
                    Row{"bigTargets", "BigTargets", true}, Row{"forgivingDrag", "ForgivingDrag", true},
                    Row{"calmScreen", "CalmScreen", false}}) {
        const std::string on = std::string(row.prefix) + "On", off = std::string(row.prefix) + "Off";
        EXPECT_EQ(bright(on), row.byDefault) << row.key;
        EXPECT_EQ(bright(off), !row.byDefault) << row.key;
        // The side that is not the default is tapped first, so the stored value has to change. For
        // BigTargets, on by default, Off stores 0 and On then stores 1.
        fx.tap(row.byDefault ? off : on);
        // The fallback of -1 tells a missing key apart from a stored 0.
        EXPECT_EQ(fx.prefs.getInt(row.key, -1), row.byDefault ? 0 : 1) << row.key;
        EXPECT_EQ(bright(on), !row.byDefault) << row.key;
        fx.tap(row.byDefault ? on : off);
        EXPECT_EQ(fx.prefs.getInt(row.key, -1), row.byDefault ? 1 : 0) << row.key;
    }
}

TEST_F(AccessPanelTest, LevelsStepWithinTheirRangeAndTheVolumesAreHeardAtOnce) {
    openPlaySettings();
    EXPECT_EQ(textOf("switchPaceValue"), "2 s");
    fx.tap("switchPaceUp");
    EXPECT_EQ(textOf("switchPaceValue"), "2.5 s");
    // Shown in seconds but stored in milliseconds: one step of half a second turns 2 s into 2500.
    EXPECT_EQ(fx.prefs.getInt("SwitchPaceMs"), 2500);
    // From 2.5 s three steps reach 1 s; the other nine taps must leave it at that lower limit.
    for (int i = 0; i < 12; ++i)
        fx.tap("switchPaceDown");
    EXPECT_EQ(textOf("switchPaceValue"), "1 s");
    EXPECT_EQ(fx.prefs.getInt("SwitchPaceMs"), 1000);

    EXPECT_EQ(textOf("musicVolumeValue"), "100 %");
    fx.tap("musicVolumeUp");
    EXPECT_FALSE(fx.prefs.hasKey("MusicVolume")) << "already at full: nothing to store";
    // Three steps of ten from 100 leave 70, which the music bus takes as a gain of 0.7. The
    // effects bus must stay at 1.
    for (int i = 0; i < 3; ++i)
        fx.tap("musicVolumeDown");
    EXPECT_EQ(textOf("musicVolumeValue"), "70 %");
    EXPECT_EQ(fx.prefs.getInt("MusicVolume"), 70);
    EXPECT_FLOAT_EQ(fx.world().audio().busVolume(AudioBus::Music), 0.7f);
    EXPECT_FLOAT_EQ(fx.world().audio().busVolume(AudioBus::Effects), 1.0f);
    // Ten taps bring 100 down to 0, and the eleventh must not take it below.
    for (int i = 0; i < 11; ++i)
        fx.tap("effectsVolumeDown");
    EXPECT_EQ(textOf("effectsVolumeValue"), "0 %");
    EXPECT_FLOAT_EQ(fx.world().audio().busVolume(AudioBus::Effects), 0.0f);
    EXPECT_FALSE(fx.prefs.hasKey("GameSound")) << "the sound toggle keeps its own key";
}

TEST_F(AccessPanelTest, TheNextLaunchShowsAndPlaysWhatWasChosen) {
    // Written before the scene starts, as an earlier session would have left them, so the values
    // must be picked up at launch and not through the page.
    fx.prefs.setInt("MusicVolume", 40);
    fx.prefs.setInt("SwitchPlay", 1);
    fx.device.reducedMotion = true;
    ASSERT_TRUE(fx.startScene("MainMenu"));
    fx.step();
    EXPECT_FLOAT_EQ(fx.world().audio().busVolume(AudioBus::Music), 0.4f) << "the first tune's level";
    EXPECT_FLOAT_EQ(fx.world().input().dragSlop(), AccessOptions::kForgivingSlop) << "forgiving by default";
    EXPECT_TRUE(fx.logged("calm screen: on")) << "said at launch, as the system asks";
    // Moves on within the running world, so the page is opened in a later scene of the same
    // launch.
    fx.world().loadScene("Selection");
    fx.step(2);
    fx.tap("settingsGear");
    fx.tap("settingsGrownUps");
    test::passGrownUpCheck(fx);
    fx.tap("grownUpsPlaySettings");
    EXPECT_EQ(textOf("musicVolumeValue"), "40 %");
    EXPECT_TRUE(bright("switchPlayOn"));
    // No calm choice was stored, so this brightness comes from the device's reducedMotion alone.
    EXPECT_TRUE(bright("calmScreenOn")) << "the system asks for less motion";
    fx.tap("forgivingDragOff");
    EXPECT_FLOAT_EQ(fx.world().input().dragSlop(), 0.0f) << "at once";
}

} // namespace
} // namespace lg
