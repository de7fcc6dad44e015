/*
 * Turns the bytes of a RIFF/WAVE file into a WavFile, or into a reason why it cannot be used.
 * Loading by path pulls the whole file into memory and passes it to the parser, which walks the
 * chunks once from front to back: a format chunk is checked and remembered, and the first data
 * chunk after it ends the walk and fills the result. Each chunk's declared size is compared with
 * the bytes present before its body is touched, so the small helpers do no bounds checks and rely
 * on their caller for them. No state outlives a call.
 */
#include "platform/headless/WavFile.h"

#include <cstdio>
#include <cstring>

namespace lg::platform {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMaxSampleRate = 768000;
// Bounds the copy of the format chunk that read() makes.
constexpr std::uint32_t kMaxFmtSize = 1024;

std::uint16_t littleEndian16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t littleEndian32(const unsigned char* p) {
    // Each byte is widened before its shift, since a top byte of 0x80 or more shifted by 24 would
    // not fit an int. Bytes 44 AC 00 00 give 0xAC44, which is 44100.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::string chunkName(const unsigned char* id) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        unsigned char c = id[i];
        // Bytes outside printable ASCII become '?', so a damaged id still makes a readable
        // message.
        name += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    return "'" + name + "'";
}

struct Format {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
};

// The format code, or for WAVE_FORMAT_EXTENSIBLE the code its sub-format GUID starts with.
std::uint16_t formatCode(const std::vector<unsigned char>& fmt) {
    std::uint16_t code = littleEndian16(fmt.data());
    // The code sits in bytes 24 and 25, hence the minimum of 26. A shorter chunk keeps 0xFFFE,
    // which parseFormat() then refuses as not PCM.
    if (code == kFormatExtensible && fmt.size() >= 26) return littleEndian16(fmt.data() + 24);
    return code;
}

// Empty when `fmt` describes 16-bit PCM, mono or stereo.
std::string parseFormat(const std::vector<unsigned char>& fmt, Format& out) {
    std::uint16_t code = formatCode(fmt);
    // The fixed offsets need at least 16 bytes, which read() checks first. `out` is filled before
    // the checks below, so it counts only when the returned text is empty.
    out.channels = littleEndian16(fmt.data() + 2);
    out.sampleRate = littleEndian32(fmt.data() + 4);
    out.blockAlign = littleEndian16(fmt.data() + 12);
    std::uint16_t bits = littleEndian16(fmt.data() + 14);
    if (code != kFormatPcm) return "format code " + std::to_string(code) + " is not PCM";
    if (bits != 16) return std::to_string(bits) + " bits per sample (need 16)";
    if (out.channels != 1 && out.channels != 2)
        return std::to_string(out.channels) + " channels (need mono or stereo)";
    if (out.sampleRate == 0 || out.sampleRate > kMaxSampleRate)
        return "sample rate " + std::to_string(out.sampleRate) + " is out of range";
    // Two bytes per sample: 2 for mono, 4 for stereo. Passing this also means blockAlign is never
    // zero when read() divides by it.
    if (out.blockAlign != out.channels * 2)
        return "block align " + std::to_string(out.blockAlign) + " does not match " +
               std::to_string(out.channels) + " channels of 16 bits";
    return {};
}

std::vector<std::int16_t> decodeSamples(const unsigned char* bytes, std::size_t size) {
    std::vector<std::int16_t> samples(size / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(littleEndian16(bytes + 2 * i));
    return samples;
}

// The whole file, read without a stream (streams would bring the locale machinery into the
// page's code for this one reader).
bool readWhole(const std::string& path, std::string& out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    char chunk[16384];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        out.append(chunk, got);
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before the file is closed.
    const bool complete = std::ferror(file) == 0;
    std::fclose(file);
    return complete;
}

} // namespace

std::optional<WavFile> WavFile::read(std::string_view bytes, Contents contents, std::string& error) {
    const auto* const base = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto total = static_cast<std::int64_t>(bytes.size());
    // The length test comes first so that the comparisons stay inside the bytes. The size field at
    // byte 4 is not consulted; the real length bounds the walk.
    if (total < 12 || std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }

    // 64 bits wide, so adding a 32-bit chunk size cannot wrap.
    std::int64_t offset = 12;
    std::optional<Format> format;
    while (offset + 8 <= total) {
        const unsigned char* header = base + offset;
        const std::uint32_t size = littleEndian32(header + 4);
        const std::int64_t bodyStart = offset + 8;
        const std::int64_t available = total - bodyStart;
        const std::string where = chunkName(header) + " chunk at byte " + std::to_string(offset);
        if (size > available) {
            error = where + " is truncated: " + std::to_string(size) + " bytes declared, " +
                    std::to_string(available) + " present";
            return std::nullopt;
        }

        const unsigned char* body = base + bodyStart;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (size < 16 || size > kMaxFmtSize) {
                error = where + " has an unusable size of " + std::to_string(size) + " bytes";
                return std::nullopt;
            }
            const std::vector<unsigned char> fmt(body, body + size);
            Format parsed;
            std::string problem = parseFormat(fmt, parsed);
            if (!problem.empty()) {
                error = where + ": " + problem;
                return std::nullopt;
            }
            format = parsed;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!format) {
                error = where + " comes before any 'fmt ' chunk";
                return std::nullopt;
            }
            // With stereo's blockAlign of 4, 10 bytes would leave half a frame and are refused; 12
            // bytes make 3 frames.
            if (size == 0 || size % format->blockAlign != 0) {
                error = where + " holds " + std::to_string(size) +
                        " bytes, not a positive whole number of sample frames";
                return std::nullopt;
            }
            WavFile wav;
            wav.channels_ = format->channels;
            wav.sampleRate_ = static_cast<int>(format->sampleRate);
            wav.frameCount_ = size / format->blockAlign;
            if (contents == Contents::Samples) wav.samples_ = decodeSamples(body, size);
            return wav;
        }
        // Chunks are padded to an even length.
        offset = bodyStart + size + (size & 1u);
    }
    error = format ? "no 'data' chunk" : "no 'fmt ' chunk";
    return std::nullopt;
}

std::optional<WavFile> WavFile::load(const std::string& path, Contents contents, std::string& error) {
    std::string bytes;
    if (!readWhole(path, bytes)) {
        error = path + ": cannot be opened";
        return std::nullopt;
    }
    std::optional<WavFile> wav = read(bytes, contents, error);
    if (!wav) error = path + ": " + error;
    return wav;
}

} // namespace lg::platform
