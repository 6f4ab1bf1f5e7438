// The title screen: the time to build its scene (pictures from the built
// assets, cold and with the texture cache warm, each followed by its first
// drawn frame: the cold start's share of the game) and the cost of its
// frames through loading, arrival and the ready screen, logic only and drawn
// at 768x1024 (SDL offscreen driver, software GL). Offline: no promotion.
#include <benchmark/benchmark.h>

#include "bench/screen_bench.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/screens/splash.h"

namespace {

using namespace vz;
using namespace screen_bench;

void build(benchmark::State& state, Renderer& renderer, bool cold) {
  screen_bench::build(state, renderer, cold, [] { return Splash::createScene(); });
}

void BM_TitleBuildColdDrawn(benchmark::State& state) {
  withRenderer(state, [&](Renderer& r) { build(state, r, true); });
}
BENCHMARK(BM_TitleBuildColdDrawn)->Unit(benchmark::kMillisecond);
void BM_TitleBuildWarmDrawn(benchmark::State& state) {
  withRenderer(state, [&](Renderer& r) { build(state, r, false); });
}
BENCHMARK(BM_TitleBuildWarmDrawn)->Unit(benchmark::kMillisecond);

// One iteration is one frame; the title is built again every 20 s of game
// time, so the frames cover loading (10 s), arrival and the ready screen.
void titleFrames(benchmark::State& state, Renderer* renderer) {
  prepare(renderer);
  auto& director = Director::shared();
  director.replaceScene(Splash::createScene());
  double t = 0;
  for (auto _ : state) {
    director.frame(kDt);
    waitForGpu(renderer);
    t += kDt;
    if (t >= 20) {
      director.replaceScene(Splash::createScene());
      t = 0;
    }
  }
  finish();
}

void BM_TitleFrameLogic(benchmark::State& state) { titleFrames(state, nullptr); }
BENCHMARK(BM_TitleFrameLogic)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_TitleFrameDrawn(benchmark::State& state) {
  withRenderer(state, [&](Renderer& r) { titleFrames(state, &r); });
}
BENCHMARK(BM_TitleFrameDrawn)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
