// Drawing 2,000 sprites through the GLES batcher into an offscreen frame, waiting for the
// GPU each time, so the figure is the whole cost of a frame's drawing.

#include "bench/BenchWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"

#if LG_HAVE_DESKTOP
#include "platform/desktop/SdlPlatform.h"
#endif

#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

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

// The fill cost of the batcher: quads covering the whole frame, all of one texture, blended,
// as lg_yardstick --fill draws them; bench/compare.sh sets the two figures side by side.
void Draw_FullFrameQuads_Offscreen(benchmark::State& state) {
    const int quads = static_cast<int>(state.range(0));
    platform::SdlPlatform::Options options;
    options.offscreen = true;
    options.sound = false;
    platform::SdlPlatform gl(options);
    if (!gl.ok()) return state.SkipWithError(("no GL context: " + gl.error()).c_str());
    std::vector<std::uint8_t> disc(256 * 256 * 4, 200);
    const platform::TextureId texture = gl.renderer().createTexture(256, 256, disc.data(), false);
    DrawList list;
    for (int q = 0; q < quads; ++q)
        list.addQuad(texture, {Vec2{-10, -6}, Vec2{10, -6}, Vec2{10, 6}, Vec2{-10, 6}}, {},
                     {0.9f, 0.9f, 0.9f, 0.9f});
    platform::FrameView view;
    view.pixelWidth = options.width;
    view.pixelHeight = options.height;
    for (auto _ : state) {
        gl.renderer().drawFrame(view, list.vertices(), list.batches());
        gl.renderer().finish();
    }
    const double pixels = static_cast<double>(options.width) * options.height * quads;
    state.counters["s_per_pixel"] = benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}
BENCHMARK(Draw_FullFrameQuads_Offscreen)->Arg(20)->UseRealTime()->Unit(benchmark::kMillisecond);

#endif

} // namespace
} // namespace lg::bench
