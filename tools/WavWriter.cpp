/*
 * Builds a complete WAV file in memory, a 44-byte header followed by the samples, and puts it on
 * disk through a temporary file. The small put helpers append to one byte vector, so the order of
 * the calls is the file's layout.
 */
#include "tools/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace lg::tools {

namespace {

// Low byte first, as RIFF requires: 0x1234 becomes 34 12.
void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// Copies exactly four characters and no terminator, so a tag needs its padding, as in "fmt ".
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

std::vector<std::uint8_t> encodeWav(const SoundBuffer& sound) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(sound.size() * 2);
    const std::uint32_t rate = static_cast<std::uint32_t>(sound.sampleRate());
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, rate);
    put32(out, rate * 2); // bytes per second
    put16(out, 2);        // bytes per frame
    put16(out, 16);       // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);
    for (float s : sound.samples()) {
        // Clamping first keeps the result within -32767..32767, so it fits 16 bits; 0.5 becomes
        // 16384.
        long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))));
    }
    return out;
}

bool saveWav(const std::string& path, const SoundBuffer& sound, std::string& error) {
    std::vector<std::uint8_t> bytes = encodeWav(sound);
    std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out buffered write errors, and a failed open shows up here too. The
        // enclosing block then closes the stream before the rename.
        if (!out.flush()) {
            error = partial + ": cannot write the sound";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        error = path + ": cannot write the sound (" + ec.message() + ")";
        return false;
    }
    return true;
}

} // namespace lg::tools
