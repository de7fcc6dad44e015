/*
 * Starts and stops clips on a recording device and checks which voices it reports as playing, for
 * how long, and which events it keeps. Time is a plain number that the device reads through a
 * lambda, so a test moves the clock by assignment and never sleeps. The fixture writes two WAV
 * files to a temporary folder and loads them before each test, which then plays them by the ids it
 * got back, 0 standing for failure.
 */
#include "platform/headless/SilentAudioDevice.h"

#include "platform/headless/RecordingAudioDevice.h"
#include "tests/app/TempFolder.h"
#include "tests/platform/headless/WavBytes.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

using platform::ClipId;
using platform::VoiceId;

// A device on a clock the test turns, with a half-second and a quarter-second clip.
class SilentAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        // The builder's default rate is 8000 frames a second, so 4000 frames last 0.5 s and 2000
        // last 0.25 s.
        folder.write("half.wav", WavBytes::mono(4000));
        folder.write("quarter.wav", WavBytes::mono(2000));
        half = device.loadClip(folder / "half.wav");
        quarter = device.loadClip(folder / "quarter.wav");
        ASSERT_NE(half, 0u) << device.lastLoadError();
        ASSERT_NE(quarter, 0u) << device.lastLoadError();
    }

    TempFolder folder;
    double now = 0;
    // The lambda reads the member through this, so a later change of the time is seen at the next
    // call. The time is declared first and so has its value before the device is built.
    platform::RecordingAudioDevice device{[this] { return now; }};
    ClipId half = 0;
    ClipId quarter = 0;
};

TEST_F(SilentAudio, AOneShotPlaysForItsClipsLengthOnTheDevicesClock) {
    const VoiceId voice = device.play(half, false, 0.7f);
    now = 0.49;
    EXPECT_TRUE(device.isPlaying(voice));
    EXPECT_FLOAT_EQ(device.voiceVolume(voice), 0.7f);
    // The end is exclusive: at exactly 0.5 the voice is over, and its volume reads 0.
    now = 0.5;
    EXPECT_FALSE(device.isPlaying(voice));
    EXPECT_EQ(device.voiceVolume(voice), 0.0f);
}

TEST_F(SilentAudio, ALoopPlaysUntilStopped) {
    const VoiceId voice = device.play(quarter, true, 1);
    now = 60;
    EXPECT_TRUE(device.isPlaying(voice));
    device.stop(voice);
    EXPECT_FALSE(device.isPlaying(voice));
}

TEST_F(SilentAudio, VoicesKeepTheirRemainingTimeWhenTheClockIsSwapped) {
    now = 10;
    const VoiceId voice = device.play(half, false, 1);
    now = 10.2;
    double game = 0;
    // The voice would end at 10.5, so 0.3 s are left at 10.2. On the new clock, which stands at 0,
    // it must end at 0.3, hence the looks at 0.29 and 0.31.
    device.setClock([&game] { return game; });
    game = 0.29;
    EXPECT_TRUE(device.isPlaying(voice));
    game = 0.31;
    EXPECT_FALSE(device.isPlaying(voice));
}

TEST_F(SilentAudio, AClipLoadsOnceAndABadOneSaysWhy) {
    EXPECT_EQ(device.loadClip(folder / "half.wav"), half);
    folder.write("bad.wav", "not a sound");
    EXPECT_EQ(device.loadClip(folder / "bad.wav"), 0u);
    EXPECT_EQ(device.lastLoadError(), (folder / "bad.wav") + ": not a RIFF/WAVE file");
    EXPECT_EQ(device.play(0, false, 1), 0u);
    EXPECT_EQ(device.play(99, false, 1), 0u);
}

TEST_F(SilentAudio, TheRecordingSaysWhatWouldHaveBeenHeardAndWhen) {
    now = 1;
    const VoiceId first = device.play(half, false, 0.5f);
    now = 2;
    device.play(quarter, true, 1);
    device.stop(first);
    ASSERT_EQ(device.events().size(), 3u);
    // The events are in call order: two plays, then the stop at index 2.
    const auto& stop = device.events()[2];
    EXPECT_EQ(stop.kind, platform::RecordingAudioDevice::Event::Kind::Stop);
    EXPECT_EQ(stop.voice, first);
    EXPECT_TRUE(stop.path.ends_with("half.wav"));
    const auto plays = device.playsOf("quarter.wav");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(plays[0].time, 2.0);
}

TEST_F(SilentAudio, TheRecordingKeepsTheLatestWindowOnly) {
    const std::size_t window = platform::RecordingAudioDevice::kWindow;
    // Ten plays too many, at times 0 to window + 9, push out those at 0 to 9.
    for (std::size_t i = 0; i < window + 10; ++i) {
        now = static_cast<double>(i);
        device.play(quarter, false, 1);
    }
    ASSERT_EQ(device.events().size(), window);
    EXPECT_EQ(device.events().front().time, 10.0);
    EXPECT_EQ(device.events().back().time, static_cast<double>(window + 9));
}

} // namespace
} // namespace lg::test
