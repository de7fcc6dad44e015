// A sound file a broken download or a full card left behind: refused with its name, never a
// crash.

#include "platform/headless/SoundFile.h"

#include "tests/app/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

namespace lg::test {
namespace {

std::string builtSound(const std::string& name) {
    std::ifstream in(std::string(LG_ASSET_DIR) + "/sounds/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using platform::SoundFile;
using platform::WavFile;

TEST(SoundFile, AShippedVorbisClipDecodesWhole) {
    TempFolder folder;
    folder.write("pop1.ogg", builtSound("pop1.ogg"));
    std::string error;
    std::optional<SoundFile> sound = SoundFile::load(folder / "pop1.ogg", WavFile::Contents::Samples, error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->channels, 1);
    EXPECT_GT(sound->sampleRate, 0);
    EXPECT_EQ(sound->samples.size(), sound->frameCount);
    EXPECT_NEAR(sound->duration(), 0.09, 0.02);
}

// The tune decoded a slice at a time is the tune decoded at once.
TEST(SoundFile, ASliceAtATimeDecodesTheSameSamples) {
    using Progress = platform::SoundDecoding::Progress;
    const std::string whole = builtSound("music.ogg");
    ASSERT_GT(whole.size(), 100000u);
    TempFolder folder;
    folder.write("music.ogg", whole);
    std::string error;
    std::optional<SoundFile> atOnce =
        SoundFile::load(folder / "music.ogg", WavFile::Contents::Samples, error);
    ASSERT_TRUE(atOnce) << error;
    auto sliced = platform::SoundDecoding::open(folder / "music.ogg", WavFile::Contents::Samples, error);
    ASSERT_TRUE(sliced) << error;
    int slices = 1;
    while (sliced->step(50000, error) == Progress::More)
        ++slices;
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(slices, static_cast<int>((atOnce->frameCount + 49999) / 50000));
    EXPECT_EQ(sliced->take().samples, atOnce->samples);
}

TEST(SoundFile, ATruncatedOrEmptyVorbisFileIsRefusedNamingIt) {
    const std::string whole = builtSound("pop1.ogg");
    ASSERT_GT(whole.size(), 1000u);
    TempFolder folder;
    for (std::size_t keep : {std::size_t{0}, std::size_t{30}, whole.size() / 2}) {
        folder.write("cut.ogg", whole.substr(0, keep));
        std::string error;
        EXPECT_FALSE(SoundFile::load(folder / "cut.ogg", WavFile::Contents::Samples, error)) << keep;
        EXPECT_EQ(error.rfind(folder / "cut.ogg: ", 0), 0u) << error;
    }
}

// A few bytes changed at random, as a failing card does: each file either plays or is refused
// with its name (the old decoder freed memory twice on some of these).
TEST(SoundFile, RandomlyChangedVorbisFilesNeverCrash) {
    const std::string whole = builtSound("pop1.ogg");
    ASSERT_FALSE(whole.empty());
    TempFolder folder;
    std::mt19937 random(18);
    for (int round = 0; round < 300; ++round) {
        std::string changed = whole;
        const int changes = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < changes; ++i)
            changed[random() % changed.size()] = static_cast<char>(random());
        folder.write("changed.ogg", changed);
        for (auto contents : {WavFile::Contents::HeaderOnly, WavFile::Contents::Samples}) {
            std::string error;
            std::optional<SoundFile> sound = SoundFile::load(folder / "changed.ogg", contents, error);
            if (!sound) {
                EXPECT_EQ(error.rfind(folder / "changed.ogg: ", 0), 0u) << error;
            } else if (contents == WavFile::Contents::Samples) {
                EXPECT_EQ(sound->samples.size(), std::size_t{sound->frameCount} * sound->channels);
            }
        }
    }
}

} // namespace
} // namespace lg::test
