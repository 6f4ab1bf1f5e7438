#include "game/app/screen_registry.h"

#include "game/levels/vizedavere_level1.h"
#include "game/screens/splash.h"

// One row a screen. A screen that has no class yet has no row; the manager
// then falls back to the title screen.
ScreenManager::SceneFactory sceneFactoryFor(ScreenId id) {
  switch (id) {
    case ScreenId::Title:
      return [] { return Splash::createScene(); };
    case ScreenId::Level1:
      return [] { return Vizedavere_Level1::createScene(); };
    default:
      return {};
  }
}
