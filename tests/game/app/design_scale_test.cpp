// The design space: one unstretched stage for every screen shape, points
// that land in it or keep to a screen edge, and the scales of full-screen
// pictures.
#include "game/app/design_scale.h"

#include <gtest/gtest.h>

namespace {

struct ScaleCase {
  vz::Size visible;
  float x, y, min, lift;
};

class DesignFactors : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DesignFactors, FollowTheVisibleSizeWithoutStretchingTheStage) {
  const auto& c = GetParam();
  auto s = DesignScale::of(c.visible);
  EXPECT_FLOAT_EQ(s.scaleX, c.x);
  EXPECT_FLOAT_EQ(s.scaleY, c.y);
  EXPECT_FLOAT_EQ(s.scaleMin, c.min);
  EXPECT_FLOAT_EQ(s.scaleAvg, (c.x + c.y) / 2);
  EXPECT_NEAR(s.lift, c.lift, 0.01f);
  // The stage is 1024 units high at scaleMin and sits in the middle.
  EXPECT_NEAR(s.at(384, 0).y + s.at(384, 1024).y, c.visible.height, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, DesignFactors,
    ::testing::Values(ScaleCase{{768, 1024}, 1, 1, 1, 0},   // tablet, the design size
                      ScaleCase{{1536, 2048}, 2, 2, 2, 0},  // tablet, twice
                      ScaleCase{{720, 1280}, 0.9375f, 0.9375f, 0.9375f, 160},      // 9:16
                      ScaleCase{{1080, 2340}, 1.40625f, 1.40625f, 1.40625f, 450},  // 9:19.5
                      ScaleCase{{1080, 2400}, 1.40625f, 1.40625f, 1.40625f, 480},  // 9:20
                      // wider than the area: x spreads, nothing is lifted
                      ScaleCase{{1024, 768}, 4.0f / 3, 0.75f, 0.75f, 0}));

TEST(DesignScale, TheLandscapeAreaIsTheSizeOfALandscapeTablet) {
  auto s = DesignScale::of({1024, 768}, true);
  EXPECT_FLOAT_EQ(s.scaleX, 1);
  EXPECT_FLOAT_EQ(s.scaleY, 1);
  EXPECT_TRUE(s.landscape);
  EXPECT_EQ(s.oriented(384, 512, 512, 384), vz::Vec2(512, 384));
  EXPECT_EQ(DesignScale::of({768, 1024}).oriented(384, 512, 512, 384), vz::Vec2(384, 512));
}

TEST(DesignScale, PointsLandInTheStageOrKeepToTheScreenEdgeTheyAreWrittenFor) {
  auto s = DesignScale::of({1080, 2340});  // scaleMin 1.40625, stage lifted 450 px
  const float m = s.scaleMin;
  struct Case {
    const char* what;
    DesignPoint p;
    vz::Vec2 expected;
  };
  for (const Case& c : {
           Case{"XY and XM alike land in the stage", XY(100, 100), {100 * m, 450 + 100 * m}},
           Case{"", XM(100, 100), {100 * m, 450 + 100 * m}},
           Case{"the area's top edge", XY(384, 1024), {384 * m, 2340 - 450}},
           Case{"a parent's own pixels", PX(100, 100), {100, 100}},
           Case{
               "scaleMin offsets", XM(600, 640).plusMin(-40, 0), {600 * m - 40 * m, 450 + 640 * m}},
           Case{"below the area: as far below the screen", XY(700, -100), {700 * m, -100 * m}},
           Case{
               "above the area: as far above the screen", XY(384, 1512), {384 * m, 2340 + 488 * m}},
           Case{"a top bar keeps its distance to the top edge",
                XT(68, 950),
                {68 * m, 2340 - 74 * m}},
           Case{"a bottom bar keeps its distance to the bottom edge",
                XB(384, 50),
                {384 * m, 50 * m}},
       }) {
    vz::Vec2 got = s.place(c.p);
    EXPECT_NEAR(got.x, c.expected.x, 0.01f) << c.what;
    EXPECT_NEAR(got.y, c.expected.y, 0.01f) << c.what;
  }
  // On the design size every kind of point is where the layout says.
  auto tablet = DesignScale::of({768, 1024});
  for (DesignPoint p : {XY(50, 950), XT(50, 950), XB(50, 950), XM(50, -100), XY(50, 1512)})
    EXPECT_EQ(tablet.place(p), vz::Vec2(50, p.y));
}

TEST(DesignScale, FullScreenPicturesCoverOrStretchOverTheScreen) {
  auto s = DesignScale::of({1080, 2340});
  // A background 1708 high (the area and 342 above and below) drawn at
  // scaleMin covers a 9:19.5 phone from edge to edge.
  EXPECT_FLOAT_EQ(s.cover({768, 1708}), s.scaleMin);
  EXPECT_GE(1708 * s.scaleMin, 2340);
  EXPECT_FLOAT_EQ(s.cover({768, 1024}), 2340.0f / 1024);
  vz::Vec2 over = s.stretchOver({768, 1024});
  EXPECT_FLOAT_EQ(over.x, 1080.0f / 768);
  EXPECT_FLOAT_EQ(over.y, 2340.0f / 1024);
  EXPECT_EQ(s.centre(), vz::Vec2(540, 1170));
  // A table row of a plain fill stretches it the same way.
  EXPECT_FLOAT_EQ(s.factor(By::ScreenX), over.x);
  EXPECT_FLOAT_EQ(s.factor(By::ScreenY), over.y);
}

}  // namespace
