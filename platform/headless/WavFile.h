#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lg::platform {

// A RIFF/WAVE sound of 16-bit PCM, mono or stereo: the only kind our sound tool writes.
// Unknown chunks (LIST, fact, ...) are skipped; anything else that is not that kind of file
// is refused with a reason.
class WavFile {
  public:
    enum class Contents { HeaderOnly, Samples };

    // nullopt with `error` set (what is wrong and at which byte) when the bytes are not a
    // complete 16-bit PCM mono or stereo WAV. HeaderOnly still checks that the sample data
    // is all there, without keeping it.
    static std::optional<WavFile> read(std::string_view bytes, Contents contents, std::string& error);
    // Same, from a file; the error starts with the path.
    static std::optional<WavFile> load(const std::string& path, Contents contents, std::string& error);

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::uint32_t frameCount() const { return frameCount_; }
    double duration() const { return static_cast<double>(frameCount_) / sampleRate_; }
    // Interleaved samples; empty when read HeaderOnly.
    const std::vector<std::int16_t>& samples() const { return samples_; }

  private:
    WavFile() = default;

    int channels_ = 0;
    int sampleRate_ = 0;
    std::uint32_t frameCount_ = 0;
    std::vector<std::int16_t> samples_;
};

} // namespace lg::platform
