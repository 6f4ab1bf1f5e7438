// The sprite-stress scene: N pictures of one 128 px texture, each running
// the same 6-step tween sequence for ever, measured per frame (update,
// submit, present) over 600 timed frames after 60 warm-up frames, with a
// fixed 1/60 s clock. By default one run measures N = 100, 1000 and 5000,
// drawn at 768x1024 (SDL offscreen driver, software GL) and logic-only.
// Premultiplied textures with (ONE, ONE_MINUS_SRC_ALPHA) give the same
// pixels as straight textures with straight blending. Opacity is 8-bit, so
// "fade to 0.5" is 128/255 and the opacity checksum differs by that much.
//
//   sprite_stress_bench [--n 100,1000,5000] [--mode draw,logic] [--scale S]
//                       [--sprite FILE] [--screenshot PREFIX]
#include <GLES2/gl2.h>
#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/action_manager.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

// The program's C++ heap blocks are counted while they live, so the scene's
// cost per sprite can be given in blocks as well as bytes.
static long gLiveBlocks = 0;

void* operator new(size_t size) {
  if (void* p = std::malloc(size ? size : 1)) {
    ++gLiveBlocks;
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  if (p) --gLiveBlocks;
  std::free(p);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {

constexpr int kWidth = 768, kHeight = 1024;
constexpr int kWarmupFrames = 60, kTimedFrames = 600;
constexpr float kDt = 1.0f / 60.0f;

struct Options {
  std::vector<int> counts{100, 1000, 5000};
  bool draw = true, logic = true;
  float scale = 1.0f;
  std::string sprite;
  std::string screenshotPrefix;  // the last frame of each N as PREFIX<N>.png
};

struct Stat {
  double mean = 0, p50 = 0, p99 = 0;
};

// Nearest rank: the element at ceil(p * n), counting from 1.
Stat statsOf(std::vector<double> ms) {
  Stat s;
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  for (double v : ms) s.mean += v;
  s.mean /= static_cast<double>(ms.size());
  auto rank = [&](double p) {
    size_t k = static_cast<size_t>(std::ceil(p * static_cast<double>(ms.size())));
    return ms[std::clamp<size_t>(k, 1, ms.size()) - 1];
  };
  s.p50 = rank(0.50);
  s.p99 = rank(0.99);
  return s;
}

double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Bytes the heap has handed out (small blocks with their headers, and
// mapped large ones).
size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

double cpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

std::vector<int> parseList(const char* text) {
  std::vector<int> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(std::atoi(item.c_str()));
  return out;
}

// The scene: sprite i at (64 + 97i mod 541, 1024 - (64 + 53i mod 897)),
// the 2 s tween cycle, and the phase spread of (i mod 20) * 0.1 s.
struct StressScene {
  vz::Ref<vz::Scene> scene;
  std::vector<vz::Sprite*> sprites;

  size_t bytesPerSprite = 0;
  double blocksPerSprite = 0;

  StressScene(int n, const vz::Ref<vz::Texture>& texture, float scale) {
    using namespace vz;
    sprites.reserve(n);  // the benchmark's own list is not the scene's cost
    const size_t heap0 = heapInUse();
    const long blocks0 = gLiveBlocks;
    scene = Scene::create();
    for (int i = 0; i < n; ++i) {
      auto s = Sprite::createWithTexture(texture);
      s->setPosition(static_cast<float>(64 + (i * 97) % 541),
                     static_cast<float>(kHeight - (64 + (i * 53) % 897)));
      s->setScale(scale);
      scene->addChild(s);
      sprites.push_back(s.get());
    }
    Director::shared().runWithScene(scene);
    Director::shared().frame(0);  // the scene becomes the running one
    for (int i = 0; i < n; ++i) {
      auto cycle = act::sequence({act::moveBy(0.5f, {100, 0}), act::rotateBy(0.3f, 90),
                                  act::fadeTo(0.2f, 128), act::fadeTo(0.2f, 255),
                                  act::rotateBy(0.3f, -90), act::moveBy(0.5f, {-100, 0})});
      Action* running = sprites[i]->runAction(act::repeatForever(std::move(cycle)));
      const float phase = static_cast<float>(i % 20) * 0.1f;
      if (phase > 0) running->step(phase);
    }
    // Everything the scene holds: nodes, actions, the manager's and the
    // parent's records of them.
    bytesPerSprite = (heapInUse() - heap0) / static_cast<size_t>(n);
    blocksPerSprite = static_cast<double>(gLiveBlocks - blocks0) / n;
  }

  void printMemory() const {
    std::printf("    memory: %zu bytes per animated sprite in %.1f heap blocks\n", bytesPerSprite,
                blocksPerSprite);
  }

  void printChecksums() const {
    double x = 0, r = 0, a = 0;
    for (size_t i = 0; i < sprites.size(); ++i) {
      const double w = 1 + static_cast<double>(i % 13);
      x += w * sprites[i]->position().x;
      r += w * vz::degToRad(sprites[i]->rotation());
      a += w * sprites[i]->opacity() / 255.0;
    }
    std::printf("    checksums: wsum_x %.3f  wsum_r %.4f  wsum_a %.4f\n", x, r, a);
  }
};

struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    window = SDL_CreateWindow("sprite stress", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    if (!window) return false;
    context = SDL_GL_CreateContext(window);
    if (!context) return false;
    SDL_GL_SetSwapInterval(0);
    return true;
  }
  ~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

void printStat(const char* name, const Stat& s) {
  std::printf("    %-13s mean %8.3f  p50 %8.3f  p99 %8.3f ms\n", name, s.mean, s.p50, s.p99);
}

void runLogic(int n, const vz::Ref<vz::Texture>& texture, float scale) {
  vz::Director::shared().reset();
  vz::Director::shared().setRenderer(nullptr);
  StressScene scene(n, texture, scale);
  auto& actions = vz::Director::shared().actionManager();
  std::vector<double> update;
  update.reserve(kTimedFrames);
  const double cpu0 = cpuSeconds(), wall0 = nowMs();
  for (int f = 0; f < kWarmupFrames + kTimedFrames; ++f) {
    const double t0 = nowMs();
    actions.update(kDt);
    const double t1 = nowMs();
    if (f >= kWarmupFrames) update.push_back(t1 - t0);
  }
  const double wall = (nowMs() - wall0) / 1000.0, cpu = cpuSeconds() - cpu0;
  const Stat u = statsOf(update);
  std::printf("logic N=%d scale %.3f\n", n, scale);
  printStat("update", u);
  std::printf("    ns per sprite update %.1f (mean)   wall s %.3f  process CPU s %.3f\n",
              u.mean * 1e6 / n, wall, cpu);
  scene.printChecksums();
  scene.printMemory();
  const double teardown0 = nowMs();
  vz::Director::shared().reset();
  std::printf("    teardown ms %.3f\n", nowMs() - teardown0);
}

void runDraw(int n, const vz::Ref<vz::Texture>& texture, const Options& opt, vz::Renderer& renderer,
             SDL_Window* window) {
  const float scale = opt.scale;
  vz::Director::shared().reset();
  vz::Director::shared().setVisibleSize({kWidth, kHeight});
  StressScene scene(n, texture, scale);
  vz::Director::shared().setRenderer(nullptr);  // the loop below draws
  auto& actions = vz::Director::shared().actionManager();
  std::vector<double> update, submit, present, frame;
  for (auto* v : {&update, &submit, &present, &frame}) v->reserve(kTimedFrames);
  unsigned drawCalls = 0, quads = 0, flushes = 0;
  double cpu0 = 0, wall0 = 0;
  for (int f = 0; f < kWarmupFrames + kTimedFrames; ++f) {
    if (f == kWarmupFrames) {
      cpu0 = cpuSeconds();
      wall0 = nowMs();
    }
    const double t0 = nowMs();
    SDL_PumpEvents();
    actions.update(kDt);
    const double t1 = nowMs();
    renderer.drawFrame(*scene.scene);
    const double t2 = nowMs();
    SDL_GL_SwapWindow(window);
    glFinish();  // the software rasteriser's work is counted, not left queued
    const double t3 = nowMs();
    if (f >= kWarmupFrames) {
      update.push_back(t1 - t0);
      submit.push_back(t2 - t1);
      present.push_back(t3 - t2);
      frame.push_back(t3 - t0);
    }
    drawCalls = renderer.lastFrameStats().drawCalls;
    quads = renderer.lastFrameStats().quads;
    flushes = renderer.lastFrameStats().flushes;
  }
  if (!opt.screenshotPrefix.empty()) {
    renderer.drawFrame(*scene.scene);
    renderer.readFramebuffer().save(opt.screenshotPrefix + std::to_string(n) + ".png",
                                    vz::ImageFormat::Png);
  }
  const double wall = (nowMs() - wall0) / 1000.0, cpu = cpuSeconds() - cpu0;
  std::vector<double> drawPresent(frame.size());
  for (size_t i = 0; i < frame.size(); ++i) drawPresent[i] = submit[i] + present[i];
  std::printf("draw N=%d scale %.3f: %u draw call(s), %u quads, %u flush(es) per frame\n", n, scale,
              drawCalls, quads, flushes);
  printStat("frame", statsOf(frame));
  printStat("update", statsOf(update));
  printStat("draw+present", statsOf(drawPresent));
  printStat("  submit", statsOf(submit));
  printStat("  present", statsOf(present));
  std::printf("    wall s %.3f  process CPU s %.3f\n", wall, cpu);
  scene.printChecksums();
  vz::Director::shared().reset();
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  opt.sprite = VZ_BENCH_DATA_DIR "/sprite.png";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--n")) {
      opt.counts = parseList(argv[i + 1]);
    } else if (!std::strcmp(argv[i], "--mode")) {
      opt.draw = std::strstr(argv[i + 1], "draw") != nullptr;
      opt.logic = std::strstr(argv[i + 1], "logic") != nullptr;
    } else if (!std::strcmp(argv[i], "--scale")) {
      opt.scale = static_cast<float>(std::atof(argv[i + 1]));
    } else if (!std::strcmp(argv[i], "--screenshot")) {
      opt.screenshotPrefix = argv[i + 1];
    } else if (!std::strcmp(argv[i], "--sprite")) {
      opt.sprite = argv[i + 1];
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (!getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setvbuf(stdout, nullptr, _IOLBF, 0);  // each result as soon as it is measured
  vz::Image image;
  if (!image.load(opt.sprite)) {
    std::fprintf(stderr, "cannot load %s\n", opt.sprite.c_str());
    return 1;
  }
  auto texture = vz::Texture::createWithImage(std::move(image), "sprite.png");
  std::printf("sprite stress: %d warm-up + %d timed frames, dt 1/60 s, texture %dx%d\n",
              kWarmupFrames, kTimedFrames, texture->width(), texture->height());
  if (opt.logic) {
    for (int n : opt.counts) runLogic(n, texture, opt.scale);
  }
  if (opt.draw) {
    Window window;
    if (!window.open()) {
      std::fprintf(stderr, "no GL window: %s\n", SDL_GetError());
      return 1;
    }
    std::printf("GL: %s | %s | MESA_SHADER_CACHE_DISABLE=%s LP_NUM_THREADS=%s\n",
                glGetString(GL_VERSION), glGetString(GL_RENDERER),
                getenv("MESA_SHADER_CACHE_DISABLE") ? getenv("MESA_SHADER_CACHE_DISABLE") : "unset",
                getenv("LP_NUM_THREADS") ? getenv("LP_NUM_THREADS") : "unset");
    vz::Renderer renderer;
    renderer.setFramebufferSize(kWidth, kHeight);
    renderer.setClearColor({0.20f, 0.30f, 0.40f, 1.0f});
    for (int n : opt.counts) runDraw(n, texture, opt, renderer, window.window);
    texture.reset();  // GL objects go while the context is current
  }
  return 0;
}
