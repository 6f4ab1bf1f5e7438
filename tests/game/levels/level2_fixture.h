// Level 2 in process, opened through ScreenManager, with how a player does
// each of its steps: drags onto the pan, taps on the knob, stirring round
// in the pan and rubbing the cheese up and down the grater, one move a frame.
#pragma once

#include <cmath>

#include "game/levels/vizedavere_level2.h"
#include "support/level_fixture.h"

namespace testing_support {

class Level2Fixture : public LevelFixture<Vizedavere_Level2> {
 protected:
  void open() override { ScreenManager::onVizedavere_Level2(); }

  vz::Vec2 panPoint() const { return screenCentre(level->pic("panTarget")); }
  bool dragToPan(vz::Node* tool, float stride = 20, bool lift = true) {
    return dragTo(tool, panPoint(), stride, lift);
  }
  void tapKnob() { tapOn(level->pic("stoveKnob")); }

  // A point of a small circle in the middle of the pan, inside the box the
  // stirrer follows the finger in.
  vz::Vec2 inThePan(int i) const {
    float a = static_cast<float>(i) * 0.4f;
    return level->design.atMin(263, 642) + vz::Vec2(40 * std::cos(a), 25 * std::sin(a));
  }
  // Puts the finger on the stirrer; it moves only through stirMoves.
  void holdStirrer() {
    moves_ = 0;
    touchDown(screenCentre(level->pic("stirrer")));
  }
  // One move a frame round the pan, for `seconds` or until the stirring of
  // the step is done (the stirrer used up).
  void stirMoves(double seconds) {
    for (double end = now() + seconds; now() < end;) {
      if (level->pic("stirrer")->tag() != cooking::kToolUsable) return;
      touchMove(inThePan(moves_++));
    }
  }
  // A whole stirring: down on the stirrer, round until done, lift.
  void stir(double seconds = 20) {
    holdStirrer();
    stirMoves(seconds);
    touchUp(inThePan(moves_));
  }

  // The finger rubs the cheese block up and down the grater, one move a
  // frame, from its height in the grater's pixels `low` to `high` and back.
  void holdGraterCheese() {
    moves_ = 0;
    touchDown(screenCentre(level->pic("graterCheese")));
  }
  vz::Vec2 onTheGrater(float graterY) const {
    vz::Node* grater = level->node("grater");
    vz::Vec2 block = level->pic("graterCheese")->position();
    return grater->convertToWorldSpace({block.x, graterY});
  }
  void rubMoves(double seconds, float low = 60, float high = 120) {
    for (double end = now() + seconds; now() < end;) {
      if (level->pic("graterCheese")->tag() != cooking::kToolUsable) return;
      float phase = std::fmod(static_cast<float>(moves_++) / 24, 2.0f);
      float y = low + (high - low) * (phase < 1 ? 1 - phase : phase - 1);
      touchMove(onTheGrater(y));
    }
  }
  void grate(double seconds = 30) {
    holdGraterCheese();
    rubMoves(seconds);
    touchUp(onTheGrater(100));
  }
  // Step 9: the cheese onto the grater, then grating until it is used up.
  void cheeseStep() {
    ASSERT_TRUE(dragToPan(level->pic("cheesePlate")));
    ASSERT_TRUE(waitUntil([&] { return touchesOn() && level->pic("graterCheese")->tag() == 10; }));
    grate();
  }

  void playToStep(int target) {
    auto drag = [&](const char* tool) {
      return [this, tool] { ASSERT_TRUE(dragToPan(level->pic(tool))); };
    };
    LevelFixture::playToStep(target, {
                                         {1, drag("butterPlate")},
                                         {2, [&] { tapKnob(); }},
                                         {3, drag("milkJug")},
                                         {4, drag("flour")},
                                         {5, drag("pepperShaker")},
                                         {6, drag("saltShaker")},
                                         {7, drag("mustardBottle")},
                                         {8, [&] { stir(); }},
                                         {9, [&] { cheeseStep(); }},
                                         {10, [&] { stir(); }},
                                         {11, [&] { tapKnob(); }},
                                     });
  }

 private:
  int moves_ = 0;
};

}  // namespace testing_support
