// Tearing a scene down: the old scene leaves (exit, clean-up of its actions,
// timers and listeners) and is released at the end of the frame, as on every
// screen switch. Measured for N animated sprites of the sprite-stress scene
// (each running its repeating six-step sequence) and for every game screen
// that exists, by its id, after a few seconds of play, logic only and drawn
// (its textures uploaded, then released with the unused-picture purge).
//
//   teardown_bench [--benchmark_filter=Screen]
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/screen_bench.h"
#include "engine/action/actions.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/screen_registry.h"

namespace {

using namespace vz;
using Clock = std::chrono::steady_clock;

Ref<Scene> stressScene(int n, const Ref<Texture>& texture) {
  auto scene = Scene::create();
  for (int i = 0; i < n; ++i) {
    auto s = Sprite::createWithTexture(texture);
    s->setPosition(static_cast<float>(64 + (i * 97) % 541),
                   static_cast<float>(1024 - (64 + (i * 53) % 897)));
    scene->addChild(s);
    s->runAction(act::repeatForever(act::sequence(
        {act::moveBy(0.5f, {100, 0}), act::rotateBy(0.3f, 90), act::fadeTo(0.2f, 128),
         act::fadeTo(0.2f, 255), act::rotateBy(0.3f, -90), act::moveBy(0.5f, {-100, 0})})));
  }
  return scene;
}

// Times one switch away from the running scene: the old one is retired at
// once and released at the end of the next frame (and, like a level switch,
// the pictures no node uses are purged).
double switchAwaySeconds() {
  auto& director = Director::shared();
  auto next = Scene::create();
  const auto t0 = Clock::now();
  director.replaceScene(next);
  director.frame(0);
  TextureCache::shared().removeUnusedTextures();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_TeardownSprites(benchmark::State& state) {
  screen_bench::prepare(nullptr);
  auto texture = Texture::createWithImage(Image(128, 128, {255, 255, 255, 255}));
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Director::shared().replaceScene(stressScene(n, texture));
    Director::shared().frame(1.0f / 60);
    state.SetIterationTime(switchAwaySeconds());
  }
  state.counters["sprites"] = n;
  screen_bench::finish();
}
BENCHMARK(BM_TeardownSprites)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(40000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The screen is built and played for 3 s of game time before it is left.
constexpr int kPlayFrames = 90;

void screenTeardown(benchmark::State& state, ScreenId id, Renderer* renderer) {
  screen_bench::prepare(renderer);
  auto factory = sceneFactoryFor(id);
  for (auto _ : state) {
    Director::shared().replaceScene(factory());
    for (int i = 0; i < kPlayFrames; ++i) {
      Director::shared().frame(screen_bench::kDt);
      waitForGpu(renderer);
    }
    state.SetIterationTime(switchAwaySeconds());
  }
  screen_bench::finish();
}

void registerScreens() {
  for (const auto& screen : screen_bench::kScreens) {
    if (!sceneFactoryFor(screen.id)) continue;
    const ScreenId id = screen.id;
    benchmark::RegisterBenchmark(
        (std::string("BM_TeardownScreenLogic/") + screen.name).c_str(),
        [id](benchmark::State& state) { screenTeardown(state, id, nullptr); })
        ->Iterations(10)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_TeardownScreenDrawn/") + screen.name).c_str(),
                                 [id](benchmark::State& state) {
                                   withRenderer(
                                       state, [&](Renderer& r) { screenTeardown(state, id, &r); });
                                 })
        ->Iterations(10)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) { return screen_bench::runRegistered(argc, argv, registerScreens); }
