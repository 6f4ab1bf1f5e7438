// Level 1's drops take where a child lets go: the jug and the packet, picked
// up and let go at a table of points, pour when the tool's centre is
// anywhere over the pot (rim, body, lower half, above it) and come back when
// it is clearly beside it, on the tablet and on phones. The points are in
// design units (the pot's rim spans x 102..386 at y 649, its base is at
// y 495) and go through the design scale like the level's own places.
#include "drops_fixture.h"
#include "level1_fixture.h"

using namespace testing_support;

namespace {

const Release kReleases[] = {
    {"over the pot's middle", 244, 600, true},
    {"on the rim, left", 110, 660, true},
    {"on the rim, right", 380, 660, true},
    {"on the lower half, left", 125, 515, true},
    {"on the lower half, right", 365, 515, true},
    {"on the pot's foot", 244, 500, true},
    {"high above the pot", 244, 860, true},
    {"beside the pot, right", 500, 600, false},
    {"beside the pot, left", 30, 620, false},
    {"in front of the stove, below the pot", 244, 400, false},
    {"far above the pot", 244, 990, false},
};

struct DropCase {
  const char* tool;
  int step;
  vz::Size screen;
};

class Level1Drops : public DropsFixture<Level1Fixture, DropCase> {
 protected:
  vz::Sprite* tool() const { return level->pic(GetParam().tool); }
};

TEST_P(Level1Drops, PourAnywhereOverThePotAndComeBackBesideIt) {
  playToStep(GetParam().step);
  // The returns first: each leaves the level waiting for the same tool.
  for (const Release& r : kReleases) {
    if (r.drops) continue;
    vz::Vec2 home = tool()->position();
    EXPECT_FALSE(letGoAt(tool(), r)) << GetParam().tool << " let go " << r.where;
    ASSERT_TRUE(waitUntil([&] { return tool()->position() == home && touchesOn(); }))
        << GetParam().tool << " did not come back from " << r.where;
  }
  for (const Release& r : kReleases) {
    if (!r.drops) continue;
    restart();
    EXPECT_TRUE(letGoAt(tool(), r)) << GetParam().tool << " let go " << r.where;
    EXPECT_TRUE(waitUntil([&] { return level->taskStep == GetParam().step + 1; }))
        << GetParam().tool << " let go " << r.where << " did not pour";
  }
}

INSTANTIATE_TEST_SUITE_P(ToolsAndScreens, Level1Drops,
                         ::testing::Values(DropCase{"jug", 1, {768, 1024}},
                                           DropCase{"jug", 1, {1080, 2340}},
                                           DropCase{"jug", 1, {720, 1280}},
                                           DropCase{"packet", 3, {768, 1024}},
                                           DropCase{"packet", 3, {1080, 2340}}),
                         [](const auto& info) {
                           return std::string(info.param.tool) + "_" + sizeName(info.param.screen);
                         });

}  // namespace
