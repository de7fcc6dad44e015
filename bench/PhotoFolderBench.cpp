// A crowded photo folder (10,000 photo-named files a stranger left): what keeping one photo
// costs in the frame it is taken (beside an empty folder: the syncs are most of it), and
// what each later frame's share of the pruning costs.

#include "game/gallery/PlateGallery.h"
#include "platform/headless/FilePhotoStore.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string crowdedFolder(long crowd) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("lg-bench-photos-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (long n = 1; n <= crowd; ++n)
        std::ofstream(folder / (lg::PlateGallery::nameOf(n) + ".png")) << "x";
    return folder.string();
}

const lg::platform::Image kPhoto{64, 40, std::vector<std::uint8_t>(64 * 40 * 4, 200)};

// The frame of the photo: the folder listed, the photo written and synced, the first few old
// ones removed. Each round starts from the same crowd (none, or ten thousand).
void PhotoKeptInACrowdedFolder(benchmark::State& state) {
    const std::string folder = crowdedFolder(state.range(0));
    lg::platform::FilePhotoStore store(folder);
    for (auto _ : state) {
        lg::PlateGallery gallery(store);
        benchmark::DoNotOptimize(gallery.add(kPhoto));
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        crowdedFolder(state.range(0));
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(PhotoKeptInACrowdedFolder)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// A later frame's share: a few of the oldest removed.
void PruneShareOfOneFrame(benchmark::State& state) {
    const std::string folder = crowdedFolder(10000);
    lg::platform::FilePhotoStore store(folder);
    lg::PlateGallery gallery(store);
    benchmark::DoNotOptimize(gallery.add(kPhoto));
    for (auto _ : state)
        if (!gallery.pruneSome()) state.SkipWithError("the crowd ran out");
    std::filesystem::remove_all(folder);
}
BENCHMARK(PruneShareOfOneFrame)->Unit(benchmark::kMicrosecond)->Iterations(1000);

} // namespace
