// Level 2, the cheese sauce: a pan slides onto the stove; drag the butter
// over it (it slides in), turn the stove on (the butter melts), pour milk
// and flour, shake pepper and salt, pour mustard sauce, stir, rub the cheese
// on the grater over the pan until it is used up, stir again and turn the
// stove off. Next leads to Level 3.
//
// The level is its tables (vizedavere_level2.cpp) plus its own code: the
// butter, and the stirring and grating (vizedavere_level2_gestures.cpp),
// whose progress goes by time while the finger keeps moving.
#pragma once

#include "game/levels/cooking_level.h"

namespace vz {
class Scene;
}

class Vizedavere_Level2 : public CookingLevel {
 public:
  static vz::Ref<vz::Scene> createScene();
  static vz::Ref<Vizedavere_Level2> create();
  bool init() override;

  // The butter melts in the pan; the next step begins 1.5 s later.
  void ButterAction();

  // DelayTask codes of the level (2 gives the step's tool its normal
  // picture back, cooking::kNormalPictureTask).
  static constexpr int kShakingPictureTask = 3;
  static constexpr int kHeldPictureTask = 4;
  static constexpr int kMeltTask = 20;  // ButterAction, once the flame is up
  // DelaySound indices of the level.
  static constexpr int kWhooSound = 3;
  static constexpr int kStirSound = 6;
  static constexpr int kPowderSound = 7;
  static constexpr int kPourSound = 9;
  static constexpr int kScrubSound = 10;  // also a new falling-cheese effect
  // The voice of each step that brings an ingredient: butter, milk, flour,
  // pepper, salt, mustard sauce, cheese.
  static constexpr int kButterVoice = 101, kMilkVoice = 102, kFlourVoice = 103, kPepperVoice = 104,
                       kSaltVoice = 105, kMustardVoice = 106, kCheeseVoice = 107;

  // Stirring progress, 0 to 7 (4 at the end of the first stirring).
  int mixStage = 0;

 protected:
  void onStepBegins(int step) override;
  void ownTask(int code) override;
  void onToolDropped(const cooking::StepRow& row) override;
  void onHeldToolMoved(const cooking::StepRow& row, vz::Vec2 point) override;
  void onReleased(const cooking::StepRow& row) override;

 private:
  void dropButter();
  void dropCheese();
  void stir(vz::Vec2 point);
  void stirTick();
  void endStirring();
  void grate(vz::Vec2 point);
  void endGrating();
};
