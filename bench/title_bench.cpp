// The title screen: the time to build its scene (pictures from the built
// assets, cold and with the texture cache warm, each followed by its first
// drawn frame: the cold start's share of the game) and the cost of its
// frames through loading, arrival and the ready screen, logic only and drawn
// at 768x1024 (SDL offscreen driver, software GL). Offline: no promotion.
#include <benchmark/benchmark.h>

#include "bench/offscreen_gl.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/globals.h"
#include "game/screens/splash.h"

namespace {

using namespace vz;

constexpr float kDt = 1.0f / 30;

void prepare(Renderer* renderer) {
  setLogToStderr(false);
  files::clearSearchPaths();
  files::addSearchPath(VZ_DEFAULT_ASSET_DIR);
  auto& director = Director::shared();
  director.reset();
  director.setVisibleSize({768, 1024});
  director.setRenderer(renderer);
  deviceOrientation = 2;
}

void finish() {
  Director::shared().reset();
  Director::shared().setRenderer(nullptr);
  TextureCache::shared().removeAllTextures();
}

// Runs `body` with a renderer on the offscreen context, or skips.
template <class Body>
void withRenderer(benchmark::State& state, Body body) {
  static OffscreenGl gl;
  if (!gl.context) {
    state.SkipWithError("no GL context");
    return;
  }
  Renderer renderer;
  renderer.setFramebufferSize(768, 1024);
  body(renderer);
}

void build(benchmark::State& state, Renderer& renderer, bool cold) {
  prepare(&renderer);
  for (auto _ : state) {
    if (cold) TextureCache::shared().removeAllTextures();
    Director::shared().replaceScene(Splash::createScene());
    Director::shared().frame(kDt);
    waitForGpu(&renderer);
  }
  finish();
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
