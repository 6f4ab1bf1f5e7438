// A plain screen on the shared frame: the kitchen background, the standard
// level bar, the banner strip and the back key. It stands in for screens that
// do not exist yet, and shows the frame on its own.
#pragma once

#include "game/app/screen_frame.h"

namespace vz {
class Scene;
}

class PlainScreen : public ScreenFrame {
 public:
  static vz::Ref<vz::Scene> createScene();
  static vz::Ref<PlainScreen> create();
  bool init() override;
};
