// The native initialisation hook: the platform calls it once when the
// library is loaded; it creates the one application object.
#include <memory>

#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "game/app/game_application.h"

void vzNativeInit() {
  vz::log("vzNativeInit: creating the application");
  vz::Application::replaceInstance(std::make_unique<GameApplication>());
}
