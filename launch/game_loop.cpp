#include "launch/game_loop.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/trace.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "launch/app_lifecycle.h"
#include "launch/engine_services.h"
#include "launch/frame_clock.h"
#include "launch/leak_check.h"
#include "launch/sdl_events.h"
#include "launch/sdl_input.h"
#include "launch/trace_end_time.h"

namespace vz::launch {
namespace {

constexpr double kOffscreenDt = 1.0 / 60;
constexpr int kBackgroundWaitMs = 100;

uint64_t chooseSeed(const LaunchConfig& c) {
  if (c.seed) return *c.seed;
  if (c.surface.kind == SurfaceKind::Offscreen) return 1;  // headless runs replay alike
  // A window plays differently each launch; the seed is logged for replays.
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

void useAssets(const LaunchConfig& c) {
  if (c.packagedAssets) {
    files::addPackagedAssets();
    log("launch: assets from the app's package, writable directory %s",
        files::writableDir().c_str());
    return;
  }
  // With an error_code the check answers false for an unreadable path instead of throwing. A
  // missing folder is only logged and the launch goes on.
  std::error_code ec;
  if (!std::filesystem::is_directory(c.assetDir, ec))
    log("launch: the asset folder %s does not exist; every asset will be missing",
        c.assetDir.c_str());
  files::addSearchPath(c.assetDir);
  log("launch: assets from %s, writable directory %s", c.assetDir.c_str(),
      files::writableDir().c_str());
}

// Everything up to the end of launching; false with `error` if the game
// cannot start.
bool startUp(const LaunchConfig& config, Surface& surface, EngineServices& services,
             std::string& error) {
  uint64_t seed = chooseSeed(config);
  rng().seed(seed);
  log("launch: seed %llu", static_cast<unsigned long long>(seed));

  // Has to come before useAssets, which logs the writable directory in use.
  if (!config.writableDir.empty()) files::setWritableDir(config.writableDir);
  useAssets(config);
  Settings::shared().load();

  // A host's loader may have made the application already (Android's
  // JNI_OnLoad); a second run in one process makes it anew.
  if (!Application::instance()) vzNativeInit();
  Application* app = Application::instance();
  if (!app) {
    error = "the game created no application object";
    return false;
  }
  // The GL context attributes come from the application object, so that object must exist before
  // the surface opens.
  if (!surface.open(config.surface, app->glContextAttrs(), error)) return false;
  // The visible size and the services are set before applicationDidFinishLaunching, so launch code
  // that asks the director for its size or renderer finds them in place.
  Director::shared().setVisibleSize(surface.drawableSize());
  services.start(surface);
  if (!app->applicationDidFinishLaunching()) {
    error = "the game did not finish launching";
    return false;
  }
  return true;
}

// A new GL context replaced a lost one: the renderer makes its objects
// again and the running screen goes on where it was.
void recreateGlObjects(Director& director) {
  Renderer* renderer = director.renderer();
  if (!renderer) return;
  const size_t surfaces = renderer->recreateGlObjects();
  trace::emit("gl_context_new", {{"surfaces", static_cast<long long>(surfaces)}});
}

void loop(const LaunchConfig& config, Surface& surface, EngineServices& services,
          LoopHooks& hooks) {
  Director& director = Director::shared();
  SdlInput input(director.eventDispatcher(), surface);
  std::optional<double> fixedDt = config.fixedDt;
  if (!fixedDt && surface.headless()) fixedDt = kOffscreenDt;
  FrameClock clock(fixedDt);
  // A new GL context: how long its objects took to come back, then the
  // first frame in it (its pictures uploaded again), traced once it is drawn.
  std::optional<double> restoreSeconds;
  AppLifecycle life(*Application::instance(),
                    {.beforeBackground = [&input] { input.cancelAll(); },
                     .afterBackground = [] { Settings::shared().flush(); },
                     .afterForeground = [&clock] { clock.restart(); }});
  EventSinks sinks{input, life,
                   [&] {
                     if (!surface.refreshSize()) return;
                     Size size = surface.drawableSize();
                     log("launch: the surface is now %.0fx%.0f", size.width, size.height);
                     services.resized(surface);
                     director.setVisibleSize(size);
                   },
                   [&] {
                     auto start = FrameClock::Clock::now();
                     surface.applySwapInterval();
                     recreateGlObjects(director);
                     restoreSeconds = FrameClock::secondsSince(start);
                   }};
  double runTime = 0;  // the sum of the frames' dt; hooks follow it
  hooks.started(surface);

  for (uint64_t frames = 0; !director.shouldEnd() && !hooks.shouldStop(frames, runTime);) {
    if (pumpEvents(sinks)) break;
    if (life.inBackground()) {
      hooks.waitInBackground();
      continue;
    }
    auto workStart = FrameClock::Clock::now();
    double dt = clock.nextDt();
    hooks.beforeFrame(runTime, director.eventDispatcher());
    director.frame(static_cast<float>(dt));
    runTime += dt;
    ++frames;
    double work = FrameClock::secondsSince(workStart);
    if (restoreSeconds) {
      log("launch: back in the new GL context after %.1f ms, then a frame of %.1f ms",
          *restoreSeconds * 1000, work * 1000);
      trace::emit("gl_context_back",
                  {{"restore_ms", *restoreSeconds * 1000}, {"frame_ms", work * 1000}});
      restoreSeconds.reset();
    }
    // A screenshot's read-back and PNG encoding are not the game's work.
    hooks.afterDraw(runTime);
    auto swapStart = FrameClock::Clock::now();
    surface.present(director.renderer() != nullptr);
    hooks.frameDone(work + FrameClock::secondsSince(swapStart));
    if (!surface.headless()) clock.paceTo(director.animationInterval());
  }
  hooks.ended();
}

// The order matters: the scenes go before the services they use, services.stop() needs the GL
// context that surface.close() ends, and the leak check has to run while the driver is still
// loaded.
void shutDown(Surface& surface, EngineServices& services) {
  TraceTimeHeldAtEnd endTime;
  Director::shared().reset();
  Application::destroyInstance();
  services.stop();
  Settings::shared().flush();
  checkLeaksNow();
  surface.close();
  SDL_Quit();
}

}  // namespace

// With a null event SDL leaves what arrived in the queue, so the next pumpEvents still handles it.
void LoopHooks::waitInBackground() { SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs); }

RunResult runGame(const LaunchConfig& config, LoopHooks& hooks) {
  RunResult result;
  Surface surface;
  EngineServices services;
  result.started = startUp(config, surface, services, result.error);
  if (result.started) {
    loop(config, surface, services, hooks);
    // Read before shutDown resets the director.
    result.gameSeconds = Director::shared().gameTime();
  }
  shutDown(surface, services);
  return result;
}

}  // namespace vz::launch
