// What the drop tests of every level share: a release point of a table (in
// design units, through the design scale like the level's own places), a
// level fixture opened on the screen size of the case and played to its
// step, and a quick finger that picks a tool up, takes it to a point in
// one move and lets go there.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/director.h"
#include "game/levels/cooking_vocabulary.h"
#include "support/scene_query.h"

namespace testing_support {

// A tool let go with its centre at (x, y): it drops there, or comes back.
struct Release {
  const char* where;
  float x, y;
  bool drops;
};

// `Case` has the screen size (`screen`) and the step to play to (`step`).
template <class LevelFixtureT, class Case>
class DropsFixture : public LevelFixtureT, public ::testing::WithParamInterface<Case> {
 protected:
  void open() override {
    vz::Director::shared().setVisibleSize(this->GetParam().screen);
    LevelFixtureT::open();
  }
  // A fresh level, played to the case's step.
  void restart() {
    this->TearDown();
    this->SetUp();
    this->playToStep(this->GetParam().step);
  }
  // Picks `tool` up, takes it to the release point in one move and lets go
  // there; true if it dropped (its tag says used).
  bool letGoAt(vz::Node* tool, const Release& r) {
    vz::Vec2 at = this->level->design.atMin(r.x, r.y);
    this->touchDown(screenCentre(tool));
    this->touchMove(at);
    this->touchUp(at);
    return tool->tag() == cooking::kToolUsed;
  }
};

// "768x1024", for the names of the cases.
inline std::string sizeName(vz::Size s) {
  return std::to_string(int(s.width)) + "x" + std::to_string(int(s.height));
}

}  // namespace testing_support
