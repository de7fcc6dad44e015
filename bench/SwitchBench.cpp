// What the switch's highlight costs a frame: gathering what can be done now, with every hit
// test that takes (a press point on each button, nothing lying over it), in the main menu and
// at the station.

#include "bench/BenchWorld.h"
#include "game/GameComponents.h"
#include "game/access/SwitchTargets.h"
#include "game/flow/GameManager.h"

#include <benchmark/benchmark.h>

namespace lg::bench {
namespace {

void gatherTargetsIn(benchmark::State& state, const char* scene, double settleSeconds) {
    BenchWorld bench;
    registerGameComponents(bench.registry);
    bench.prefs.setInt("PrivacyPanelShownOnce", 1);
    GameManager::Instance(*bench.world).SelectionButton = 4;
    if (!bench.world->loadSceneNow(scene)) return state.SkipWithError("the scene does not load");
    for (double t = 0; t < settleSeconds; t += BenchWorld::kFrame)
        bench.world->step(BenchWorld::kFrame);
    std::size_t targets = 0;
    for (auto _ : state) {
        const std::vector<SwitchTarget> now = switchtargets::targetsNow(*bench.world, nullptr);
        targets = now.size();
        benchmark::DoNotOptimize(now.data());
    }
    state.counters["targets"] = static_cast<double>(targets);
}

void Switch_TargetsInTheMainMenu(benchmark::State& state) {
    gatherTargetsIn(state, "MainMenu", 2);
}
BENCHMARK(Switch_TargetsInTheMainMenu)->Unit(benchmark::kMicrosecond);

void Switch_TargetsAtTheStation(benchmark::State& state) {
    gatherTargetsIn(state, "Making", 4);
}
BENCHMARK(Switch_TargetsAtTheStation)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lg::bench
