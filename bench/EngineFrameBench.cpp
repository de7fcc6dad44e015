// The engine's own cost of a frame, without drawing: input, starts, updates, routines and
// tweens over a scene of 1,000 nodes with 1,000 live tweens.

#include "bench/BenchWorld.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/tween/Tween.h"
#include "platform/headless/NullRenderer.h"

#include <benchmark/benchmark.h>

namespace lg::bench {
namespace {

constexpr int kNodes = 1000;

// Every node gets an endless tween, each of another kind, so every property path is timed.
void addTweens(BenchWorld& bench) {
    int i = 0;
    for (const auto& root : bench.world->sceneRoots()) {
        Node& node = *root;
        switch (i++ % 4) {
        case 0:
            tween::localMoveY(node, node.localPosition().y + 0.5f, 1.3f).loops(-1, LoopType::Yoyo);
            break;
        case 1:
            tween::localRotateBy(node, 90, 2.0f).ease(Ease::InOutSine).loops(-1, LoopType::Incremental);
            break;
        case 2:
            tween::scale(node, {0.4f, 0.4f, 1}, 0.7f).ease(Ease::OutBack).loops(-1, LoopType::Yoyo);
            break;
        default:
            tween::fade(node, 0.3f, 1.1f).ease(Ease::Linear).loops(-1, LoopType::Restart);
            break;
        }
    }
}

void EngineFrame_1000Nodes_1000Tweens(benchmark::State& state) {
    BenchWorld bench;
    if (const std::string missing = bench.missingArt(); !missing.empty())
        return state.SkipWithError(missing.c_str());
    bench.addSprites(kNodes);
    addTweens(bench);
    bench.world->step(BenchWorld::kFrame);
    for (auto _ : state)
        bench.world->step(BenchWorld::kFrame);
    state.counters["tweens"] = static_cast<double>(kNodes);
}
BENCHMARK(EngineFrame_1000Nodes_1000Tweens)->Unit(benchmark::kMicrosecond);

// The CPU side of drawing the same scene: gathering, sorting and batching the quads.
void EngineFrame_1000Nodes_1000Tweens_WithDrawList(benchmark::State& state) {
    BenchWorld bench;
    if (const std::string missing = bench.missingArt(); !missing.empty())
        return state.SkipWithError(missing.c_str());
    bench.addSprites(kNodes);
    addTweens(bench);
    platform::NullRenderer renderer;
    SceneRenderer sceneRenderer(*bench.world, bench.assets, renderer);
    DrawList list;
    bench.world->step(BenchWorld::kFrame);
    for (auto _ : state) {
        bench.world->step(BenchWorld::kFrame);
        sceneRenderer.collect(list);
        benchmark::DoNotOptimize(list.quadCount());
    }
}
BENCHMARK(EngineFrame_1000Nodes_1000Tweens_WithDrawList)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lg::bench
