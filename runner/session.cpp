#include "runner/session.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/scene/director.h"
#include "game/promo/promo_service.h"
#include "runner/app_lifecycle.h"
#include "runner/autoplay.h"
#include "runner/desktop_host.h"
#include "runner/desktop_input.h"
#include "runner/desktop_window.h"
#include "runner/frame_clock.h"
#include "runner/leak_check.h"
#include "runner/runner.h"
#include "runner/screenshots.h"
#include "runner/script_player.h"
#include "runner/services.h"
#include "runner/window_events.h"

#ifndef VZ_DEFAULT_ASSET_DIR
#define VZ_DEFAULT_ASSET_DIR "assets"
#endif

namespace vz::runner {
namespace {

constexpr double kHeadlessDt = 1.0 / 60;
constexpr int kBackgroundWaitMs = 100;

uint64_t chooseSeed(const Options& o) {
  if (o.seed) return *o.seed;
  if (o.headless) return 1;  // headless runs replay the same way by default
  // A window plays differently each launch; the seed is logged for replays.
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

Session::Session(Options options, std::vector<ScriptEvent> script)
    : options_(std::move(options)), script_(std::move(script)) {}

int Session::run(std::ostream& out, std::ostream& err) {
  auto wallStart = FrameClock::Clock::now();
  DesktopHost host(options_.host);
  host.install();
  DesktopWindow window;
  DesktopServices services;
  if (!startUp(window, services, err)) {
    shutDown(window, services);
    return kExitFailed;
  }
  loop(window);
  double gameSeconds = Director::shared().gameTime();
  shutDown(window, services);
  out << "vizedavere: " << stats_.summary(gameSeconds, FrameClock::secondsSince(wallStart))
      << std::endl;
  return kExitOk;
}

bool Session::startUp(DesktopWindow& window, DesktopServices& services, std::ostream& err) {
  uint64_t seed = chooseSeed(options_);
  rng().seed(seed);
  log("runner: seed %llu", static_cast<unsigned long long>(seed));

  if (!options_.dataDir.empty()) files::setWritableDir(options_.dataDir);
  std::string assets = options_.assetsDir.empty() ? VZ_DEFAULT_ASSET_DIR : options_.assetsDir;
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec))
    log("runner: the asset folder %s does not exist; every asset will be missing", assets.c_str());
  files::addSearchPath(assets);
  log("runner: assets from %s, writable directory %s", assets.c_str(),
      files::writableDir().c_str());
  Settings::shared().load();
  if (!options_.promoUrl.empty()) promo::setBaseUrl(options_.promoUrl);

  vzNativeInit();
  Application* app = Application::instance();
  if (!app) {
    err << "vizedavere: the game created no application object\n";
    return false;
  }
  std::string error;
  if (!window.open(options_.width, options_.height, options_.headless, app->glContextAttrs(),
                   error)) {
    err << "vizedavere: " << error << "\n";
    return false;
  }
  Director::shared().setVisibleSize(window.drawableSize());
  services.start(window);
  if (!app->applicationDidFinishLaunching()) {
    err << "vizedavere: the game did not finish launching\n";
    return false;
  }
  return true;
}

void Session::loop(DesktopWindow& window) {
  Director& director = Director::shared();
  DesktopInput input(director.eventDispatcher(), window);
  ScriptPlayer script(std::move(script_), [&window](Vec2 p) { return window.windowToPoints(p); });
  ScreenshotSchedule screenshots(options_.screenshots, captureFrame);
  PlayerBots bots(options_);
  std::optional<double> fixedDt = options_.fixedDt;
  if (!fixedDt && options_.headless) fixedDt = kHeadlessDt;
  FrameClock clock(fixedDt);
  AppLifecycle life(*Application::instance(),
                    {.beforeBackground = [&input] { input.cancelAll(); },
                     .afterBackground = [] { Settings::shared().flush(); },
                     .afterForeground = [&clock] { clock.restart(); }});
  double runTime = 0;  // the sum of the frames' dt; script and screenshots follow it

  for (uint64_t frames = 0; !shouldStop(frames, runTime);) {
    if (pumpWindowEvents(input, life)) break;
    if (life.inBackground()) {
      SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
      continue;
    }
    auto workStart = FrameClock::Clock::now();
    double dt = clock.nextDt();
    script.queueDue(runTime, director.eventDispatcher());
    bots.queueDue(runTime, director.eventDispatcher());
    director.frame(static_cast<float>(dt));
    runTime += dt;
    ++frames;
    double work = FrameClock::secondsSince(workStart);
    // A screenshot's read-back and PNG encoding are not the game's work.
    screenshots.afterFrame(runTime);
    auto swapStart = FrameClock::Clock::now();
    window.present(director.renderer() != nullptr);
    stats_.addFrame(work + FrameClock::secondsSince(swapStart));
    if (!window.headless()) clock.paceTo(director.animationInterval());
  }
  screenshots.reportMissed();
}

bool Session::shouldStop(uint64_t frames, double runTime) const {
  if (Director::shared().shouldEnd()) return true;
  if (options_.frames && frames >= *options_.frames) return true;
  // The same slack as the script: sixty steps of 1/60 are one second.
  if (options_.seconds && runTime >= *options_.seconds - 1e-6) return true;
  return false;
}

void Session::shutDown(DesktopWindow& window, DesktopServices& services) {
  Director::shared().reset();
  Application::destroyInstance();
  services.stop();
  Settings::shared().flush();
  checkLeaksNow();
  window.close();
  SDL_Quit();
}

}  // namespace vz::runner
