// OpenAL on whatever this machine has: a sound card plays, none reports why and refuses
// quietly, so the app can fall back to silence.

#if LG_HAVE_DESKTOP

#include "platform/desktop/OpenAlAudio.h"

#include "tests/app/TempFolder.h"
#include "tests/platform/headless/WavBytes.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

TEST(OpenAlAudio, WithoutASoundCardItSaysSoAndRefusesEverything) {
    platform::OpenAlAudio audio;
    if (audio.ok()) GTEST_SKIP() << "this machine has a sound output";
    EXPECT_FALSE(audio.error().empty());
    // Zero is the id for no clip and no voice, so callers can test the result without asking ok()
    // first.
    EXPECT_EQ(audio.loadClip("/some/pop.wav"), 0u);
    EXPECT_EQ(audio.lastLoadError(), "/some/pop.wav: " + audio.error());
    EXPECT_EQ(audio.play(1, false, 1), 0u);
    EXPECT_FALSE(audio.isPlaying(1));
    // Neither call returns anything to check; they only have to be harmless without a device.
    audio.setListenerVolume(0.5f);
    audio.stop(1);
}

TEST(OpenAlAudio, OpenedInPiecesItIsOpenOnlyAfterTheLastAndOpensNoMore) {
    // Opened whole by its constructor on the same machine, it shows what the piecewise opening
    // must end with, whether that is sound or an error.
    platform::OpenAlAudio atOnce;
    platform::OpenAlAudio audio{platform::OpenAlAudio::Opening::InPieces};
    EXPECT_FALSE(audio.ok()) << "nothing is opened before the first piece";
    // Starts at 1 because the loop body doesn't run for the call that returns true: one false and
    // then true makes 2.
    int pieces = 1;
    while (!audio.openStep())
        ++pieces;
    // Once opening has finished, a further call reports true again.
    EXPECT_TRUE(audio.openStep());
    EXPECT_EQ(audio.ok(), atOnce.ok());
    EXPECT_EQ(audio.error(), atOnce.error());
    // Skips only here, so that a machine without sound still compares the two ways of opening.
    if (!audio.ok()) GTEST_SKIP() << "no sound output here: " << audio.error();
    EXPECT_EQ(pieces, 2) << "the context, then the voices";
    TempFolder folder;
    folder.write("tone.wav", WavBytes::mono(8000, 8000));
    const platform::ClipId clip = audio.loadClip(folder / "tone.wav");
    ASSERT_NE(clip, 0u) << audio.lastLoadError();
    EXPECT_NE(audio.play(clip, false, 0.2f), 0u);
}

TEST(OpenAlAudio, WithASoundCardAClipPlaysUntilStopped) {
    platform::OpenAlAudio audio;
    if (!audio.ok()) GTEST_SKIP() << "no sound output here: " << audio.error();
    TempFolder folder;
    folder.write("tone.wav", WavBytes::mono(8000, 8000));
    const platform::ClipId clip = audio.loadClip(folder / "tone.wav");
    ASSERT_NE(clip, 0u) << audio.lastLoadError();
    EXPECT_EQ(audio.loadClip(folder / "tone.wav"), clip) << "a clip loads once";
    // Looped, so the clip can't run out by itself before the check; only stop() ends it.
    const platform::VoiceId voice = audio.play(clip, true, 0.2f);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(audio.isPlaying(voice));
    audio.stop(voice);
    EXPECT_FALSE(audio.isPlaying(voice));
    folder.write("bad.wav", "nope");
    EXPECT_EQ(audio.loadClip(folder / "bad.wav"), 0u);
    EXPECT_NE(audio.lastLoadError().find("bad.wav"), std::string::npos);
}

} // namespace
} // namespace lg::test

#endif
