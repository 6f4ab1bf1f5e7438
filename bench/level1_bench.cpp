// Level 1: the time to build its scene (pictures from the built assets,
// cold and with the texture cache warm, each followed by its first drawn
// frame) and the cost of its frames while the player bot plays it through,
// logic only and drawn at 768x1024 (SDL offscreen driver, software GL).
#include <benchmark/benchmark.h>

#include "bench/screen_bench.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/levels/vizedavere_level1.h"
#include "runner/autoplay.h"

namespace {

using namespace vz;
using namespace screen_bench;

void build(benchmark::State& state, Renderer& renderer, bool cold) {
  screen_bench::build(state, renderer, cold, [] { return Vizedavere_Level1::createScene(); });
}

void BM_Level1BuildColdDrawn(benchmark::State& state) {
  withRenderer(state, [&](Renderer& r) { build(state, r, true); });
}
BENCHMARK(BM_Level1BuildColdDrawn)->Unit(benchmark::kMillisecond);
void BM_Level1BuildWarmDrawn(benchmark::State& state) {
  withRenderer(state, [&](Renderer& r) { build(state, r, false); });
}
BENCHMARK(BM_Level1BuildWarmDrawn)->Unit(benchmark::kMillisecond);

// One iteration is one frame of a whole play of the level by the bot; the
// level starts over when it is done.
void playFrames(benchmark::State& state, Renderer* renderer) {
  prepare(renderer);
  auto& director = Director::shared();
  auto start = [&] { director.replaceScene(Vizedavere_Level1::createScene()); };
  start();
  runner::Autoplay bot;
  double t = 0;
  for (auto _ : state) {
    bot.queueDue(t, director.eventDispatcher());
    director.frame(kDt);
    waitForGpu(renderer);
    t += kDt;
    auto* scene = director.runningScene();
    if (!scene || scene->children().empty() ||
        !dynamic_cast<Vizedavere_Level1*>(scene->children().front().get()))
      start();
  }
  finish();
}

void BM_Level1FrameLogic(benchmark::State& state) { playFrames(state, nullptr); }
BENCHMARK(BM_Level1FrameLogic)->Iterations(1500)->Unit(benchmark::kMicrosecond);

void BM_Level1FrameDrawn(benchmark::State& state) {
  withRenderer(state, [&](Renderer& r) { playFrames(state, &r); });
}
BENCHMARK(BM_Level1FrameDrawn)->Iterations(1500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
