// A plain screen on the shared frame for tests: the kitchen background, the
// standard level bar, the banner strip and the back key, as every cooking
// level has them.
#pragma once

#include "game/frame/screen_frame.h"

namespace vz {
class Scene;
}

class PlainScreen : public ScreenFrame {
 public:
  static vz::Ref<vz::Scene> createScene();
  static vz::Ref<PlainScreen> create();
  bool init() override;
};
