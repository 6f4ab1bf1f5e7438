// The one place that knows every screen class, so it sits above them all.
#include "game/screen_registry.h"

#include "game/app/layer_factory.h"
#include "game/levels/vizedavere_level1.h"
#include "game/levels/vizedavere_level2.h"
#include "game/levels/vizedavere_level3.h"
#include "game/levels/vizedavere_level4.h"
#include "game/levels/vizedavere_level5.h"
#include "game/screens/last_screen.h"
#include "game/screens/splash.h"

// One row a screen. A screen that has no class yet has no row; the manager
// then falls back to the title screen.
ScreenManager::SceneFactory sceneFactoryFor(ScreenId id) {
  switch (id) {
    case ScreenId::Title:
      return &sceneWith<Splash>;
    case ScreenId::Level1:
      return &sceneWith<Vizedavere_Level1>;
    case ScreenId::Level2:
      return &sceneWith<Vizedavere_Level2>;
    case ScreenId::Level3:
      return &sceneWith<Vizedavere_Level3>;
    case ScreenId::Level4:
      return &sceneWith<Vizedavere_Level4>;
    case ScreenId::Level5:
      return &sceneWith<Vizedavere_Level5>;
    case ScreenId::Last:
      return &sceneWith<LastScreen>;
    default:
      return {};
  }
}
