/*
 * Checks the WAV encoder by reading its output back through the game's own reader, so the two must
 * agree on the format. Encoding is tested in memory, and saving in a scratch folder that goes away
 * with the test.
 */
#include "tools/WavWriter.h"

#include "platform/headless/WavFile.h"
#include "tests/tools/ScratchFolder.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

// The reader takes its bytes as a string; on failure the result is empty and `error` tells why.
std::optional<platform::WavFile> readBack(const std::vector<std::uint8_t>& bytes, std::string& error) {
    const std::string text(bytes.begin(), bytes.end());
    return platform::WavFile::read(text, platform::WavFile::Contents::Samples, error);
}

TEST(WavWriter, WritesWhatTheGamesReaderReads) {
    tools::SoundBuffer sound(std::vector<float>{0, 0.5f, -0.5f, 1, -1, 0.25f, 2, -3}, 22050);
    std::string error;
    std::optional<platform::WavFile> wav = readBack(tools::encodeWav(sound), error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->channels(), 1);
    EXPECT_EQ(wav->sampleRate(), 22050);
    EXPECT_EQ(wav->frameCount(), 8u);
    // 0.5 becomes 16384 and 0.25 becomes 8192. The range is symmetric: -1 gives -32767, not
    // -32768, and 2 and -3 end at the same limits as 1 and -1.
    EXPECT_EQ(wav->samples(),
              (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 8192, 32767, -32767}))
        << "rounded to 16 bits, and clipped beyond full scale";
}

TEST(WavWriter, TheHeaderSaysHowLongTheDataIs) {
    std::vector<std::uint8_t> bytes = tools::encodeWav(tools::SoundBuffer(0.5, 44100));
    // Half a second at 44100 Hz is 22050 samples of 2 bytes, after 44 bytes of header: 44144 in
    // all.
    ASSERT_EQ(bytes.size(), 44u + 2u * 22050u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // Little-endian, and it leaves out the first 8 bytes of the file: 44136 here. The top byte is
    // widened to unsigned first, so that the shift by 24 cannot reach a sign bit.
    std::uint32_t riffSize =
        bytes[4] | bytes[5] << 8 | bytes[6] << 16 | static_cast<std::uint32_t>(bytes[7]) << 24;
    EXPECT_EQ(riffSize, bytes.size() - 8);
    std::string error;
    std::optional<platform::WavFile> wav = readBack(bytes, error);
    ASSERT_TRUE(wav) << error;
    EXPECT_DOUBLE_EQ(wav->duration(), 0.5);
}

TEST(WavWriter, SavesIntoPlaceAndNamesAFileItCannotWrite) {
    ScratchFolder folder;
    std::string error;
    std::string path = folder.file("pop.wav");
    ASSERT_TRUE(tools::saveWav(path, tools::SoundBuffer(std::vector<float>{0.1f, 0.2f}, 44100), error))
        << error;
    std::optional<platform::WavFile> wav =
        platform::WavFile::load(path, platform::WavFile::Contents::Samples, error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->frameCount(), 2u);
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));

    // file() only joins the path, so the folders do not exist and saveWav() must fail rather than
    // make them.
    std::string missing = folder.file("no/such/folder/pop.wav");
    EXPECT_FALSE(tools::saveWav(missing, tools::SoundBuffer(0.1), error));
    EXPECT_NE(error.find("no/such/folder/pop.wav"), std::string::npos) << error;
}

} // namespace
} // namespace lg::test
