/*
 * Turns the options into one played game: run() installs the host, passes the options to the
 * shared loop as a LaunchConfig and lets DesktopHooks act between the loop's steps. The script
 * player and the context losses need the loop's surface, so they are built only when the loop
 * hands it over in started(). Frame times collect in the session's stats_, which the hooks hold by
 * reference, so they are still there for the summary after the loop returns.
 */
#include "runner/session.h"

#include <iterator>
#include <memory>
#include <optional>

#include "engine/scene/director.h"
#include "game/app/screen_manager.h"
#include "game/promo/promo_service.h"
#include "launch/frame_clock.h"
#include "launch/game_loop.h"
#include "runner/autoplay.h"
#include "runner/desktop_host.h"
#include "runner/gl_context_losses.h"
#include "runner/runner.h"
#include "runner/screen_watch.h"
#include "runner/screenshots.h"
#include "runner/script_player.h"

#ifndef VZ_DEFAULT_ASSET_DIR
#define VZ_DEFAULT_ASSET_DIR "assets"
#endif

namespace vz::runner {
namespace {

launch::LaunchConfig launchConfig(const Options& o) {
  launch::LaunchConfig c;
  // With no assets folder in the options the compiled-in one is used; the build can define it,
  // otherwise it is the relative "assets".
  c.assetDir = o.assetsDir.empty() ? VZ_DEFAULT_ASSET_DIR : o.assetsDir;
  c.writableDir = o.dataDir;
  c.surface = {o.width, o.height,
               o.headless ? launch::SurfaceKind::Offscreen : launch::SurfaceKind::Window};
  c.fixedDt = o.fixedDt;
  c.seed = o.seed;
  return c;
}

// --start-level: the level replaces the title screen as Next of the level
// before it would.
void goToLevel(int n) {
  static void (*const kLevels[])() = {
      &ScreenManager::onVizedavere_Level1, &ScreenManager::onVizedavere_Level2,
      &ScreenManager::onVizedavere_Level3, &ScreenManager::onVizedavere_Level4,
      &ScreenManager::onVizedavere_Level5};
  // Levels count from 1: 3 calls kLevels[2], while 0 or 6 calls nothing and the screen stays as it
  // is.
  if (n >= 1 && n <= static_cast<int>(std::size(kLevels))) kLevels[n - 1]();
}

// What the desktop adds to the loop: scripted and bot input, screenshots,
// the run's limits and its frame times.
class DesktopHooks : public launch::LoopHooks {
 public:
  DesktopHooks(const Options& options, std::vector<ScriptEvent> script, FrameStats& stats)
      : options_(options),
        script_(std::move(script)),
        screenshots_(options.screenshots, captureFrame),
        bots_(options),
        stats_(stats) {}

  // Must run before the first frame, since beforeFrame and afterDraw dereference player_ and
  // losses_. Both callbacks keep a reference to the surface, which therefore has to outlive the
  // frames.
  void started(launch::Surface& surface) override {
    losses_.emplace(options_.glContextLosses, [&surface] { return surface.replaceGlContext(); });
    player_.emplace(std::move(script_), [&surface](Vec2 p) { return surface.windowToPoints(p); });
    if (options_.startLevel) goToLevel(*options_.startLevel);
  }
  bool shouldStop(uint64_t frames, double runTime) override {
    if (options_.frames && frames >= *options_.frames) return true;
    // The same slack as the script: sixty steps of 1/60 are one second.
    return options_.seconds && runTime >= *options_.seconds - 1e-6;
  }
  void beforeFrame(double runTime, EventDispatcher& events) override {
    player_->queueDue(runTime, events);
    bots_.queueDue(runTime, events);
  }
  void afterDraw(double runTime) override {
    // Screenshots get the drawn frame first, ahead of losses_, which holds the callback that
    // replaces the GL context.
    screenshots_.afterFrame(runTime);
    watch_.afterFrame(runTime);
    losses_->afterFrame(runTime);
  }
  void frameDone(double workSeconds) override {
    stats_.addFrame(workSeconds);
    watch_.frameDone(workSeconds);
    losses_->frameShown();
  }
  void ended() override {
    screenshots_.reportMissed();
    watch_.ended();
  }

  // What the summary line adds to the frame times.
  std::string summary() const {
    std::string line = watch_.summary();
    if (bots_.hasMonkey()) line += ", monkey events " + std::to_string(bots_.monkeyEvents());
    return line;
  }

 private:
  const Options& options_;
  std::vector<ScriptEvent> script_;
  std::optional<ScriptPlayer> player_;
  ScreenshotSchedule screenshots_;
  std::optional<GlContextLosses> losses_;
  PlayerBots bots_;
  FrameStats& stats_;
  ScreenWatch watch_;
};

}  // namespace

Session::Session(Options options, std::vector<ScriptEvent> script)
    : options_(std::move(options)), script_(std::move(script)) {}

int Session::run(std::ostream& out, std::ostream& err) {
  // Taken before the host and the start-up, so the wall time in the summary includes them.
  auto wallStart = launch::FrameClock::Clock::now();
  DesktopHost host(options_.host);
  host.install();
  if (!options_.promoUrl.empty()) promo::setBaseUrl(options_.promoUrl);
  // Moving the script out leaves script_ empty, so a session plays its script in one run only.
  DesktopHooks hooks(options_, std::move(script_), stats_);
  launch::RunResult result = launch::runGame(launchConfig(options_), hooks);
  if (!result.started) {
    err << "vizedavere: " << result.error << "\n";
    return kExitFailed;
  }
  out << "vizedavere: "
      << stats_.summary(result.gameSeconds, launch::FrameClock::secondsSince(wallStart)) << ", "
      << hooks.summary() << std::endl;
  return kExitOk;
}

}  // namespace vz::runner
