#include "platform/headless/SoundFile.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>

#ifndef __EMSCRIPTEN__
#include <vorbis/vorbisfile.h>
#endif

namespace lg::platform {

namespace {

bool isVorbis(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
}

#ifndef __EMSCRIPTEN__

// A clip of ours is a few seconds, the tune about a minute: a file that claims far more is
// broken, and is refused before anything is allocated for it.
constexpr long kHighestRate = 192000;
constexpr long kLongestSeconds = 600;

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

// libvorbisfile, the reference decoder, hardened by years of fuzzing: the files on a desktop
// are the player's to break.
struct VorbisCloser {
    void operator()(OggVorbis_File* file) const {
        ov_clear(file);
        delete file;
    }
};

struct VorbisStream {
    std::unique_ptr<OggVorbis_File, VorbisCloser> vorbis;

    bool open(const std::string& path, SoundFile& sound, long long& frames, std::string& error) {
        FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) {
            error = path + ": cannot be opened";
            return false;
        }
        auto* opened = new OggVorbis_File{};
        // On success the decoder owns the FILE and ov_clear closes it.
        if (const int failure = ov_open_callbacks(file, opened, nullptr, 0, OV_CALLBACKS_DEFAULT);
            failure != 0) {
            std::fclose(file);
            delete opened;
            error = path + ": not a readable Ogg Vorbis file (libvorbisfile error " +
                    std::to_string(failure) + ")";
            return false;
        }
        vorbis.reset(opened);
        const vorbis_info* info = ov_info(vorbis.get(), -1);
        sound.channels = info ? info->channels : 0;
        sound.sampleRate = info ? static_cast<int>(info->rate) : 0;
        frames = ov_pcm_total(vorbis.get(), -1);
        return true;
    }

    // Samples into `out` (at most `samples`); 0 at the end or where the stream breaks off.
    std::size_t read(std::int16_t* out, std::size_t samples, int channels) {
        std::size_t filled = 0;
        while (filled < samples) {
            int section = 0;
            const int bytes =
                static_cast<int>(std::min<std::size_t>(samples - filled, 4096) * sizeof(std::int16_t));
            const long got =
                ov_read(vorbis.get(), reinterpret_cast<char*>(out + filled), bytes, 0, 2, 1, &section);
            if (got == OV_HOLE) continue; // a gap the decoder skips over
            if (got <= 0) break;
            // A chained stream may change its layout half-way; ours never do.
            const vorbis_info* info = ov_info(vorbis.get(), section);
            if (!info || info->channels != channels) break;
            filled += static_cast<std::size_t>(got) / sizeof(std::int16_t);
        }
        return filled;
    }
};

// A Vorbis stream decoded a slice at a time.
class VorbisDecoding : public SoundDecoding {
  public:
    bool open(const std::string& path, std::string& error) {
        path_ = path;
        long long frames = 0;
        if (!stream_.open(path, sound_, frames, error)) return false;
        if (error = unplayable(path, sound_, frames); !error.empty()) return false;
        sound_.frameCount = static_cast<std::uint32_t>(frames);
        return true;
    }
    const SoundFile& header() const override { return sound_; }
    Progress step(std::size_t frames, std::string& error) override {
        const std::size_t wanted = static_cast<std::size_t>(sound_.frameCount) * sound_.channels;
        // Grown a slice at a time: making a whole tune's room at once zeroes all of it in one go.
        sound_.samples.reserve(wanted);
        const std::size_t slice =
            std::min(wanted - filled_, frames * static_cast<std::size_t>(sound_.channels));
        sound_.samples.resize(filled_ + slice);
        const std::size_t got = stream_.read(sound_.samples.data() + filled_, slice, sound_.channels);
        filled_ += got;
        if (filled_ == wanted) return Progress::Whole;
        // Each read fills what it was asked for unless the stream ends or breaks off there.
        if (got < slice) {
            error = endsEarly(path_, filled_ / static_cast<std::size_t>(sound_.channels), sound_.frameCount);
            return Progress::Broken;
        }
        return Progress::More;
    }
    SoundFile take() override { return std::move(sound_); }

  private:
    std::string path_;
    VorbisStream stream_;
    SoundFile sound_;
    std::size_t filled_ = 0;
};

#endif

// A WAV is read whole when it opens: ours are short.
class WholeDecoding : public SoundDecoding {
  public:
    explicit WholeDecoding(SoundFile sound) : sound_(std::move(sound)) {}
    const SoundFile& header() const override { return sound_; }
    Progress step(std::size_t, std::string&) override { return Progress::Whole; }
    SoundFile take() override { return std::move(sound_); }

