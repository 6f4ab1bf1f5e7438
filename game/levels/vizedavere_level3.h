// Level 3, mix in the bowl: the boiled macaroni lies in a big bowl on the
// table; drag the small bowl over it to pour the cream, mix with the spoon
// by moving it about in the bowl, then drag the small bowl over it again,
// now full of breadcrumbs, to tip them over the top. Next leads to Level 4.
//
// The level is its tables (vizedavere_level3.cpp) plus its own code
// (vizedavere_level3_bowl.cpp): the small bowl's two tips, one row each,
// and the mixing, whose progress goes by time while the finger keeps moving.
#pragma once

#include "game/levels/cooking_level.h"

namespace vz {
class Scene;
}
namespace level3 {
struct TipRow;
}

class Vizedavere_Level3 : public CookingLevel {
 public:
  static vz::Ref<vz::Scene> createScene();
  static vz::Ref<Vizedavere_Level3> create();
  bool init() override;

  // DelaySound indices of the level.
  static constexpr int kPourSound = 4;
  static constexpr int kMixSound = 6;
  static constexpr int kCrumbsSound = 7;
  static constexpr int kCrumbsVoice = 101;

  // The tag of the background from the spoon's first contact with the bowl
  // in a touch until the touch ends or the mixing is done.
  static constexpr int kMixing = 10, kNotMixing = 9;

  // Mixing progress, 0 to 4.
  int mixStage = 0;

 protected:
  void onStepBegins(int step) override;
  void onToolDropped(const cooking::StepRow& row) override;
  void onHeldToolMoved(const cooking::StepRow& row, vz::Vec2 point) override;
  void onReleased(const cooking::StepRow& row) override;

 private:
  void tip(const level3::TipRow& row);
  void mix(vz::Vec2 point);
  void mixTick();
  void endMixing();
};
