// A sound file against any bytes, read both as the Ogg Vorbis the game ships and as a WAV (an
// older build's): it plays whole or is refused naming the file, never more.

#include "platform/headless/SoundFile.h"
#include "tests/fuzz/FuzzFiles.h"

#include <cstdlib>

namespace {

void check(const std::string& path) {
    using lg::platform::SoundFile;
    using lg::platform::WavFile;
    for (auto contents : {WavFile::Contents::HeaderOnly, WavFile::Contents::Samples}) {
        std::string error;
        std::optional<SoundFile> sound = SoundFile::load(path, contents, error);
        if (!sound && error.rfind(path + ": ", 0) != 0) std::abort();
        if (sound && contents == WavFile::Contents::Samples &&
            sound->samples.size() != std::size_t{sound->frameCount} * sound->channels)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(lg::fuzz::writeScratch("sound.ogg", data, size));
    check(lg::fuzz::writeScratch("sound.wav", data, size));
    return 0;
}
