// The native initialisation hook: the platform calls it once when the
// library is loaded; it creates the one application object and hands the
// screen registry to the screen manager.
#include <memory>

#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "game/app/game_application.h"
#include "game/screen_registry.h"

void vzNativeInit() {
  vz::log("vzNativeInit: creating the application");
  installScreenRegistry();
  vz::Application::replaceInstance(std::make_unique<GameApplication>());
}
