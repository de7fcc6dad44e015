// Drawing 2,000 sprites through the GLES batcher into an offscreen frame, waiting for the
// GPU each time, so the figure is the whole cost of a frame's drawing.

#include "bench/BenchWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"

#if LG_HAVE_DESKTOP
#include "platform/desktop/SdlPlatform.h"
#endif

#include <benchmark/benchmark.h>

namespace lg::bench {
namespace {

#if LG_HAVE_DESKTOP

constexpr int kSprites = 2000;

void Draw_2000Sprites_Offscreen(benchmark::State& state) {
    platform::SdlPlatform::Options options;
    options.offscreen = true;
    options.sound = false;
    platform::SdlPlatform gl(options);
    if (!gl.ok()) {
        state.SkipWithError(("no GL context: " + gl.error()).c_str());
        return;
    }
    BenchWorld bench;
    if (const std::string missing = bench.missingArt(); !missing.empty())
        return state.SkipWithError(missing.c_str());
    if (!bench.assets.uploadTextures(gl.renderer())) {
        state.SkipWithError(bench.assets.error().c_str());
        return;
    }
    bench.addSprites(kSprites);
    bench.world->camera().setScreenSize(options.width, options.height);
    SceneRenderer sceneRenderer(*bench.world, bench.assets, gl.renderer());
    bench.world->step(BenchWorld::kFrame);
    for (auto _ : state) {
        sceneRenderer.draw();
        gl.renderer().finish();
    }
    state.counters["sprites"] = kSprites;
}
BENCHMARK(Draw_2000Sprites_Offscreen)->Unit(benchmark::kMicrosecond);

#endif

} // namespace
} // namespace lg::bench
