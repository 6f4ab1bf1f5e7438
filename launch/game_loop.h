// The one start-up path of the game, whatever hosts it: the desktop runner
// (a window, or headless) and the Android app (SDL's activity gives the
// screen, the touches, the keys and the pause and resume). What differs per
// host comes in from outside: where the assets are and the writable
// directory (LaunchConfig), the log and the host back end of the bridge
// (installed before), and how the loop is driven (LoopHooks).
//
// runGame: seed -> writable directory and assets -> stored settings -> the
// game's application object -> surface and GL context -> renderer, audio,
// message boxes -> launch finished -> the frame loop -> shutdown (scenes,
// HTTP, audio, settings, surface, SDL).
//
// Each frame: SDL events (touches, keys, lifecycle, resize, a new GL context
// whose objects the renderer makes again) -> the hooks' input due -> the director's frame -> the
// hooks' after-draw -> swap -> pace to the frame interval (not offscreen). In the background the
// loop draws nothing and runs no frame: it waits (LoopHooks::waitInBackground).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "launch/surface.h"

namespace vz {
class EventDispatcher;
}

namespace vz::launch {

struct LaunchConfig {
  // The built assets: a folder on disk, or, with packagedAssets, the app's
  // own package (an APK's assets, which SDL's file opening reads by name).
  std::string assetDir;
  bool packagedAssets = false;
  std::string writableDir;  // "" = the engine's default
  SurfaceSpec surface;
  std::optional<double> fixedDt;  // none: 1/60 offscreen, real time otherwise
  std::optional<uint64_t> seed;   // none: 1 offscreen, else from the clock (logged)
};

// How a host drives the loop beyond SDL's own events. Every hook runs on
// the loop's thread; the defaults do nothing (a device needs nothing more).
class LoopHooks {
 public:
  virtual ~LoopHooks() = default;
  // Once, after the game has launched and before the first frame.
  virtual void started(Surface& /*surface*/) {}
  // True ends the loop before the next frame.
  virtual bool shouldStop(uint64_t /*frames*/, double /*runTime*/) { return false; }
  // Before each frame: queue input that is due by `runTime` (scripts, bots).
  virtual void beforeFrame(double /*runTime*/, EventDispatcher& /*events*/) {}
  // After the frame was drawn, before the swap (screenshots).
  virtual void afterDraw(double /*runTime*/) {}
  // The frame's work: the hooks' input, the director's frame and the swap.
  virtual void frameDone(double /*workSeconds*/) {}
  // In the background, between looks at SDL's events (default: waits up to
  // 0.1 s for one; on a device SDL itself blocks until the app is back).
  virtual void waitInBackground();
  // Once, when the loop has ended, before shutdown.
  virtual void ended() {}
};

struct RunResult {
  bool started = false;  // false: `error` says why the game could not start
  std::string error;
  double gameSeconds = 0;  // game time when the loop ended
};

RunResult runGame(const LaunchConfig& config, LoopHooks& hooks);

}  // namespace vz::launch
