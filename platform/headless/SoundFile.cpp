#include "platform/headless/SoundFile.h"

#include <cstdio>
#include <memory>

#ifdef __EMSCRIPTEN__
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
#else
#include <vorbis/vorbisfile.h>
#endif

namespace lg::platform {

namespace {

// A clip of ours is a few seconds, the tune about a minute: a file that claims far more is
// broken, and is refused before anything is allocated for it.
constexpr long kHighestRate = 192000;
constexpr long kLongestSeconds = 600;

bool isVorbis(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
}

// The refusal of a stream whose header cannot be played, or empty when it can.
std::string unplayable(const std::string& path, const SoundFile& sound, long long frames) {
    if (sound.channels >= 1 && sound.channels <= 2 && sound.sampleRate > 0 &&
        sound.sampleRate <= kHighestRate && frames > 0 &&
        frames <= static_cast<long long>(sound.sampleRate) * kLongestSeconds)
        return {};
    return path + ": an Ogg Vorbis file with " + std::to_string(sound.channels) + " channels at " +
           std::to_string(sound.sampleRate) + " Hz and " + std::to_string(frames) +
           " samples cannot be played";
}

std::string endsEarly(const std::string& path, std::size_t frames, std::uint32_t expected) {
    return path + ": the Ogg Vorbis stream ends after " + std::to_string(frames) + " of " +
           std::to_string(expected) + " samples";
}

#ifdef __EMSCRIPTEN__

// The browser's sounds come only from the game's own package, never from a file the player
// can change, so the small decoder every target compiles is enough there.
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
    const long long frames = stb_vorbis_stream_length_in_samples(vorbis.get());
    if (error = unplayable(path, sound, frames); !error.empty()) return std::nullopt;
    sound.frameCount = static_cast<std::uint32_t>(frames);
    if (contents == WavFile::Contents::HeaderOnly) return sound;
    sound.samples.resize(static_cast<std::size_t>(sound.frameCount) * sound.channels);
    const int got = stb_vorbis_get_samples_short_interleaved(
        vorbis.get(), sound.channels, sound.samples.data(), static_cast<int>(sound.samples.size()));
    if (got != static_cast<int>(sound.frameCount)) {
        error = endsEarly(path, static_cast<std::size_t>(got), sound.frameCount);
        return std::nullopt;
    }
    return sound;
}

#else

// libvorbisfile, the reference decoder, hardened by years of fuzzing: the files on a desktop
// are the player's to break.
struct VorbisCloser {
    void operator()(OggVorbis_File* file) const {
        ov_clear(file);
        delete file;
    }
};
using VorbisHandle = std::unique_ptr<OggVorbis_File, VorbisCloser>;

VorbisHandle openVorbis(const std::string& path, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = path + ": cannot be opened";
        return nullptr;
    }
    auto* vorbis = new OggVorbis_File{};
    // On success the decoder owns the FILE and ov_clear closes it.
    if (const int failure = ov_open_callbacks(file, vorbis, nullptr, 0, OV_CALLBACKS_DEFAULT); failure != 0) {
        std::fclose(file);
        delete vorbis;
        error =
            path + ": not a readable Ogg Vorbis file (libvorbisfile error " + std::to_string(failure) + ")";
        return nullptr;
    }
    return VorbisHandle(vorbis);
}

// Every sample of the stream, as 16-bit little-endian interleaved; false where it breaks off.
bool decodeAll(OggVorbis_File& vorbis, SoundFile& sound) {
    const std::size_t wanted = static_cast<std::size_t>(sound.frameCount) * sound.channels;
    sound.samples.resize(wanted);
    std::size_t filled = 0;
    int section = 0;
    while (filled < wanted) {
        const int bytes =
            static_cast<int>(std::min<std::size_t>(wanted - filled, 4096) * sizeof(std::int16_t));
        const long got = ov_read(&vorbis, reinterpret_cast<char*>(sound.samples.data() + filled), bytes, 0, 2,
                                 1, &section);
        if (got == OV_HOLE) continue; // a gap the decoder skips over
        if (got <= 0) break;
        // A chained stream may change its layout half-way; ours never do.
        const vorbis_info* info = ov_info(&vorbis, section);
        if (!info || info->channels != sound.channels) return false;
        filled += static_cast<std::size_t>(got) / sizeof(std::int16_t);
    }
    sound.samples.resize(filled);
    return filled == wanted;
}

std::optional<SoundFile> loadVorbis(const std::string& path, WavFile::Contents contents, std::string& error) {
    VorbisHandle vorbis = openVorbis(path, error);
    if (!vorbis) return std::nullopt;
    const vorbis_info* info = ov_info(vorbis.get(), -1);
    SoundFile sound;
    sound.channels = info ? info->channels : 0;
    sound.sampleRate = info ? static_cast<int>(info->rate) : 0;
    const long long frames = ov_pcm_total(vorbis.get(), -1);
    if (error = unplayable(path, sound, frames); !error.empty()) return std::nullopt;
    sound.frameCount = static_cast<std::uint32_t>(frames);
    if (contents == WavFile::Contents::HeaderOnly) return sound;
    if (!decodeAll(*vorbis, sound)) {
        error = endsEarly(path, sound.samples.size() / sound.channels, sound.frameCount);
        return std::nullopt;
    }
    return sound;
}

#endif

} // namespace

std::optional<SoundFile> SoundFile::load(const std::string& path, WavFile::Contents contents,
                                         std::string& error) {
    if (isVorbis(path)) return loadVorbis(path, contents, error);
    std::optional<WavFile> wav = WavFile::load(path, contents, error);
    if (!wav) return std::nullopt;
    return SoundFile{wav->channels(), wav->sampleRate(), wav->frameCount(), wav->samples()};
}

} // namespace lg::platform
