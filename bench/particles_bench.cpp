// Particle effect cost per frame: emitting and moving N particles (logic
// only), the same with the batch built and drawn at 768x1024 (SDL offscreen
// driver, software GL), and making an effect from its plist file (Level 2
// adds a falling-cheese effect every 0.76 s).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/offscreen_gl.h"
#include "engine/base/log.h"
#include "engine/fx/particle_system.h"
#include "engine/platform/files.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

using namespace vz;

constexpr float kDt = 1.0f / 60;

// A stream like the water jug's, sized to hold `count` particles.
ParticleConfig stream(int count) {
  ParticleConfig c;
  c.maxParticles = count;
  c.duration = kForever;
  c.life = {0.75f, 0.1f};
  c.emissionRate = count / 0.75f;
  c.angle = {270, 4};
  c.speed = {240, 30};
  c.gravity = {0, -650};
  c.positionVariance = {6, 2};
  c.startSize = {24, 4};
  c.endSize = {14, 0};
  c.startColor = {{0.56f, 0.85f, 0.97f, 0.9f}, {0.05f, 0.05f, 0.03f, 0.05f}};
  c.endColor.base = {0.75f, 0.92f, 1, 0.5f};
  c.blendSrc = 0x0302;
  c.blendDst = 0x0303;
  return c;
}

Ref<Scene> streamScene(int count) {
  auto scene = Scene::create();
  auto effect = ParticleSystem::createWithConfig(
      stream(count), Texture::createWithImage(Image(32, 32, {255, 255, 255, 255})));
  effect->setPosition({384, 900});
  effect->setRotation(60);
  scene->addChild(effect);
  return scene;
}

void runFrames(benchmark::State& state, Renderer* renderer) {
  setLogToStderr(false);
  auto& director = Director::shared();
  director.reset();
  director.setVisibleSize({768, 1024});
  director.setRenderer(renderer);
  director.runWithScene(streamScene(static_cast<int>(state.range(0))));
  for (int i = 0; i < 120; ++i) director.frame(kDt);  // the stream fills up
  for (auto _ : state) {
    director.frame(kDt);
    waitForGpu(renderer);
  }
  state.counters["particles"] = static_cast<double>(state.range(0));
  if (renderer) state.counters["draw_calls"] = renderer->lastFrameStats().drawCalls;
  director.reset();
  director.setRenderer(nullptr);
}

void BM_ParticleFrameLogic(benchmark::State& state) { runFrames(state, nullptr); }
BENCHMARK(BM_ParticleFrameLogic)->Arg(220)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_ParticleFrameDrawn(benchmark::State& state) {
  withRenderer(state, [&](Renderer& renderer) { runFrames(state, &renderer); });
  TextureCache::shared().removeAllTextures();
}
BENCHMARK(BM_ParticleFrameDrawn)->Arg(220)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_EffectFromPlist(benchmark::State& state) {
  setLogToStderr(false);
  files::clearSearchPaths();
  files::addSearchPath(VZ_DEFAULT_ASSET_DIR);
  for (auto _ : state) {
    auto effect = ParticleSystem::create("p2_cheese.plist");
    benchmark::DoNotOptimize(effect.get());
  }
  TextureCache::shared().removeAllTextures();
}
BENCHMARK(BM_EffectFromPlist)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
