// Logic-only frame cost: N nodes, each running a 6-step sequence for ever
// (the idle sways and pulses of a screen), stepped by the director without
// drawing.
#include <benchmark/benchmark.h>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

using namespace vz;

Ref<Scene> buildScene(int nodes) {
  auto scene = Scene::create();
  for (int i = 0; i < nodes; ++i) {
    auto n = Node::create();
    n->setPosition(static_cast<float>(i % 768), static_cast<float>(i % 1024));
    n->setContentSize({64, 64});
    scene->addChild(n);
    n->runAction(act::repeatForever(act::sequence({
        act::rotateTo(0.5f, 8),
        act::rotateTo(0.5f, 0),
        act::scaleTo(0.3f, 1.05f),
        act::scaleTo(0.3f, 1.0f),
        act::moveBy(0.4f, {0, 10}),
        act::moveBy(0.4f, {0, -10}),
    })));
  }
  return scene;
}

void BM_FrameWithRepeatingSequences(benchmark::State& state) {
  setLogToStderr(false);
  auto& director = Director::shared();
  director.reset();
  director.runWithScene(buildScene(static_cast<int>(state.range(0))));
  for (int i = 0; i < 60; ++i) director.frame(1.0f / 60);  // warm up
  for (auto _ : state) director.frame(1.0f / 60);
  state.counters["nodes"] = static_cast<double>(state.range(0));
  director.reset();
}
BENCHMARK(BM_FrameWithRepeatingSequences)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);

void BM_SequenceStartAndFinish(benchmark::State& state) {
  // Starting and finishing short-lived sequences (a tap's feedback).
  setLogToStderr(false);
  auto& director = Director::shared();
  director.reset();
  auto scene = Scene::create();
  director.runWithScene(scene);
  auto n = Node::create();
  scene->addChild(n);
  for (auto _ : state) {
    n->runAction(act::sequence(
        {act::scaleTo(0.01f, 0.9f), act::scaleTo(0.01f, 1.0f), act::callback([] {})}));
    director.frame(0.02f);
  }
  director.reset();
}
BENCHMARK(BM_SequenceStartAndFinish)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
