// The busiest frame of the game, Level 2's stirring: a frame in the middle
// of step 10's stirring with every wave effect it has started still running
// on the sauce (drawn through a screen-sized surface), the finger moving
// round the pan every frame. The player bot plays Level 2 to that moment;
// then the tick timer is held (a long wait on the background, so the last
// tick never comes) and the frames are measured. Beside it, in the same run
// and measured the same way: Level 1 and Level 2 as the bot plays them from
// their build to their Next button.
//
// Per frame, with a fixed 1/60 s clock and the SDL offscreen driver
// (software GL): the main thread's CPU time for the update (the director's
// frame without drawing: input, timers, actions), for the submit (the
// renderer's work for the frame, the driver's share on this thread
// included) and for both; the wall time of the submit (with the driver's
// waits for its rasteriser threads, which a phone's GPU does not make the
// CPU wait for) and of the drawn frame (all of it, with the swap and the
// rasteriser's work finished). Mean and 99th percentile in milliseconds.
//
//   stirring_bench [--size WxH] [--frames N] [--plays yes|no] [--screenshot FILE]
//
// --plays no measures the stirring alone.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>

#include "bench/offscreen_gl.h"
#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/files.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/grid_node.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu_item.h"
#include "game/app/globals.h"
#include "game/levels/vizedavere_level1.h"
#include "game/levels/vizedavere_level2.h"
#include "runner/autoplay.h"
#include "runner/frame_stats.h"

namespace {

using namespace vz;

constexpr float kDt = 1.0f / 60;
constexpr int kWarmupFrames = 60;
constexpr double kPlayLimit = 300;  // seconds of game a play may take

struct Options {
  int width = 768, height = 1024;
  int frames = 600;
  bool plays = true;  // also Level 1 and Level 2 played through
  std::string screenshot;
};

double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// CPU time of the calling (main) thread: what the frame costs the CPU,
// without the time spent waiting for the rasteriser's threads.
double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// The figures of one kind of frame: CPU time of the main thread for the
// update, the submit and both; the wall time of the submit (with the waits
// for the rasteriser that the driver makes) and of the drawn frame.
struct Figures {
  runner::FrameStats update, submit, cpu, submitWall, drawn;
  void print(const char* name) const {
    auto cell = [](const runner::FrameStats& s) {
      std::printf("  %7.3f / %7.3f", s.meanMs(), s.p99Ms());
    };
    std::printf("%-26s %6llu", name, static_cast<unsigned long long>(update.frames()));
    for (const auto* s : {&update, &submit, &cpu, &submitWall, &drawn}) cell(*s);
    std::printf("\n");
  }
  static void printHeader() {
    std::printf("%-26s %6s  %17s  %17s  %17s  %17s  %17s\n", "", "", "CPU", "CPU", "CPU", "wall",
                "wall");
    std::printf("%-26s %6s  %17s  %17s  %17s  %17s  %17s\n", "", "frames", "update", "submit",
                "update+submit", "submit", "drawn frame");
  }
};

class Bench {
 public:
  Bench(const Options& o, OffscreenGl& w) : options_(o), window_(w) {
    renderer_.setFramebufferSize(o.width, o.height);
  }

  // One frame: the director's frame without drawing, then the drawing
  // (unless the frame is logic only).
  void frame(Figures* into, bool draw = true) {
    auto& director = Director::shared();
    double t0 = nowMs(), c0 = threadCpuMs();
    director.frame(kDt);
    double t1 = nowMs(), c1 = threadCpuMs();
    if (!draw) return;
    if (Scene* scene = director.runningScene()) renderer_.drawFrame(*scene);
    double t2 = nowMs(), c2 = threadCpuMs();
    SDL_GL_SwapWindow(window_.window);
    glFinish();
    double t3 = nowMs();
    if (!into) return;
    into->update.addFrame((c1 - c0) / 1000);
    into->submit.addFrame((c2 - c1) / 1000);
    into->cpu.addFrame((c2 - c0) / 1000);
    into->submitWall.addFrame((t2 - t1) / 1000);
    into->drawn.addFrame((t3 - t0) / 1000);
  }

  // A fresh director of the bench's size running the scene `make` builds.
  void start(const std::function<Ref<Scene>()>& make) {
    auto& director = Director::shared();
    director.reset();
    director.setVisibleSize(
        {static_cast<float>(options_.width), static_cast<float>(options_.height)});
    director.setRenderer(nullptr);  // the bench draws itself, timed apart
    deviceOrientation = 2;
    director.runWithScene(make());
    director.frame(0);
  }

  template <class Level>
  Level* level() const {
    Scene* scene = Director::shared().runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<Level*>(scene->children().front().get());
  }

