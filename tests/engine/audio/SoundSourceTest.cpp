/*
 * Drives SoundSource components against an audio device that records what it is told, then checks
 * which files were loaded, which voices started or stopped, and at what volume. A test builds its
 * sources with the fixture's helper, calls play() or stop() or steps frames, and reads the
 * device's records and the captured log lines. The volume a voice gets is its own volume times the
 * level of its bus, while the listener volume reaches the device separately.
 */
#include "engine/audio/SoundSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace lg::test {
namespace {

class SoundSourceTest : public EngineTest {
  protected:
    // Two sources with the same clip get nodes of the same name, so tests hold on to the returned
    // reference instead of looking a node up.
    SoundSource& source(const std::string& clip, bool loop = false) {
        auto& s = world().createNode(clip.empty() ? "quiet" : clip).addComponent<SoundSource>();
        s.setClip(clip);
        s.setLoop(loop);
        return s;
    }
    // What the device was last told for the voice.
    float heard(platform::VoiceId voice) const {
        // Searched from the newest entry back, so the latest change to a voice wins over earlier
        // ones.
        for (auto it = audioDevice.voiceVolumes.rbegin(); it != audioDevice.voiceVolumes.rend(); ++it)
            if (it->first == voice) return it->second;
        // A voice whose volume was never changed still has the one it started with.
        for (const auto& p : audioDevice.played)
            if (p.voice == voice) return p.volume;
        // No expectation here uses -1, so asking about a voice that never played fails the test.
        return -1;
    }
    int lines(LogLevel level) const {
        int n = 0;
        // Each comparison adds 1 or 0, which makes the sum a count of the lines at that level.
        for (const LogLine& line : logLines)
            n += line.level == level;
        return n;
    }
};

TEST_F(SoundSourceTest, PlaysItsClipFromTheSoundFolderAndStops) {
    SoundSource& pop = source("pop");
    pop.setVolume(0.7f);
    pop.play();
    // Asserted rather than expected, because the lines below index played[0].
    ASSERT_EQ(audioDevice.played.size(), 1u);
    // The clip name "pop" turns into sounds/pop.wav under the asset folder. Comparing the whole
    // list also catches a second load.
    EXPECT_EQ(audioDevice.loadedPaths, std::vector<std::string>{assets.path("sounds/pop.wav")});
    EXPECT_FALSE(audioDevice.played[0].loop);
    EXPECT_FLOAT_EQ(audioDevice.played[0].volume, 0.7f);
    EXPECT_TRUE(pop.isPlaying());
    pop.stop();
    EXPECT_FALSE(pop.isPlaying());
    EXPECT_EQ(audioDevice.stopped, std::vector<platform::VoiceId>{audioDevice.played[0].voice});
}

TEST_F(SoundSourceTest, LoopsWhenAskedAndPlayRestartsTheClip) {
    SoundSource& tune = source("tune", true);
    tune.play();
    tune.play();
    ASSERT_EQ(audioDevice.played.size(), 2u);
    EXPECT_TRUE(audioDevice.played[1].loop);
    // Each play() starts a new voice, so the old one has to stop or two copies of the tune would
    // overlap.
    EXPECT_FALSE(audioDevice.isPlaying(audioDevice.played[0].voice)) << "the first voice was stopped";
    EXPECT_TRUE(tune.isPlaying());
    EXPECT_EQ(audioDevice.loadedPaths.size(), 1u) << "a clip loads once";
}

TEST_F(SoundSourceTest, SetVolumeChangesTheVoiceThatIsPlaying) {
    SoundSource& tune = source("tune", true);
    tune.play();
    tune.setVolume(0.25f);
    // The starting volume travels with the play call, so only the later setVolume() leaves an
    // entry here.
    ASSERT_EQ(audioDevice.voiceVolumes.size(), 1u);
    EXPECT_EQ(audioDevice.voiceVolumes[0].first, audioDevice.played[0].voice);
    EXPECT_FLOAT_EQ(audioDevice.voiceVolumes[0].second, 0.25f);
}

TEST_F(SoundSourceTest, WithoutAClipItStaysSilentQuietly) {
    SoundSource& quiet = source("");
    quiet.play();
    EXPECT_FALSE(quiet.isPlaying());
    EXPECT_TRUE(audioDevice.loadedPaths.empty());
    // An empty clip is a valid state, not a mistake: it must cause neither a load nor a log line.
    EXPECT_TRUE(logLines.empty());
}

// The tune decodes a slice a frame, so no frame waits for all of it; a short effect meanwhile
// plays at once.
TEST_F(SoundSourceTest, ATuneThatDecodesInSlicesStartsOnceWholeAndEffectsDoNotWait) {
    // Three slices are left: step(2) below uses two and the tune is still silent, then step(1)
    // uses the last one and it starts.
    audioDevice.slicesLeft[assets.path("sounds/tune.wav")] = 3;
    SoundSource& tune = source("tune", true);
    tune.play();
    EXPECT_TRUE(world().audio().clipArriving("tune"));
    SoundSource& pop = source("pop");
    pop.play();
    // The tune was asked for first, yet the only voice so far is the effect; the missing loop flag
    // tells them apart.
    ASSERT_EQ(audioDevice.played.size(), 1u);
    EXPECT_FALSE(audioDevice.played[0].loop);
    step(2);
    EXPECT_FALSE(tune.isPlaying());
    step(1);
    EXPECT_TRUE(tune.isPlaying());
    EXPECT_FALSE(world().audio().clipArriving("tune"));
    ASSERT_EQ(audioDevice.played.size(), 2u);
    EXPECT_TRUE(audioDevice.played[1].loop);
    EXPECT_EQ(audioDevice.loadedPaths.size(), 2u) << "each clip loads once";
    for (std::size_t frames : audioDevice.sliceSizes)
        EXPECT_EQ(frames, AudioSystem::kFramesPerSlice);
}

TEST_F(SoundSourceTest, PlayOnAwakePlaysInItsFirstFrame) {
    SoundSource& music = source("music", true);
    music.setPlayOnAwake(true);
    // Setting the flag plays nothing by itself; the sound begins in the frame that follows.
    EXPECT_TRUE(audioDevice.played.empty());
    step();
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(SoundSourceTest, GoingAwayOrInactiveSilencesIt) {
    SoundSource& a = source("a", true);
    SoundSource& b = source("b", true);
    a.play();
    b.play();
    a.node().setActive(false);
    // Deactivating the node silences the source at once, with no frame in between.
    EXPECT_FALSE(a.isPlaying());
    b.node().destroy();
    step();
    // Asked of the device by voice id, since b went away with its node. Its voice is played[1]
    // because b played second.
    EXPECT_FALSE(audioDevice.isPlaying(audioDevice.played[1].voice));
}

TEST_F(SoundSourceTest, ABrokenClipIsOneErrorNamingItsFileAndTheGameGoesOn) {
    audioDevice.failLoads = true;
    SoundSource& pop = source("pop");
    pop.play();
    pop.play();
    source("pop").play(); // the same clip from elsewhere
    EXPECT_FALSE(pop.isPlaying());
    // Three play() calls on two sources share one broken clip, so the error is counted per clip
    // and not per call or per source.
    EXPECT_EQ(lines(LogLevel::Error), 1);
    EXPECT_TRUE(logged(LogLevel::Error, assets.path("sounds/pop.wav")));
    source("chime").play();
    EXPECT_EQ(lines(LogLevel::Error), 2) << "each broken clip is named once";
    step(3);
}

TEST_F(SoundSourceTest, ADeviceThatCannotPlayIsOneWarningForTheWholeGame) {
    // Loading still works here and only starting a voice fails, which is why the result is a
    // warning and no error.
    audioDevice.failPlays = true;
    SoundSource& pop = source("pop");
    pop.play();
    source("chime").play();
    pop.play();
    EXPECT_FALSE(pop.isPlaying());
    pop.stop(); // nothing to stop, no harm
    // Three failed plays of two different clips still give one line, unlike load errors, which are
    // reported once per clip.
    EXPECT_EQ(lines(LogLevel::Warning), 1);
    EXPECT_EQ(lines(LogLevel::Error), 0);
    EXPECT_TRUE(audioDevice.stopped.empty());
}

// A requested volume and the one expected after clamping to the range 0 to 1, so -2 gives 0 and 3
// gives 1.
struct VolumeCase {
    float set, heard;
};

TEST_F(SoundSourceTest, TheListenerVolumeIsClampedAndGoesToTheDevice) {
    const VolumeCase cases[] = {{0.5f, 0.5f}, {0, 0}, {1, 1}, {-2, 0}, {3, 1}};
    for (const VolumeCase& c : cases) {
        world().audio().setListenerVolume(c.set);
        EXPECT_FLOAT_EQ(world().audio().listenerVolume(), c.heard);
        EXPECT_FLOAT_EQ(audioDevice.listenerVolumes.back(), c.heard);
    }
}

// The music and the effects each at the level a grown-up chose, the playing voices at once,
// and each voice's own volume kept under its bus.
TEST_F(SoundSourceTest, MusicAndEffectsPlayAtTheirOwnBusLevels) {
    SoundSource& tune = source("tune", true);
    tune.setMusic(true);
    tune.setVolume(0.5f);
    SoundSource& pop = source("pop", true);
    world().audio().setBusVolume(AudioBus::Music, 0.4f);
    tune.play();
    pop.play();
    // The tune's own 0.5 times the music bus at 0.4 gives 0.2. The looping effect is on the other
    // bus, so it stays at 1.
    EXPECT_FLOAT_EQ(heard(audioDevice.played[0].voice), 0.2f);
    EXPECT_FLOAT_EQ(heard(audioDevice.played[1].voice), 1.0f);

    world().audio().setBusVolume(AudioBus::Effects, 0.25f);
    world().audio().setBusVolume(AudioBus::Music, 2.0f);
    EXPECT_FLOAT_EQ(world().audio().busVolume(AudioBus::Music), 1.0f) << "clamped";
    // The request for 2.0 was clamped to 1, so the tune is back at its own 0.5, which shows that
    // the earlier scaling did not overwrite it.
    EXPECT_FLOAT_EQ(heard(audioDevice.played[0].voice), 0.5f);
    EXPECT_FLOAT_EQ(heard(audioDevice.played[1].voice), 0.25f);

    pop.setVolume(0.8f);
    // A source's new volume is scaled by its bus as well: 0.8 times 0.25 is 0.2.
    EXPECT_FLOAT_EQ(heard(audioDevice.played[1].voice), 0.2f);
    world().audio().setListenerVolume(0);
    EXPECT_FLOAT_EQ(world().audio().busVolume(AudioBus::Effects), 0.25f)
        << "the sound toggle leaves the buses";
}

TEST_F(SoundSourceTest, SourcesLoadFromASceneFile) {
    writeAsset("scenes/Sound.json", R"({"nodes": [{"name": "bg", "components": [
        {"type": "SoundSource", "clip": "tune", "loop": true, "volume": 0.5, "playOnAwake": true,
         "music": true}]}]})");
    // Set before the scene loads, so the voice must start at 0.5 times 0.5, or 0.25, rather than
    // be corrected afterwards.
    world().audio().setBusVolume(AudioBus::Music, 0.5f);
    ASSERT_TRUE(world().loadSceneNow("Sound"));
    step();
    ASSERT_EQ(audioDevice.played.size(), 1u);
    EXPECT_TRUE(audioDevice.played[0].loop);
    EXPECT_FLOAT_EQ(audioDevice.played[0].volume, 0.25f) << "on the music bus";
}

} // namespace
} // namespace lg::test
