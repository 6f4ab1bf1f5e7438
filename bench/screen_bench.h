// Set-up shared by the benchmarks of whole game screens: the built assets,
// a portrait 768x1024 director, and the scene build measured cold (textures
// decoded again each time) or warm, each with its first drawn frame.
#pragma once

#include <benchmark/benchmark.h>

#include "bench/offscreen_gl.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/globals.h"
#include "game/screen_registry.h"

namespace screen_bench {

constexpr float kDt = 1.0f / 30;

// Every screen by its id and the name its benchmarks carry. Screens that
// have no class yet are skipped at run time, so new ones join as soon as
// they are registered.
struct NamedScreen {
  ScreenId id;
  const char* name;
};
inline constexpr NamedScreen kScreens[] = {
    {ScreenId::Title, "Title"},   {ScreenId::Level1, "Level1"}, {ScreenId::Level2, "Level2"},
    {ScreenId::Level3, "Level3"}, {ScreenId::Level4, "Level4"}, {ScreenId::Level5, "Level5"},
    {ScreenId::Last, "Last"},
};

inline void prepare(vz::Renderer* renderer) {
  vz::setLogToStderr(false);
  vz::files::clearSearchPaths();
  vz::files::addSearchPath(VZ_DEFAULT_ASSET_DIR);
  auto& director = vz::Director::shared();
  director.reset();
  director.setVisibleSize({768, 1024});
  director.setRenderer(renderer);
  installScreenRegistry();
  deviceOrientation = 2;
}

inline void finish() {
  vz::Director::shared().reset();
  vz::Director::shared().setRenderer(nullptr);
  vz::TextureCache::shared().removeAllTextures();
}

// One iteration builds the screen's scene and draws its first frame.
template <class CreateScene>
void build(benchmark::State& state, vz::Renderer& renderer, bool cold, CreateScene createScene) {
  prepare(&renderer);
  for (auto _ : state) {
    if (cold) vz::TextureCache::shared().removeAllTextures();
    vz::Director::shared().replaceScene(createScene());
    vz::Director::shared().frame(kDt);
    waitForGpu(&renderer);
  }
  finish();
}

// The main of a benchmark program whose benchmarks are registered at run
// time (one per screen that exists).
inline int runRegistered(int argc, char** argv, void (*registerBenchmarks)()) {
  registerBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace screen_bench
