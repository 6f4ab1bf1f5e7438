// A screen's first build: its scene made, its pictures read, decoded and
// uploaded, and its first frame drawn at 768x1024 (SDL offscreen driver,
// software GL). Cold: the texture cache is emptied before each build, as on
// the screen's first visit; warm: the pictures are already in the cache.
// Every screen that exists is measured, by its id.
//
//   screen_build_bench [--benchmark_filter=Level1]
#include <benchmark/benchmark.h>

#include <string>

#include "bench/screen_bench.h"
#include "game/screen_registry.h"

namespace {

using namespace vz;

void registerScreens() {
  for (const auto& screen : screen_bench::kScreens) {
    auto factory = sceneFactoryFor(screen.id);
    if (!factory) continue;
    for (bool cold : {true, false}) {
      const std::string name =
          std::string(cold ? "BM_ScreenBuildCold/" : "BM_ScreenBuildWarm/") + screen.name;
      benchmark::RegisterBenchmark(name.c_str(), [factory, cold](benchmark::State& state) {
        withRenderer(state, [&](Renderer& r) { screen_bench::build(state, r, cold, factory); });
      })->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace

int main(int argc, char** argv) { return screen_bench::runRegistered(argc, argv, registerScreens); }
