#include "game/app/screen_registry.h"

#include "game/screens/plain_screen.h"

// One row a screen. A screen that has no class yet has no row; the manager
// then falls back to the title screen.
ScreenManager::SceneFactory sceneFactoryFor(ScreenId id) {
  switch (id) {
    case ScreenId::Title:
      return [] { return PlainScreen::createScene(); };
    default:
      return {};
  }
}
