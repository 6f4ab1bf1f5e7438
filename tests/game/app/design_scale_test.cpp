// The design space: its factors for a visible size in either layout area,
// and design points resolved with the factor of each axis.
#include "game/app/design_scale.h"

#include <gtest/gtest.h>

namespace {

struct ScaleCase {
  vz::Size visible;
  float x, y, min, avg;
};

class DesignFactors : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DesignFactors, FollowTheVisibleSize) {
  const auto& c = GetParam();
  auto s = DesignScale::of(c.visible);
  EXPECT_FLOAT_EQ(s.scaleX, c.x);
  EXPECT_FLOAT_EQ(s.scaleY, c.y);
  EXPECT_FLOAT_EQ(s.scaleMin, c.min);
  EXPECT_FLOAT_EQ(s.scaleAvg, c.avg);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, DesignFactors,
    ::testing::Values(ScaleCase{{768, 1024}, 1, 1, 1, 1}, ScaleCase{{1536, 2048}, 2, 2, 2, 2},
                      ScaleCase{{1024, 768}, 4.0f / 3, 0.75f, 0.75f, (4.0f / 3 + 0.75f) / 2}));

TEST(DesignScale, TheLandscapeAreaIsTheSizeOfALandscapeTablet) {
  auto s = DesignScale::of({1024, 768}, true);
  EXPECT_FLOAT_EQ(s.scaleX, 1);
  EXPECT_FLOAT_EQ(s.scaleY, 1);
  EXPECT_TRUE(s.landscape);
  EXPECT_EQ(s.oriented(384, 512, 512, 384), vz::Vec2(512, 384));
  EXPECT_EQ(DesignScale::of({768, 1024}).oriented(384, 512, 512, 384), vz::Vec2(384, 512));
}

TEST(DesignScale, PointsTakeTheFactorOfEachAxisAndTheirScaleMinOffsets) {
  auto s = DesignScale::of({1080, 2340});  // scaleX 1.406, scaleY 2.285, scaleMin 1.406
  struct Case {
    DesignPoint p;
    vz::Vec2 expected;
  };
  for (const Case& c : {
           Case{XY(100, 100), {100 * s.scaleX, 100 * s.scaleY}},
           Case{XM(100, 100), {100 * s.scaleX, 100 * s.scaleMin}},
           Case{PX(100, 100), {100, 100}},
           Case{XM(600, 640).plusMin(-40, 0), {600 * s.scaleX - 40 * s.scaleMin, 640 * s.scaleMin}},
       }) {
    vz::Vec2 got = s.place(c.p);
    EXPECT_FLOAT_EQ(got.x, c.expected.x);
    EXPECT_FLOAT_EQ(got.y, c.expected.y);
  }
}

}  // namespace
