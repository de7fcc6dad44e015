/*
 * Loads a clip from Ogg Vorbis or WAV into one common form, choosing the decoder by the file name.
 * Both paths can stop after the header facts, leaving the samples empty, and both report failure
 * as nullopt with a message that starts with the path.
 */
#include "platform/headless/SoundFile.h"

#include <memory>

#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace lg::platform {

namespace {

// The match is case-sensitive and needs something before the extension: "a.ogg" passes, while
// "a.OGG" and a bare ".ogg" go to the WAV reader.
bool isVorbis(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
}

std::optional<SoundFile> loadVorbis(const std::string& path, WavFile::Contents contents, std::string& error) {
    int failure = 0;
    std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> vorbis(
        stb_vorbis_open_filename(path.c_str(), &failure, nullptr), stb_vorbis_close);
    if (!vorbis) {
        error = path + ": not a readable Ogg Vorbis file (stb_vorbis error " + std::to_string(failure) + ")";
        return std::nullopt;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    SoundFile sound;
    sound.channels = info.channels;
    sound.sampleRate = static_cast<int>(info.sample_rate);
    sound.frameCount = stb_vorbis_stream_length_in_samples(vorbis.get());
    // Checked before anything is sized or divided by these values; a zero rate would spoil
    // `duration()`.
    if (sound.channels < 1 || sound.channels > 2 || sound.sampleRate <= 0 || sound.frameCount == 0) {
        error = path + ": an Ogg Vorbis file with " + std::to_string(sound.channels) + " channels at " +
                std::to_string(sound.sampleRate) + " Hz and no samples cannot be played";
        return std::nullopt;
    }
    if (contents == WavFile::Contents::HeaderOnly) return sound;
    // `frameCount` is per channel, so 1000 stereo frames need 2000 values. The decoder is given
    // that total but returns frames per channel, which is why the check below compares with
    // `frameCount`.
    sound.samples.resize(static_cast<std::size_t>(sound.frameCount) * sound.channels);
    const int frames = stb_vorbis_get_samples_short_interleaved(
        vorbis.get(), sound.channels, sound.samples.data(), static_cast<int>(sound.samples.size()));
    if (frames != static_cast<int>(sound.frameCount)) {
        error = path + ": the Ogg Vorbis stream ends after " + std::to_string(frames) + " of " +
                std::to_string(sound.frameCount) + " samples";
        return std::nullopt;
    }
    return sound;
}

} // namespace

std::optional<SoundFile> SoundFile::load(const std::string& path, WavFile::Contents contents,
                                         std::string& error) {
    if (isVorbis(path)) return loadVorbis(path, contents, error);
    std::optional<WavFile> wav = WavFile::load(path, contents, error);
    // `error` already holds the path and the reason from the WAV reader.
    if (!wav) return std::nullopt;
    return SoundFile{wav->channels(), wav->sampleRate(), wav->frameCount(), wav->samples()};
}

} // namespace lg::platform
