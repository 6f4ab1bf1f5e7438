// Builds each screen's scene and makes it the running one. Every screen
// change of the game goes through here.
#pragma once

#include <functional>

#include "engine/base/ref.h"

namespace vz {
class Scene;
}

enum class ScreenId { Title, Level1, Level2, Level3, Level4, Level5, Last };

class ScreenManager {
 public:
  static void onSplash();
  static void goToScene(const vz::Ref<vz::Scene>& scene);
  static void onVizedavere_Level1();
  static void onVizedavere_Level2();
  static void onVizedavere_Level3();
  static void onVizedavere_Level4();
  static void onVizedavere_Level5();
  static void onLastScreen();

  // The scene builder of each screen. A screen with no builder yet falls
  // back to the title screen.
  using SceneFactory = std::function<vz::Ref<vz::Scene>()>;
  static vz::Ref<vz::Scene> buildScene(ScreenId id);

  // Where the builders come from: the screen registry, which knows every
  // screen class and so sits above them all, hands its table over at
  // start-up (game/screen_registry.h). Until then no screen is built.
  using SceneFactories = SceneFactory (*)(ScreenId id);
  static void setSceneFactories(SceneFactories factories);
};
