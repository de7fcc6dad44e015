/*
 * Feeds hand-built WAV bytes to the reader and checks the samples, the length and the wording of
 * each refusal. The bytes come from a chunk builder that can also declare wrong sizes or leave
 * chunks out, so nearly all cases run in memory. Only the last test goes through a path, to see
 * the file named in the error.
 */
#include "platform/headless/WavFile.h"

#include "tests/platform/headless/WavBytes.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

using platform::WavFile;

// Puts the error before the contents so that the contents can default to full samples.
std::optional<WavFile> readWav(const std::string& bytes, std::string& error,
                               WavFile::Contents contents = WavFile::Contents::Samples) {
    return WavFile::read(bytes, contents, error);
}

TEST(WavFile, ReadsStereoSamplesPastUnknownAndOddSizedChunks) {
    // The three-byte LIST body is followed by a pad byte that its size does not count; a reader
    // that forgot it would look for the next chunk one byte early. The data holds 8 bytes, which
    // is two frames of two 16-bit channels. Its words cover both ends of the signed range: 0xffff
    // is -1, 0x8000 is -32768 and 0x7fff is 32767.
    const std::string bytes = WavBytes()
                                  .header()
                                  .chunk("LIST", "odd")
                                  .fmt(1, 2, 22050, 16)
                                  .chunk("fact", "1234")
                                  .raw("data")
                                  .u32(8)
                                  .u16(1)
                                  .u16(0xffff)
                                  .u16(0x8000)
                                  .u16(0x7fff)
                                  .str();
    std::string error;
    auto wav = readWav(bytes, error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->channels(), 2);
    EXPECT_EQ(wav->sampleRate(), 22050);
    EXPECT_EQ(wav->frameCount(), 2u);
    EXPECT_EQ(wav->samples(), (std::vector<std::int16_t>{1, -1, -32768, 32767}));
    EXPECT_DOUBLE_EQ(wav->duration(), 2.0 / 22050);
}

TEST(WavFile, HeaderOnlyKnowsTheLengthWithoutKeepingSamples) {
    std::string error;
    auto wav = readWav(WavBytes::mono(4000), error, WavFile::Contents::HeaderOnly);
    ASSERT_TRUE(wav) << error;
    // The length comes from the size of the data chunk: 8000 bytes are 4000 frames, at 8000 a
    // second.
    EXPECT_DOUBLE_EQ(wav->duration(), 0.5);
    EXPECT_TRUE(wav->samples().empty());
}

TEST(WavFile, FilesOfAnotherKindAreRefusedWithTheReasonAndThePlace) {
    struct Case {
        std::string bytes;
        const char* reason;
    };
    // Positions count from the start of the file. The first chunk is at byte 12, after "RIFF", the
    // size and "WAVE"; a data chunk behind a 16-byte format chunk is at 12 + 8 + 16 = 36. Six
    // bytes of 16-bit stereo make one and a half frames, so they are refused.
    const Case cases[] = {
        {"", "not a RIFF/WAVE file"},
        {WavBytes().raw("RIFF").u32(0).raw("AVI ").str(), "not a RIFF/WAVE file"},
        {WavBytes().header().str(), "no 'fmt ' chunk"},
        {WavBytes().header().fmt(1, 1, 8000, 16).str(), "no 'data' chunk"},
        {WavBytes().header().data(4).str(), "'data' chunk at byte 12 comes before any 'fmt ' chunk"},
        {WavBytes().header().fmt(3, 1, 8000, 32).data(8).str(), "format code 3 is not PCM"},
        {WavBytes().header().fmt(1, 1, 8000, 8).data(8).str(), "8 bits per sample (need 16)"},
        {WavBytes().header().fmt(1, 6, 8000, 16).data(24).str(), "6 channels (need mono or stereo)"},
        {WavBytes().header().fmt(1, 1, 0, 16).data(8).str(), "sample rate 0 is out of range"},
        {WavBytes().header().fmt(1, 2, 8000, 16).data(6).str(), "holds 6 bytes, not a positive whole number"},
        {WavBytes().header().fmt(1, 1, 8000, 16).data(0).str(), "holds 0 bytes"},
        {WavBytes().header().fmt(1, 1, 8000, 16).data(10, 4000).str(),
         "'data' chunk at byte 36 is truncated: 4000 bytes declared, 10 present"},
        {WavBytes().header().raw("fmt ").u32(8).u32(0).u32(0).str(),
         "'fmt ' chunk at byte 12 has an unusable size"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(readWav(c.bytes, error)) << c.reason;
        // Only a part of the message is looked for, so the words around the reason may change
        // freely.
        EXPECT_NE(error.find(c.reason), std::string::npos)
            << "wanted \"" << c.reason << "\", got \"" << error << "\"";
    }
}

TEST(WavFile, AFileThatCannotBeOpenedIsNamed) {
    std::string error;
    EXPECT_FALSE(WavFile::load("/nonexistent/pop.wav", WavFile::Contents::HeaderOnly, error));
    EXPECT_EQ(error, "/nonexistent/pop.wav: cannot be opened");
}

} // namespace
} // namespace lg::test
