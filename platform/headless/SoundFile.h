#pragma once

#include "platform/headless/WavFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lg::platform {

// A clip as the game ships it: Ogg Vorbis (by its ".ogg" name; what the asset build writes)
// or a 16-bit PCM WAV. Vorbis decodes with libvorbisfile; in the browser the page has decoded
// it already and the Ogg's name holds the WAV of its samples.
struct SoundFile {
    int channels = 0;
    int sampleRate = 0;
    std::uint32_t frameCount = 0;
    std::vector<std::int16_t> samples; // interleaved; empty when read HeaderOnly

    double duration() const { return static_cast<double>(frameCount) / sampleRate; }

    // nullopt with `error` starting with the path when the file cannot be used.
    static std::optional<SoundFile> load(const std::string& path, WavFile::Contents contents,
                                         std::string& error);
};

// A clip decoded a slice at a time, so that a long one (the tune) never holds a frame.
class SoundDecoding {
  public:
    enum class Progress { More, Whole, Broken };

    // The file's header read, nothing decoded yet (a WAV is read whole here); nullptr with
    // `error` starting with the path when the file cannot be used.
    static std::unique_ptr<SoundDecoding> open(const std::string& path, WavFile::Contents contents,
                                               std::string& error);
    virtual ~SoundDecoding() = default;

    // Channels, rate and length; its samples are only whole once step() said so.
    virtual const SoundFile& header() const = 0;
    // Decodes up to `frames` more sample frames: Whole once every one is there (then
    // take()), Broken with `error` where the stream breaks off.
    virtual Progress step(std::size_t frames, std::string& error) = 0;
    virtual SoundFile take() = 0;
};

} // namespace lg::platform
