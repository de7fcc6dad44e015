#pragma once

#include "platform/headless/WavFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lg::platform {

// A clip as the game ships it: Ogg Vorbis (by its ".ogg" name; what the asset build writes)
// or a 16-bit PCM WAV. Vorbis decodes with libvorbisfile (the browser, whose sounds come from
// the game's own package only, with stb_vorbis).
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

} // namespace lg::platform