  private:
    SoundFile sound_;
};

#ifdef __EMSCRIPTEN__

// The page decodes each Ogg with the browser's own decoder as it arrives (web/delivery.js) and
// writes its samples under the Ogg's name as a 16-bit PCM WAV with the plain 44-byte header,
// so the code carries no Vorbis decoder. Its samples are read a slice at a time: the tune is
// 5.6 MB of them. An Ogg still there is one the browser could not decode.
class PageDecoding : public SoundDecoding {
  public:
    static constexpr long kHeaderBytes = 44;

    bool open(const std::string& path, std::string& error) {
        file_.reset(std::fopen(path.c_str(), "rb"));
        unsigned char head[kHeaderBytes] = {};
        if (!file_ || std::fread(head, 1, sizeof head, file_.get()) != sizeof head) {
            error = path + ": cannot be opened";
            return false;
        }
        if (std::memcmp(head, "OggS", 4) == 0) {
            error = path + ": this browser cannot decode Ogg Vorbis";
            return false;
        }
        const auto u16 = [&](int at) { return static_cast<unsigned>(head[at] | head[at + 1] << 8); };
        const auto u32 = [&](int at) { return static_cast<std::uint32_t>(u16(at) | u16(at + 2) << 16); };
        const unsigned channels = u16(22);
        if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVEfmt ", 8) != 0 || u32(16) != 16 ||
            u16(20) != 1 || channels < 1 || channels > 2 || u16(34) != 16 ||
            std::memcmp(head + 36, "data", 4) != 0 || u32(40) % (2 * channels) != 0) {
            error = path + ": not a 16-bit PCM WAV with the page's plain header";
            return false;
        }
        sound_.channels = static_cast<int>(channels);
        sound_.sampleRate = static_cast<int>(u32(24));
        sound_.frameCount = u32(40) / (2 * channels);
        sound_.samples.reserve(static_cast<std::size_t>(sound_.frameCount) * channels);
        return true;
    }
    const SoundFile& header() const override { return sound_; }
    Progress step(std::size_t frames, std::string& error) override {
        static_assert(std::endian::native == std::endian::little, "the WAV's samples are read as they lie");
        const std::size_t channels = static_cast<std::size_t>(sound_.channels);
        const std::size_t wanted = static_cast<std::size_t>(sound_.frameCount) * channels;
        const std::size_t filled = sound_.samples.size();
        const std::size_t slice = std::min(wanted - filled, frames * channels);
        sound_.samples.resize(filled + slice);
        const std::size_t got =
            std::fread(sound_.samples.data() + filled, sizeof(std::int16_t), slice, file_.get());
        if (got < slice) {
            error = path_ + ": the samples end early";
            return Progress::Broken;
        }
        if (sound_.samples.size() < wanted) return Progress::More;
        file_.reset();
        return Progress::Whole;
    }
    SoundFile take() override { return std::move(sound_); }

    explicit PageDecoding(std::string path) : path_(std::move(path)) {}

  private:
    std::string path_;
    std::unique_ptr<FILE, int (*)(FILE*)> file_{nullptr, std::fclose};
    SoundFile sound_;
};

#endif

} // namespace

std::unique_ptr<SoundDecoding> SoundDecoding::open(const std::string& path, WavFile::Contents contents,
                                                   std::string& error) {
#ifdef __EMSCRIPTEN__
    if (isVorbis(path)) {
        auto decoding = std::make_unique<PageDecoding>(path);
        if (!decoding->open(path, error)) return nullptr;
        return decoding;
    }
#else
    if (isVorbis(path)) {
        auto vorbis = std::make_unique<VorbisDecoding>();
        if (!vorbis->open(path, error)) return nullptr;
        return vorbis;
    }
#endif
    std::optional<WavFile> wav = WavFile::load(path, contents, error);
    if (!wav) return nullptr;
    return std::make_unique<WholeDecoding>(
        SoundFile{wav->channels(), wav->sampleRate(), wav->frameCount(), wav->samples()});
}

std::optional<SoundFile> SoundFile::load(const std::string& path, WavFile::Contents contents,
                                         std::string& error) {
    std::unique_ptr<SoundDecoding> decoding = SoundDecoding::open(path, contents, error);
    if (!decoding) return std::nullopt;
    if (contents == WavFile::Contents::HeaderOnly) return decoding->header();
    if (decoding->step(decoding->header().frameCount, error) != SoundDecoding::Progress::Whole)
        return std::nullopt;
    return decoding->take();
}

} // namespace lg::platform
