// The cooking station as the built-in player cooks it: how many game seconds a headless run
// simulates per wall second, and what one frame costs in its busiest stretch (onions flying
// onto the grill, crumbs falling, the grater coming in) with drawing into an offscreen frame.

#include "bench/BenchWorld.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "game/GameComponents.h"
#include "game/autoplay/Autoplayer.h"
#include "game/flow/GameManager.h"

#if LG_HAVE_DESKTOP
#include "platform/desktop/SdlPlatform.h"
#endif

#include <benchmark/benchmark.h>
#include <memory>

namespace lg::bench {
namespace {

constexpr int kDish = 4;
// The onion plate tips over the grill at about this game time in a played dish.
constexpr double kBusiestFrom = 38.0;

struct Station {
    Station() {
        registerGameComponents(bench.registry);
        GameManager::Instance(*bench.world).SelectionButton = kDish;
        ok = bench.world->loadSceneNow("Making");
        Node& node = bench.world->createNode("Autoplayer");
        node.markSurvivesSceneLoad();
        player = &node.addComponent<Autoplayer>();
    }
    bool playing() const { return player->outcome() == Autoplayer::Outcome::Playing; }
    void step() { bench.world->step(BenchWorld::kFrame); }

    BenchWorld bench;
    Autoplayer* player = nullptr;
    bool ok = false;
};

void Station_HeadlessDish(benchmark::State& state) {
    double gameSeconds = 0;
    for (auto _ : state) {
        Station station;
        if (!station.ok) return state.SkipWithError("the scene \"Making\" does not load");
        while (station.playing())
            station.step();
        if (station.player->outcome() != Autoplayer::Outcome::Done)
            return state.SkipWithError(station.player->message().c_str());
        gameSeconds += station.bench.world->time();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(Station_HeadlessDish)->Unit(benchmark::kMillisecond);

#if LG_HAVE_DESKTOP

void Station_BusiestFrame_Offscreen(benchmark::State& state) {
    platform::SdlPlatform::Options options;
    options.offscreen = true;
    options.sound = false;
    platform::SdlPlatform gl(options);
    if (!gl.ok()) return state.SkipWithError(("no GL context: " + gl.error()).c_str());

    std::unique_ptr<Station> station;
    std::unique_ptr<SceneRenderer> renderer;
    // A fresh station played up to the busy stretch, which lasts about four game seconds.
    auto rewind = [&] {
        renderer.reset();
        station = std::make_unique<Station>();
        station->bench.world->camera().setScreenSize(options.width, options.height);
        station->bench.assets.uploadTextures(gl.renderer());
        renderer =
            std::make_unique<SceneRenderer>(*station->bench.world, station->bench.assets, gl.renderer());
        while (station->playing() && station->bench.world->time() < kBusiestFrom)
            station->step();
    };
    rewind();
    if (!station->ok) return state.SkipWithError("the scene \"Making\" does not load");
    for (auto _ : state) {
        if (station->bench.world->time() > kBusiestFrom + 4) {
            state.PauseTiming();
            rewind();
            state.ResumeTiming();
        }
        station->step();
        renderer->draw();
        gl.renderer().finish();
    }
}
BENCHMARK(Station_BusiestFrame_Offscreen)->Unit(benchmark::kMicrosecond);

// A whole dish drawn frame by frame into an offscreen frame: the draw calls and quads of the
// frame that needs the most draw calls, and the images resident at the end.
void Station_DrawCalls_Offscreen(benchmark::State& state) {
    platform::SdlPlatform::Options options;
    options.offscreen = true;
    options.sound = false;
    platform::SdlPlatform gl(options);
    if (!gl.ok()) return state.SkipWithError(("no GL context: " + gl.error()).c_str());
    std::size_t busiest = 0, quads = 0;
    for (auto _ : state) {
        Station station;
        if (!station.ok) return state.SkipWithError("the scene \"Making\" does not load");
        station.bench.world->camera().setScreenSize(options.width, options.height);
        station.bench.assets.chooseTier(static_cast<float>(options.height) /
                                        (2 * station.bench.world->camera().screenHalfHeight()));
        station.bench.assets.useRenderer(gl.renderer());
        SceneRenderer renderer(*station.bench.world, station.bench.assets, gl.renderer());
        while (station.playing()) {
            station.step();
            renderer.draw();
            if (renderer.drawCalls() > busiest) {
                busiest = renderer.drawCalls();
                DrawList list;
                renderer.collect(list);
                quads = list.quadCount();
            }
        }
    }
    state.counters["busiest_draw_calls"] = static_cast<double>(busiest);
    state.counters["busiest_quads"] = static_cast<double>(quads);
}
BENCHMARK(Station_DrawCalls_Offscreen)->Iterations(1)->Unit(benchmark::kMillisecond);

#endif

} // namespace
} // namespace lg::bench
