// Level 5 drawn (software GL): the dish photo as a file (a JPEG of the
// screen's size, upright, the uneaten dish even after bites) and the bites
// in the photo on screen (alpha 0 under the brush, colours kept, nothing
// else touched, overlapping bites).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/files.h"
#include "engine/render/image.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "level5_fixture.h"
#include "support/drawn_director.h"

using namespace testing_support;

namespace {

// How far two colours are apart, the largest channel difference.
int distance(vz::Color4B a, vz::Color4B b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// A pixel of an upright picture, (x, y) counted from the bottom left as
// the screen is.
vz::Color4B atScreen(const vz::Image& upright, float x, float y) {
  return upright.pixel(static_cast<int>(x), upright.height() - 1 - static_cast<int>(y));
}

vz::Image asset(const char* name) {
  vz::Image image;
  EXPECT_TRUE(image.load(vz::files::fullPathFor(name))) << name;
  return image;
}

vz::Image savedPhoto() {
  dish_photo::finishSaving();
  std::vector<uint8_t> bytes;
  vz::Image photo;
  EXPECT_TRUE(vz::files::readFile(dish_photo::path(), bytes));
  EXPECT_EQ(vz::detectImageFormat(bytes.data(), bytes.size()), vz::ImageFormat::Jpeg);
  EXPECT_TRUE(photo.decode(bytes));
  return photo;
}

class Level5Drawn : public Level5Fixture {
 protected:
  void open() override {
    ASSERT_TRUE(DrawnDirector::available()) << "no GL context";
    vz::Director::shared().setVisibleSize(screen());
    drawn_.install();
    Level5Fixture::open();
  }
  void TearDown() override {
    Level5Fixture::TearDown();
    drawn_.remove();
  }
  virtual vz::Size screen() const { return {768, 1024}; }

  DrawnDirector drawn_;
};

class Level5PhotoAtSize : public Level5Drawn, public ::testing::WithParamInterface<vz::Size> {
 protected:
  vz::Size screen() const override { return GetParam(); }
};

TEST_P(Level5PhotoAtSize, IsAnUprightJpegOfTheScreenShowingTheDishUneatenEvenAfterBites) {
  ASSERT_TRUE(waitUntilServed());
  const vz::Size size = screen();
  vz::Image photo = savedPhoto();
  std::vector<uint8_t> first;
  ASSERT_TRUE(vz::files::readFile(dish_photo::path(), first));
  ASSERT_EQ(photo.width(), static_cast<int>(size.width));
  ASSERT_EQ(photo.height(), static_cast<int>(size.height));

  // Upright: the wall's top left corner at the top, the table's front at
  // the bottom (they are far apart in colour).
  const DesignScale& d = level->design;
  vz::Image wall = asset("bg.png"), table = asset("table.png");
  vz::Color4B wallCorner = wall.pixel(6, 6);
  vz::Color4B tableCorner = table.pixel(6, table.height() - 7);
  ASSERT_GT(distance(wallCorner, tableCorner), 60);
  EXPECT_LT(distance(atScreen(photo, 6 * d.scaleX, size.height - 7 * d.scaleY), wallCorner), 20);
  EXPECT_LT(distance(atScreen(photo, 6 * d.scaleMin, 6 * d.scaleMin), tableCorner), 20);

  // The food in the photo, against the same place of the bowl drawn empty.
  vz::Vec2 food = onBowl();
  level->bakedMacaroni->setOpacity(0);
  auto empty =
      vz::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
  empty->beginWithClear({0, 0, 0, 1});
  empty->drawNode(*level->servedBowl);
  empty->end();
  level->bakedMacaroni->setOpacity(255);
  vz::Color4B emptyBowl = atScreen(empty->readPixels(), food.x, food.y);
  EXPECT_GT(distance(atScreen(photo, food.x, food.y), emptyBowl), 40);

  // Bites right away, then long enough for two more cycles: no photo is
  // taken after the first bite, and the file is the uneaten dish's.
  for (int n = 0; n < 5; ++n) biteAt(0.2f * n + 0.1f, 0.85f);
  step(11);
  dish_photo::finishSaving();
  EXPECT_EQ(photoTimes().size(), 1u);
  std::vector<uint8_t> later;
  ASSERT_TRUE(vz::files::readFile(dish_photo::path(), later));
  EXPECT_EQ(later, first);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level5PhotoAtSize,
                         ::testing::Values(vz::Size{768, 1024}, vz::Size{1080, 2340}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

// Only alpha changes, and only under the brush: the colours under a bite are
// kept (the photo stays straight alpha), every pixel outside the brushes'
// boxes is as it was, and a second bite over the first just adds its hole.
TEST_F(Level5Drawn, ABiteClearsAlphaUnderTheBrushOnlyAndOverlappingBitesAddUp) {
  ASSERT_TRUE(waitUntilServed());
  vz::RenderTexture& canvas = *level->photoCanvas;
  const vz::Image before = canvas.readPixels();
  const vz::Vec2 first = onBowl(0.45f, 0.8f);
  tap(first);
  const vz::Rect firstBox = level->biteBrush->boundingBox();
  const vz::Vec2 second = first + vz::Vec2(30, 10);
  tap(second);
  const vz::Rect secondBox = level->biteBrush->boundingBox();
  ASSERT_EQ(level->biteCount, 2);
  const vz::Image after = canvas.readPixels();

  EXPECT_EQ(atScreen(after, first.x, first.y).a, 0);
  EXPECT_EQ(atScreen(after, second.x, second.y).a, 0);
  int changedOutside = 0, colourChanged = 0, alphaRose = 0, bitten = 0;
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      vz::Color4B was = before.pixel(x, y), now = after.pixel(x, y);
      vz::Vec2 p(x + 0.5f, after.height() - y - 0.5f);
      bool underABrush = firstBox.containsPoint(p) || secondBox.containsPoint(p);
      if (!underABrush && (now.r != was.r || now.g != was.g || now.b != was.b || now.a != was.a))
        ++changedOutside;
      if (distance(now, was) > 1) ++colourChanged;
      if (now.a > was.a) ++alphaRose;
      if (now.a == 0) ++bitten;
    }
  }
  EXPECT_EQ(changedOutside, 0);
  EXPECT_EQ(colourChanged, 0);
  EXPECT_EQ(alphaRose, 0);
  // Two overlapping holes: more than one alone, less than two apart.
  float brush = firstBox.size.width;
  EXPECT_GT(bitten, static_cast<int>(0.2f * brush * brush));
  EXPECT_LT(bitten, static_cast<int>(2 * brush * brush));
}

}  // namespace
