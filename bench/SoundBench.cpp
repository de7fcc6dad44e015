// The tune decoded a slice a frame, as the sound system asks for it: what the first slice of
// it costs, opening the stream and making room for the samples included (the page's build
// zeroes that room a sample at a time, so room for the whole tune at once was a long task).

#include "engine/audio/AudioSystem.h"
#include "platform/headless/SoundFile.h"

#include <benchmark/benchmark.h>
#include <string>

namespace lg::bench {
namespace {

const std::string kTune = std::string(LG_ASSET_DIR) + "/sounds/music.ogg";

void Sound_TuneFirstSlice(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        auto decoding = platform::SoundDecoding::open(kTune, platform::WavFile::Contents::Samples, error);
        if (!decoding) return state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(decoding->step(AudioSystem::kFramesPerSlice, error));
    }
}
BENCHMARK(Sound_TuneFirstSlice)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lg::bench
