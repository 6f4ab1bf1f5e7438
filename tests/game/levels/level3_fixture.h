// Level 3 in process, opened through ScreenManager, with how a player does
// each of its steps: the small bowl dragged over the big one, and mixing by
// moving the spoon about in the bowl, one move a frame.
#pragma once

#include <cmath>

#include "game/levels/vizedavere_level3.h"
#include "support/level_fixture.h"

namespace testing_support {

class Level3Fixture : public LevelFixture<Vizedavere_Level3> {
 protected:
  void open() override { ScreenManager::onVizedavere_Level3(); }

  vz::Vec2 bowlPoint() const { return screenCentre(level->pic("bowlTarget")); }
  vz::Sprite* smallBowl() const { return level->pic("creamBowl"); }
  vz::Sprite* spoon() const { return level->pic("spoon"); }
  bool dragToBowl(float stride = 20, bool lift = true) {
    return dragTo(smallBowl(), bowlPoint(), stride, lift);
  }

  // A point of a small ellipse in the middle of the box the spoon is held
  // in once it has touched the bowl (design x 309..505, y 471..541).
  vz::Vec2 inTheBowl(int i) const {
    float a = static_cast<float>(i) * 0.4f;
    return level->design.atMin(407 + 60 * std::cos(a), 506 + 25 * std::sin(a));
  }
  // Puts the finger on the spoon; it moves only through mixMoves.
  void holdSpoon() {
    moves_ = 0;
    touchDown(screenCentre(spoon()));
  }
  // One move a frame round the bowl, for `seconds` or until the mixing is
  // done (the spoon used up).
  void mixMoves(double seconds) {
    for (double end = now() + seconds; now() < end;) {
      if (spoon()->tag() != cooking::kToolUsable) return;
      touchMove(inTheBowl(moves_++));
    }
  }
  // A whole mixing: down on the spoon, round until done, lift.
  void mix(double seconds = 20) {
    holdSpoon();
    mixMoves(seconds);
    touchUp(inTheBowl(moves_));
  }

  void playToStep(int target) {
    auto drag = [&] { ASSERT_TRUE(dragToBowl()); };
    LevelFixture::playToStep(target, {{1, drag}, {2, [&] { mix(); }}, {3, drag}});
  }

 private:
  int moves_ = 0;
};

}  // namespace testing_support
