// Level 1, boil the macaroni: pour water from the jug into the pot, turn the
// stove on, pour the macaroni in, watch it boil while the meter fills, turn
// the stove off. Next leads to Level 2.
#pragma once

#include "game/levels/cooking_level.h"

namespace vz {
class Scene;
}

class Vizedavere_Level1 : public CookingLevel {
 public:
  static vz::Ref<vz::Scene> createScene();
  static vz::Ref<Vizedavere_Level1> create();
  bool init() override;

 protected:
  void onStepBegins(int step) override;
  void ownTask(int code) override;

 private:
  void boil();
};
