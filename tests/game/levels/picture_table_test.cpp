// The level's table of nodes outlives none of them: an effect that removes
// itself when it ends (a particle stream whose plist is missing ends at
// once) is found as null afterwards, so no step starts actions on freed
// memory (which the action manager would walk at the next reset).
#include "game/levels/picture_table.h"

#include <gtest/gtest.h>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace cooking {
namespace {

constexpr PictureRow kRows[] = {
    {"plate", "no-such-plate.png", kLayer, PX(100, 100), plain()},
    {"stream", "no-such-stream.plist", "plate", PX(0, 10), plain(), 0, {}, Kind::Particles},
};

TEST(PictureTableTest, ANodeThatRemovedItselfIsFoundAsNull) {
  vz::setLogToStderr(false);
  auto& director = vz::Director::shared();
  director.reset();
  vz::files::clearSearchPaths();
  auto scene = vz::Scene::create();
  director.runWithScene(scene);
  PictureSet set;
  set.build(*scene, kRows, DesignScale::of({768, 1024}));
  ASSERT_NE(set.node("stream"), nullptr);
  for (int i = 0; i < 5; ++i) director.frame(1.0f / 60);
  EXPECT_EQ(set.node("stream"), nullptr);  // the empty effect ended and went
  ASSERT_NE(set.node("plate"), nullptr);
  // What a pour does with the stream: nothing to run it on, and the reset
  // walks only live entries.
  if (vz::Node* stream = set.node("stream")) stream->runAction(vz::act::show());
  set.node("plate")->runAction(vz::act::delay(1));
  director.reset();
}

}  // namespace
}  // namespace cooking
