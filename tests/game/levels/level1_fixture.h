// Level 1 in process, opened through ScreenManager, with how a player does
// each of its steps.
#pragma once

#include "game/levels/vizedavere_level1.h"
#include "support/level_fixture.h"

namespace testing_support {

// Opens the level the way the app does, through its own screen change, and turns the player's
// gestures into calls on the inherited touch helpers. The pot counts as the centre of its target
// picture.
class Level1Fixture : public LevelFixture<Vizedavere_Level1> {
 protected:
  void open() override { ScreenManager::onVizedavere_Level1(); }

  vz::Vec2 potPoint() const { return screenCentre(level->pic("potTarget")); }
  bool dragToPot(vz::Node* tool, float stride = 20, bool lift = true) {
    return dragTo(tool, potPoint(), stride, lift);
  }
  void tapKnob() { tapOn(level->pic("stoveKnob")); }

  void playToStep(int target) {
    // Each entry is keyed by the step it finishes. Step 4 has none: the boiling runs out by itself
    // and leads to step 5.
    LevelFixture::playToStep(target, {
                                         {1, [&] { ASSERT_TRUE(dragToPot(level->pic("jug"))); }},
                                         {2, [&] { tapKnob(); }},
                                         {3, [&] { ASSERT_TRUE(dragToPot(level->pic("packet"))); }},
                                         {5, [&] { tapKnob(); }},
                                     });
  }
};

}  // namespace testing_support
