// A sound file against any bytes: it plays whole or is refused naming the file, never more.

#include "platform/headless/SoundFile.h"
#include "tests/fuzz/FuzzFiles.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = lg::fuzz::writeScratch("sound.ogg", data, size);
    for (auto contents :
         {lg::platform::WavFile::Contents::HeaderOnly, lg::platform::WavFile::Contents::Samples}) {
        std::string error;
        std::optional<lg::platform::SoundFile> sound = lg::platform::SoundFile::load(path, contents, error);
        if (!sound && error.rfind(path + ": ", 0) != 0) std::abort();
        if (sound && contents == lg::platform::WavFile::Contents::Samples &&
            sound->samples.size() != std::size_t{sound->frameCount} * sound->channels)
            std::abort();
    }
    return 0;
}
