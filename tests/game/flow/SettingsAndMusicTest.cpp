// The settings panel's sound toggle and home button, and the one background tune that plays
// on across scene loads.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/BgSoundController.h"
#include "game/flow/settingPanel.h"
#include "tests/game/flow/FlowTest.h"

#include <string>

namespace lg {
namespace {

// The helpers read what a player would see and hear, so each test drives the game by taps through
// fx and then checks the toggle's picture, the listener volume and the stored preference.
class SettingsTest : public test::FlowTest {
  protected:
    // A failed ASSERT in here returns from open() only; the calling test carries on. The single
    // step gives the new scene a frame before anything is tapped.
    void open(const std::string& scene = "Selection") {
        ASSERT_TRUE(fx.startScene(scene)) << "the scene \"" << scene << "\" does not load";
        fx.step();
    }
    // Returns the sprite pointer itself, so comparing it with art() asks for the very same asset,
    // not for a similar picture.
    const Sprite* toggleImage() const { return node("settingsSound").get<SpriteRenderer>()->sprite(); }
    const Sprite* art(const char* name) const { return fx.assets.sprite(name); }
    float volume() const { return fx.world().audio().listenerVolume(); }
};

TEST_F(SettingsTest, OnAFirstLaunchTheToggleShowsSoundOnAndSwitchesEverythingOffAndOnAgain) {
    open();
    fx.tap("settingsGear");
    EXPECT_EQ(toggleImage(), art("ui/sound_on"));
    EXPECT_FLOAT_EQ(volume(), 1.0f);
    // Opening the panel must not write the preference: full volume comes from the absent key. The
    // later reads pass -1 as the fallback, so a missing key can't be mistaken for a stored 0.
    EXPECT_FALSE(fx.prefs.hasKey("GameSound"));

    fx.tap("settingsSound");
    EXPECT_EQ(toggleImage(), art("ui/sound_off"));
    EXPECT_FLOAT_EQ(volume(), 0.0f);
    EXPECT_EQ(fx.prefs.getInt("GameSound", -1), 0);

    fx.tap("settingsSound");
    EXPECT_EQ(toggleImage(), art("ui/sound_on"));
    EXPECT_FLOAT_EQ(volume(), 1.0f);
    EXPECT_EQ(fx.prefs.getInt("GameSound", -1), 1);
}

TEST_F(SettingsTest, TheImageOnTheToggleDecidesWhichWayItSwitches) {
    open();
    // Nothing is stored and the volume is still full here; only the picture says off. The tap
    // therefore switches on and stores 1, where a toggle that went by the volume or the preference
    // would store 0.
    node("settingsSound").get<SpriteRenderer>()->setSprite(art("ui/sound_off"));
    fx.tap("settingsGear");
    fx.tap("settingsSound");
    EXPECT_EQ(fx.prefs.getInt("GameSound", -1), 1);
    EXPECT_FLOAT_EQ(volume(), 1.0f);
}

TEST_F(SettingsTest, AStoredSilenceStartsTheNextLaunchSilentWithTheToggleShowingSoundOff) {
    // Stored before the first scene starts, because it stands for what an earlier launch left
    // behind.
    fx.prefs.setInt("GameSound", 0);
    open("MainMenu");
    EXPECT_FLOAT_EQ(volume(), 0.0f);
    // The silence has to hold in the scene the launch begins with and also after a scene load,
    // where the toggle picks its picture from the stored value.
    fx.world().loadScene("Selection");
    fx.step(2);
    EXPECT_EQ(toggleImage(), art("ui/sound_off"));
    EXPECT_FLOAT_EQ(volume(), 0.0f);
}

TEST_F(SettingsTest, TheGearOpensAndClosesThePanelWithItsBlockers) {
    open();
    for (const char* part : {"settingsPanel", "settingsBlock", "settingsDim"})
        EXPECT_FALSE(shown(part)) << "every scene starts with the panel closed: " << part;
    fx.tap("settingsGear");
    for (const char* part : {"settingsPanel", "settingsBlock", "settingsDim"})
        EXPECT_TRUE(shown(part)) << part;
    EXPECT_TRUE(node("Settings").get<settingPanel>()->isOpen());
    fx.tap("settingsGear");
    for (const char* part : {"settingsPanel", "settingsBlock", "settingsDim"})
        EXPECT_FALSE(shown(part)) << part;
}

TEST_F(SettingsTest, HomeGoesThroughTheLoadingSceneWithAnAdRequestToTheMainMenu) {
    open();
    fx.tap("settingsGear");
    fx.tap("settingsHome");
    EXPECT_EQ(fx.world().currentSceneName(), "LoadingScene");
    // The loading scene is only a stop on the way: the round already carries the name of the scene
    // to go on to, and an empty PreviousScene.
    EXPECT_EQ(fx.round().SceneName, "MainMenu");
    EXPECT_EQ(fx.round().PreviousScene, "");
    fx.step();
    EXPECT_TRUE(shown("loadingAd"));
    EXPECT_TRUE(runUntilScene("MainMenu", 4));
}

TEST_F(SettingsTest, InTheCookingStationOpenSettingsKeepTheFingerFromTheTools) {
    ASSERT_TRUE(fx.startScene("Making", 1));
    // The piece is given time to settle before its place is read, since a piece still moving by
    // itself would fail the comparison below.
    fx.runFor(3);
    Node& piece = fx.get("piece1");
    // A copy, not a reference: it has to keep the starting place while the piece moves.
    const Vec3 rest = piece.position();
    fx.tap("settingsGear");
    ASSERT_TRUE(shown("settingsPanel"));
    fx.pressAndMove(rest.xy(), {-3.2f, -2.7f}, 20);
    fx.release();
    EXPECT_EQ(piece.position(), rest);

    // The same drag again with the panel closed. Without this half the test would also pass if the
    // drag missed the piece altogether.
    fx.tap("settingsGear");
    fx.pressAndMove(rest.xy(), {-3.2f, -2.7f}, 20);
    EXPECT_NE(piece.position(), rest) << "closed again, the piece follows the finger";
}

// --- music --------------------------------------------------------------------------------------

class MusicTest : public test::FlowTest {
  protected:
    // Adds one for a node that has the controller and isn't waiting to be destroyed, so a surplus
    // copy already marked for removal doesn't count.
    int musicObjects() const {
        int n = 0;
        fx.world().forEachNode(
            [&](Node& node) { n += node.get<BgSoundController>() && !node.destroyPending(); });
        return n;
    }
    // Dereferences the instance unchecked, so call it only once a scene with the tune is running.
    SoundSource& tune() const { return *BgSoundController::Instance(fx.world())->node().get<SoundSource>(); }
    // Counts the looping plays the device has recorded, whether or not they still sound. A tune
    // stopped and started again would give 2, which isPlaying() alone would not reveal.
    std::size_t loopsStarted() const {
        std::size_t n = 0;
        for (const auto& played : fx.audioDevice.played)
            n += played.loop;
        return n;
    }
};

TEST_F(MusicTest, OneTunePlaysOnThroughEveryHandOffWithoutRestarting) {
    // Marks the privacy notice as already seen, so that it isn't up when the play button is
    // tapped.
    fx.prefs.setInt("PrivacyPanelShownOnce", 1);
    ASSERT_TRUE(fx.startScene("MainMenu"));
    fx.step();
    // Kept to compare by address at the end: the same object must survive the trip to Selection
    // and back, not an equal one made anew.
    BgSoundController* first = BgSoundController::Instance(fx.world());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(tune().isPlaying());
    EXPECT_TRUE(tune().loop());
    EXPECT_EQ(tune().clip(), "music");

    fx.tap("play");
    ASSERT_TRUE(runUntilScene("Selection", 5));
    fx.step(2);
    fx.pressBack();
    fx.step(2);
    ASSERT_EQ(fx.world().currentSceneName(), "MainMenu");

    EXPECT_EQ(BgSoundController::Instance(fx.world()), first);
    EXPECT_EQ(musicObjects(), 1);
    EXPECT_TRUE(tune().isPlaying());
    EXPECT_EQ(loopsStarted(), 1u) << "the copies that came with each scene never played";
}

TEST_F(MusicTest, TheSoundToggleSilencesTheTuneThroughTheListenerVolume) {
    ASSERT_TRUE(fx.startScene("Selection"));
    fx.step();
    fx.tap("settingsGear");
    fx.tap("settingsSound");
    // back() on an empty vector is undefined, so the test stops here if no volume ever reached the
    // device.
    ASSERT_FALSE(fx.audioDevice.listenerVolumes.empty());
    EXPECT_EQ(fx.audioDevice.listenerVolumes.back(), 0.0f);
    EXPECT_TRUE(tune().isPlaying()) << "silenced, not stopped: it comes back where it is";
}

} // namespace
} // namespace lg
