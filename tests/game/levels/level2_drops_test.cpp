// Level 2's drops take where a child lets go: every tool dragged over the
// pan, picked up and let go at a table of points, drops when its centre is
// anywhere over the pan (rim, body, lower half, base, above it) and comes
// back when it is clearly beside it, on the tablet and on phones. The
// tools differ a lot in size (the cheese plate 130 x 100, the mustard
// bottle 130 x 300, the butter plate 200 x 100), which is why a small
// detector at the held tool's centre is tested against the target, not the
// tool's own box: with their own boxes the narrow tools come back from over
// the rim's ends, the short ones from above the pan, and the tall ones drop
// in front of the stove. The points are in design units (the pan's rim
// spans x 95..375 around y 590, its base is at y 485; the handle points
// left).
#include "drops_fixture.h"
#include "level2_fixture.h"

using namespace testing_support;

namespace {

const Release kReleases[] = {
    {"over the pan's middle", 235, 600, true},
    {"on the rim, left", 105, 600, true},
    {"on the rim, right", 365, 600, true},
    {"on the lower half, left", 130, 515, true},
    {"on the lower half, right", 340, 515, true},
    {"on the pan's base", 235, 492, true},
    {"high above the pan", 235, 780, true},
    {"beside the pan, right", 470, 590, false},
    {"beside the pan, left, over its handle", 30, 700, false},
    {"in front of the stove, below the pan", 235, 400, false},
    {"far above the pan", 235, 960, false},
};

struct DropCase {
  const char* tool;
  int step;
  vz::Size screen;
};

class Level2Drops : public DropsFixture<Level2Fixture, DropCase> {
 protected:
  vz::Sprite* tool() const { return level->pic(GetParam().tool); }
  // The drop has done its work: the next step (or, for the cheese, the
  // block on the grater).
  bool dropDone() const {
    if (GetParam().step == 9) return level->pic("graterCheese")->isVisible() && touchesOn();
    return level->taskStep == GetParam().step + 1;
  }
};

TEST_P(Level2Drops, DropAnywhereOverThePanAndComeBackBesideIt) {
  const DropCase& c = GetParam();
  playToStep(c.step);
  for (const Release& r : kReleases) {
    if (r.drops) continue;
    if (letGoAt(tool(), r)) {
      ADD_FAILURE() << c.tool << " let go " << r.where << " dropped";
      restart();  // the next points are tried on a tool not used yet
      continue;
    }
    ASSERT_TRUE(waitUntil([&] { return tool()->numberOfRunningActions() == 0 && touchesOn(); }))
        << c.tool << " did not come back from " << r.where;
  }
  for (const Release& r : kReleases) {
    if (!r.drops) continue;
    restart();
    EXPECT_TRUE(letGoAt(tool(), r)) << c.tool << " let go " << r.where << " came back";
    EXPECT_TRUE(waitUntil([&] { return dropDone(); })) << c.tool << " let go " << r.where;
  }
}

INSTANTIATE_TEST_SUITE_P(ToolsAndScreens, Level2Drops,
                         ::testing::Values(DropCase{"butterPlate", 1, {768, 1024}},
                                           DropCase{"butterPlate", 1, {1080, 2340}},
                                           DropCase{"milkJug", 3, {768, 1024}},
                                           DropCase{"milkJug", 3, {720, 1280}},
                                           DropCase{"flour", 4, {768, 1024}},
                                           DropCase{"pepperShaker", 5, {768, 1024}},
                                           DropCase{"mustardBottle", 7, {768, 1024}},
                                           DropCase{"mustardBottle", 7, {1080, 2340}},
                                           DropCase{"cheesePlate", 9, {768, 1024}}),
                         [](const auto& info) {
                           return std::string(info.param.tool) + "_" + sizeName(info.param.screen);
                         });

}  // namespace
