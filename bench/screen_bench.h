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

namespace screen_bench {

constexpr float kDt = 1.0f / 30;

inline void prepare(vz::Renderer* renderer) {
  vz::setLogToStderr(false);
  vz::files::clearSearchPaths();
  vz::files::addSearchPath(VZ_DEFAULT_ASSET_DIR);
  auto& director = vz::Director::shared();
  director.reset();
  director.setVisibleSize({768, 1024});
  director.setRenderer(renderer);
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

}  // namespace screen_bench
