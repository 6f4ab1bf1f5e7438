// A small cooking level for the frame's own tests. Step 1: drag the cup onto
// the bowl (its early release goes to a rest place of its own). Step 2 has
// two rows: while the lid is on, tap the lid; once it is off, stir with the
// spoon (a gesture of the level's own). Step 3 completes the level. It
// records what its hooks saw.
#pragma once

#include <string>
#include <vector>

#include "game/levels/cooking_level.h"

namespace vz {
class Scene;
}

class TwoStepLevel : public CookingLevel {
 public:
  static vz::Ref<TwoStepLevel> create();
  bool init() override;

  // "drop", "tap", "move x y", "release" in the order the hooks ran.
  std::vector<std::string> seen;
  int stirMovesToFinish = 5;

 protected:
  void onToolDropped(const cooking::StepRow& row) override;
  void onControlTapped(const cooking::StepRow& row) override;
  void onHeldToolMoved(const cooking::StepRow& row, vz::Vec2 point) override;
  void onReleased(const cooking::StepRow& row) override;
  void ownTask(int code) override;
};