  // The bot plays the level from its build until `done`; with `into` every
  // frame is drawn and measured, without it the frames are logic only.
  template <class Level>
  bool play(const std::function<bool(Level&)>& done, Figures* into, runner::Autoplay& bot) {
    start(&Level::createScene);
    auto& director = Director::shared();
    for (double t = 0; t < kPlayLimit; t += kDt) {
      Level* l = level<Level>();
      if (!l) return false;
      if (done(*l)) return true;
      bot.queueDue(director.gameTime(), director.eventDispatcher());
      frame(into, into != nullptr);
    }
    return false;
  }

  // Level 2 at step 10, after the stirring's second tick: the tick timer is
  // held and the finger goes round the pan.
  bool stirring(Figures& into) {
    runner::Autoplay bot;
    auto midStirring = [](Vizedavere_Level2& l) { return l.taskStep == 10 && l.mixStage == 6; };
    if (!play<Vizedavere_Level2>(midStirring, nullptr, bot)) return false;
    Vizedavere_Level2* l = level<Vizedavere_Level2>();
    l->background->runAction(act::delay(1e6f));
    auto& events = Director::shared().eventDispatcher();
    for (int f = 0; f < kWarmupFrames + options_.frames; ++f) {
      float a = static_cast<float>(f) * 0.4f;
      Vec2 p = l->design.atMin(263, 642) +
               Vec2(40 * l->design.scaleMin * std::cos(a), 25 * l->design.scaleMin * std::sin(a));
      events.queueTouch(TouchPhase::Moved, runner::Autoplay::kFinger, p);
      frame(f < kWarmupFrames ? nullptr : &into);
    }
    auto* grid = l->nodeAs<GridNode>("mixGrid");
    const auto& stats = renderer_.lastFrameStats();
    std::printf(
        "step 10 held at stage %d: %zu wave effects running; a frame: %u draw calls, %u quads, "
        "%u passes drawn and %u kept\n",
        l->mixStage, grid ? grid->runningEffects() : 0, stats.drawCalls, stats.quads, stats.passes,
        stats.keptPasses);
    if (!options_.screenshot.empty()) {
      renderer_.drawFrame(*Director::shared().runningScene());
      renderer_.readFramebuffer().save(options_.screenshot, ImageFormat::Png);
    }
    return l->mixStage == 6 && l->dragging == 1;
  }

  Renderer renderer_;

 private:
  const Options& options_;
  OffscreenGl& window_;
};

bool parseSize(const char* text, Options& o) {
  return std::sscanf(text, "%dx%d", &o.width, &o.height) == 2 && o.width > 0 && o.height > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--size") && parseSize(argv[i + 1], opt)) continue;
    if (!std::strcmp(argv[i], "--frames") && (opt.frames = std::atoi(argv[i + 1])) > 0) continue;
    if (!std::strcmp(argv[i], "--plays")) {
      opt.plays = std::strcmp(argv[i + 1], "no") != 0;
      continue;
    }
    if (!std::strcmp(argv[i], "--screenshot")) {
      opt.screenshot = argv[i + 1];
      continue;
    }
    std::fprintf(stderr,
                 "usage: stirring_bench [--size WxH] [--frames N] [--plays yes|no] "
                 "[--screenshot FILE]\n");
    return 2;
  }
  setLogToStderr(false);
  files::clearSearchPaths();
  files::addSearchPath(VZ_DEFAULT_ASSET_DIR);
  OffscreenGl window(opt.width, opt.height);
  if (!window.context) {
    std::fprintf(stderr, "stirring_bench: no GL context (%s)\n", SDL_GetError());
    return 1;
  }
  Bench bench(opt, window);
  Figures level1, level2, stir;
  auto nextShown = [](CookingLevel& l) { return l.nextButton->isVisible(); };
  runner::Autoplay bot1, bot2;
  bool ok = !opt.plays || (bench.play<Vizedavere_Level1>(nextShown, &level1, bot1) &&
                           bench.play<Vizedavere_Level2>(nextShown, &level2, bot2));
  ok = ok && bench.stirring(stir);
  std::printf("%dx%d, frames of 1/60 s; ms per frame, mean / p99\n", opt.width, opt.height);
  Figures::printHeader();
  level1.print("Level 1, played through");
  level2.print("Level 2, played through");
  stir.print("Level 2, step 10 stirring");
  bool met = stir.cpu.p99Ms() < 1.0;
  std::printf("goal, step 10 stirring update+submit p99 under 1 ms: %s\n", met ? "met" : "NOT met");
  Director::shared().reset();
  TextureCache::shared().removeAllTextures();
  if (!ok) std::fprintf(stderr, "stirring_bench: a level did not play to where it is measured\n");
  return ok ? 0 : 1;
}
