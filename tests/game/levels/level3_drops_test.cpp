// Level 3's drops take where a child lets go: the small bowl, picked up and
// let go at a table of points, pours when its centre is anywhere over the
// big bowl (rim, body, lower half, foot, above it) and comes back when it is
// clearly beside it, on the tablet and on phones; and wherever it was let
// go, it pours from the same place: the cream from (440, 620), the
// breadcrumbs from (460, 575). The points are in design units (the bowl's
// rim spans x 234..496 at y 473, its foot is at y 330).
#include "drops_fixture.h"
#include "level3_fixture.h"

using namespace testing_support;

namespace {

const Release kReleases[] = {
    {"over the bowl's middle", 365, 450, true},
    {"on the rim, left", 240, 480, true},
    {"on the rim, right", 490, 480, true},
    {"on the lower half, left", 275, 380, true},
    {"on the lower half, right", 455, 380, true},
    {"on the bowl's foot", 365, 335, true},
    {"high above the bowl", 365, 700, true},
    {"beside the bowl, right", 580, 430, false},
    {"beside the bowl, left", 140, 450, false},
    {"in front of the bowl, below it", 365, 260, false},
    {"far above the bowl", 365, 900, false},
};

struct DropCase {
  int step;
  vz::Vec2 poursFrom;  // x by scaleX, y by scaleMin
  vz::Size screen;
};

using Level3Drops = DropsFixture<Level3Fixture, DropCase>;

TEST_P(Level3Drops, PourFromTheSamePlaceAnywhereOverTheBowlAndComeBackBesideIt) {
  const DropCase& c = GetParam();
  playToStep(c.step);
  for (const Release& r : kReleases) {
    if (r.drops) continue;
    vz::Vec2 home = smallBowl()->position();
    EXPECT_FALSE(letGoAt(smallBowl(), r)) << "let go " << r.where;
    ASSERT_TRUE(waitUntil([&] { return smallBowl()->position() == home && touchesOn(); }))
        << "did not come back from " << r.where;
  }
  vz::Vec2 from = level->design.atMin(c.poursFrom.x, c.poursFrom.y);
  for (const Release& r : kReleases) {
    if (!r.drops) continue;
    restart();
    EXPECT_TRUE(letGoAt(smallBowl(), r)) << "let go " << r.where;
    ASSERT_TRUE(waitUntil([&] { return smallBowl()->rotation() == -30; }, 2))
        << "let go " << r.where << " did not tip";
    EXPECT_LT((smallBowl()->position() - from).length(), 0.5f) << "let go " << r.where;
    EXPECT_TRUE(waitUntil([&] { return level->taskStep == c.step + 1; }))
        << "let go " << r.where << " did not pour";
  }
}

INSTANTIATE_TEST_SUITE_P(
    StepsAndScreens, Level3Drops,
    ::testing::Values(DropCase{1, {440, 620}, {768, 1024}}, DropCase{1, {440, 620}, {1080, 2340}},
                      DropCase{1, {440, 620}, {720, 1280}}, DropCase{3, {460, 575}, {768, 1024}},
                      DropCase{3, {460, 575}, {1080, 2340}}),
    [](const auto& info) {
      return std::string(info.param.step == 1 ? "cream_" : "crumbs_") + sizeName(info.param.screen);
    });

}  // namespace
