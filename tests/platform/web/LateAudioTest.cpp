/*
 * Checks that LateAudio can be used before its device exists: volume, stop and playing queries are
 * answered without one, while loading or playing a sound forces the device to be made. Both
 * fixtures give LateAudio a factory, and the device it returns writes each call to a list the
 * fixture holds, so comparing that list checks the order as well as the calls. The first fixture's
 * factory succeeds at once; the second returns null until its last piece is made.
 */
#include "platform/web/logic/LateAudio.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace lg::test {
namespace {

using platform::AudioDevice;
using platform::ClipId;
using platform::LateAudio;
using platform::VoiceId;

// Writes down what it is asked.
class RecordingDevice : public AudioDevice {
  public:
    explicit RecordingDevice(std::vector<std::string>& calls) : calls_(calls) {}
    ClipId loadClip(const std::string& path) override {
        calls_.push_back("load " + path);
        // The fixed ids differ, 7 for a clip and 3 for a voice, so a mixed-up id shows in the log
        // or in the result.
        return 7;
    }
    VoiceId play(ClipId clip, bool, float) override {
        calls_.push_back("play " + std::to_string(clip));
        return 3;
    }
    void stop(VoiceId) override { calls_.push_back("stop"); }
    bool isPlaying(VoiceId voice) const override { return voice == 3; }
    void setVoiceVolume(VoiceId, float) override { calls_.push_back("voice volume"); }
    void setListenerVolume(float volume) override {
        // Whole tenths keep floats out of the log: 0.3f is written as "listener 3" and 1 as
        // "listener 10".
        calls_.push_back("listener " + std::to_string(static_cast<int>(volume * 10)));
    }

  private:
    // LateAudio owns the device, so the calls are kept in the fixture's list, which has to outlive
    // it.
    std::vector<std::string>& calls_;
};

struct LateAudioTest : ::testing::Test {
    // Declared before audio and so destroyed after it, since the device refers to this list.
    std::vector<std::string> calls;
    int opened = 0;
    LateAudio audio{[this](LateAudio::Pace) {
        ++opened;
        return std::make_unique<RecordingDevice>(calls);
    }};
};

// A device made in three pieces, each step of which waits until the browser is ready, as a
// page's sound does.
struct LateAudioInPiecesTest : ::testing::Test {
    static constexpr int kPieces = 3;
    std::vector<std::string> calls;
    int piecesMade = 0;
    bool browserReady = false;
    LateAudio audio{[this](LateAudio::Pace pace) -> std::unique_ptr<AudioDevice> {
        // Only a Step may be put off while the browser is not ready; another pace makes its piece
        // regardless.
        if (pace == LateAudio::Pace::Step && !browserReady) {
            calls.push_back("wait");
            return nullptr;
        }
        calls.push_back("piece " + std::to_string(++piecesMade));
        if (piecesMade < kPieces) return nullptr;
        return std::make_unique<RecordingDevice>(calls);
    }};
};

TEST_F(LateAudioTest, OpensWhenToldOnceAndTheListenerVolumeSetBeforeReachesTheDevice) {
    audio.setListenerVolume(0.5f);
    audio.setListenerVolume(0.3f);
    // Neither call may be kept for later: the log after the opening holds the volume alone.
    audio.stop(3);
    audio.setVoiceVolume(3, 1);
    EXPECT_FALSE(audio.isPlaying(3));
    EXPECT_EQ(audio.lastLoadError(), "");
    EXPECT_EQ(opened, 0) << "nothing before the opening needs the device";
    EXPECT_FALSE(audio.opened());

    audio.open();
    audio.open();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"listener 3"}) << "only the last volume, once";
    EXPECT_EQ(audio.play(audio.loadClip("tune.ogg"), true, 1), 3u);
    EXPECT_TRUE(audio.isPlaying(3));
    audio.setListenerVolume(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"listener 3", "load tune.ogg", "play 7", "listener 10"}));
}

TEST_F(LateAudioTest, ASoundWantedBeforeTheOpeningOpensTheDeviceAtOnce) {
    audio.setListenerVolume(0.8f);
    EXPECT_EQ(audio.loadClipSlice("pop.ogg", 100), std::optional<ClipId>{7});
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(audio.opened());
    audio.open();
    EXPECT_EQ(opened, 1) << "the later opening finds it open";
    EXPECT_EQ(calls, (std::vector<std::string>{"listener 8", "load pop.ogg"}));
}

TEST_F(LateAudioInPiecesTest, EachStepMakesOnePieceOrWaitsAndTheDeviceComesWithTheLast) {
    audio.setListenerVolume(0.4f);
    EXPECT_FALSE(audio.openStep());
    browserReady = true;
    EXPECT_FALSE(audio.openStep());
    EXPECT_FALSE(audio.openStep());
    EXPECT_FALSE(audio.opened()) << "not before its last piece";
    // Two pieces are made but there is still no device, so this stop must leave no trace in the
    // log.
    audio.stop(3);
    EXPECT_FALSE(audio.isPlaying(3));
    EXPECT_TRUE(audio.openStep());
    EXPECT_TRUE(audio.openStep());
    EXPECT_EQ(piecesMade, kPieces) << "an open device makes no more pieces";
    EXPECT_EQ(calls, (std::vector<std::string>{"wait", "piece 1", "piece 2", "piece 3", "listener 4"}));
}

TEST_F(LateAudioInPiecesTest, ASoundWantedMidwayMakesThePiecesLeftAtOnceWithoutWaiting) {
    EXPECT_FALSE(audio.openStep());
    // The browser is still not ready here, so asking by Step would log a second "wait" and make
    // nothing.
    EXPECT_EQ(audio.play(audio.loadClip("pop.ogg"), false, 1), 3u);
    EXPECT_TRUE(audio.openStep());
    EXPECT_EQ(calls,
              (std::vector<std::string>{"wait", "piece 1", "piece 2", "piece 3", "load pop.ogg", "play 7"}));
}

} // namespace
} // namespace lg::test
