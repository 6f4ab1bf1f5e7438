#include "android/device_main.h"

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/platform/open_url.h"
#include "game/app/host_backend.h"
#include "launch/game_loop.h"

namespace vz::android {
namespace {

// Every link the game opens goes to the host activity, which opens it with
// an intent (the game asks its parents' gate before it gets here).
void openThroughHost(const std::string& url) {
  if (HostBackend* host = hostBackend()) host->callVoid(host_methods::kShowMoreApps, {url});
}

}  // namespace

int runOnDevice(const DeviceStart& start) {
  // SDL's activity reads these: the back key goes to the game (its exit
  // question), never straight to the system, and the screen stays portrait.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  setOpenURLHandler(openThroughHost);

  launch::LaunchConfig config;
  config.packagedAssets = start.assetDir.empty();
  config.assetDir = start.assetDir;
  config.writableDir = start.filesDir;
  config.surface = start.surface;
  launch::LoopHooks deviceLoop;  // SDL's events drive everything
  launch::RunResult result = launch::runGame(config, deviceLoop);
  setOpenURLHandler({});
  if (!result.started) {
    log("device: the game could not start: %s", result.error.c_str());
    return 1;
  }
  log("device: the game ended after %.1f s of play", result.gameSeconds);
  return 0;
}

}  // namespace vz::android
