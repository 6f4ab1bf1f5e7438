// Level 5 in process, opened through ScreenManager as Level 4's Next opens
// it, with the places a player taps and what the level has saved.
#pragma once

#include <string>

#include "game/app/dish_photo.h"
#include "game/levels/vizedavere_level5.h"
#include "support/level_fixture.h"

namespace testing_support {

class Level5Fixture : public LevelFixture<Vizedavere_Level5> {
 protected:
  void open() override { ScreenManager::onVizedavere_Level5(); }

  // The dish is served: the first photo is taken and touches are on.
  bool waitUntilServed() {
    return waitUntil([&] { return touchesOn(); }, 5);
  }
  // A point of the bowl, as fractions of its box (the food fills its top).
  vz::Vec2 onBowl(float fx = 0.5f, float fy = 0.85f) const {
    vz::Rect box = level->servedBowl->boundingBox();
    return {box.origin.x + box.size.width * fx, box.origin.y + box.size.height * fy};
  }
  void biteAt(float fx = 0.5f, float fy = 0.85f) { tap(onBowl(fx, fy)); }
  // Game times at which the dish photo was written.
  std::vector<double> photoTimes() const {
    std::vector<double> out;
    for (const auto& e : traced("file"))
      if (e.get("name") == dish_photo::kFileName) out.push_back(e.t);
    return out;
  }
  bool cameraShown() const { return level->nextButton->isVisible(); }
};

}  // namespace testing_support
