// The drawing surface: the dish photo round trip, alpha in PNG, the bite,
// and the screenshot of a whole frame.
#include "engine/scene/render_texture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/scene/screenshot.h"
#include "engine/scene/sprite.h"
#include "render_fixture.h"

namespace vz {
namespace {

// Draws plain coloured sprites into a RenderTexture, or a whole frame into the framebuffer, and
// checks the pixels that come back through a saved file, readPixels or readFramebuffer. Nodes are
// placed with y counted from the bottom while Image rows count from the top, so the checks of
// saved pictures depend on that flip. The sprites come from images built in memory, and files are
// written below the fixture's scratch directory. Most tests need the GL context and renderer of
// RenderGlTest; the last runs without a renderer.
Ref<Sprite> square(Color4B c, int size, Vec2 centre) {
  auto s = Sprite::createWithTexture(Texture::createWithImage(Image(size, size, c)));
  s->setPosition(centre);
  return s;
}

// A round brush: opaque inside `radius`, transparent outside.
Ref<Sprite> brush(int size, float radius, Vec2 centre) {
  Image img(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance is measured from pixel centres, which keeps the disc symmetric: at size 40,
      // pixels 19 and 20 lie at -0.5 and +0.5 from the middle.
      const float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
      img.setPixel(x, y, {255, 255, 255, std::hypot(dx, dy) < radius ? uint8_t{255} : uint8_t{0}});
    }
  }
  auto s = Sprite::createWithTexture(Texture::createWithImage(std::move(img)));
  s->setBlendFunc(BlendFunc::erase());
  s->setPosition(centre);
  return s;
}

class DrawingSurface : public test::RenderGlTest {};

TEST_F(DrawingSurface, RedSquareAtBottomLeftIsAtBottomLeftOfTheSavedJpeg) {
  std::vector<std::string> written;
  const int listener = trace::addListener([&](const trace::Event& e) {
    if (e.ev == "file") written.push_back(e.get("name"));
  });
  auto surface = RenderTexture::create(120, 80);
  auto red = square({255, 0, 0, 255}, 20, {10, 10});  // covers 0..20 from the bottom left
  surface->beginWithClear({0, 0, 0, 1});
  surface->drawNode(*red);
  surface->end();
  ASSERT_TRUE(surface->saveToFile("RenderedImage.jpg", ImageFormat::Jpeg));
  trace::removeListener(listener);

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(files::readFile(files::writablePath("RenderedImage.jpg"), bytes));
  EXPECT_EQ(detectImageFormat(bytes.data(), bytes.size()), ImageFormat::Jpeg);  // no alpha
  Image saved;
  ASSERT_TRUE(saved.decode(bytes));
  ASSERT_EQ(saved.width(), 120);
  ASSERT_EQ(saved.height(), 80);
  // Row 80 - 1 - 8 = 71 from the top is row 8 from the bottom, inside the red square's 0..20. The
  // tolerance of 12 leaves room for JPEG loss.
  test::expectColorNear(saved.pixel(8, 80 - 1 - 8), {255, 0, 0, 255}, 12);  // bottom left
  test::expectColorNear(saved.pixel(8, 8), {0, 0, 0, 255}, 12);             // top left
  test::expectColorNear(saved.pixel(110, 70), {0, 0, 0, 255}, 12);          // bottom right
  EXPECT_EQ(written.size(), 1u);
}

TEST_F(DrawingSurface, PngKeepsStraightAlpha) {
  auto surface = RenderTexture::create(64, 64);
  auto green = square({0, 255, 0, 255}, 20, {32, 32});
  green->setOpacity(128);
  surface->beginWithClear({0, 0, 0, 0});
  surface->drawNode(*green);
  surface->end();
  ASSERT_TRUE(surface->saveToFile("alpha.png", ImageFormat::Png));
  Image saved;
  ASSERT_TRUE(saved.load(files::writablePath("alpha.png")));
  // Half opacity must show in alpha alone: a premultiplied file would hold green near 128 here
  // instead of 255.
  test::expectColorNear(saved.pixel(32, 32), {0, 255, 0, 128}, 3);
  EXPECT_EQ(saved.pixel(2, 2).a, 0);
}

TEST_F(DrawingSurface, BiteRemovesAlphaUnderTheBrushOnly) {
  const Color4B dish{40, 80, 160, 255};
  auto surface = RenderTexture::create(100, 100);
  // The position matters when the surface is shown in the scene below, where it covers 0..100 both
  // ways. Drawing into it uses its own coordinates, so the food at (50, 50) fills it.
  surface->setPosition(50, 50);
  auto food = square(dish, 100, {50, 50});
  auto bite = brush(40, 15, {50, 50});

  surface->beginWithClear({0, 0, 0, 1});
  surface->drawNode(*food);
  surface->end();
  // A plain begin keeps the food already drawn; beginWithClear would wipe it before the bite.
  surface->begin();
  // With colour writes off, the white brush can change nothing but alpha, which is why the dish
  // colour is still there under the hole.
  surface->setColorMask(false, false, false, true);
  surface->drawNode(*bite);
  surface->setColorMask(true, true, true, true);
  surface->end();

  const Image px = surface->readPixels();
  test::expectColorNear(px.pixel(50, 50), {dish.r, dish.g, dish.b, 0}, 1);  // colour unchanged
  // Row 68 is about 18.5 from the centre: beyond the radius of 15 but still within the brush's 40
  // pixel square, so this checks that its transparent rim erases nothing.
  test::expectColorNear(px.pixel(50, 50 + 18), dish, 1);  // just outside the brush
  test::expectColorNear(px.pixel(3, 3), dish, 1);

  // Shown over a white plate, the hole shows the plate.
  auto root = Node::create();
  // The plate is added first so that the surface is drawn over it.
  root->addChild(square({255, 255, 255, 255}, 200, {100, 100}));
  root->addChild(surface);
  renderer_->drawFrame(*root);
  const Image frame = renderer_->readFramebuffer();
  test::expectColorNear(at(frame, 50, 50), {255, 255, 255, 255});
  test::expectColorNear(at(frame, 10, 10), dish);
}

TEST_F(DrawingSurface, ScreenshotIsUprightPng) {
  auto root = Node::create();
  root->addChild(square({255, 0, 0, 255}, 20, {10, 10}));
  renderer_->drawFrame(*root);
  const std::string path = (dir_ / "shot.png").string();
  ASSERT_TRUE(captureScreenshot(path));
  Image shot;
  ASSERT_TRUE(shot.load(path));
  ASSERT_EQ(shot.width(), test::kScreenW);
  ASSERT_EQ(shot.height(), test::kScreenH);
  // Row 187 from the top is row 4 from the bottom, inside the red square; a picture saved upside
  // down would have it at the top.
  test::expectColorNear(shot.pixel(5, test::kScreenH - 5), {255, 0, 0, 255});
  test::expectColorNear(shot.pixel(5, 5), {0, 0, 0, 255});
}

TEST_F(DrawingSurface, BadNamesAreRefused) {
  auto surface = RenderTexture::create(8, 8);
  setLogToStderr(false);
  for (const char* name : {"../escape.jpg", "/tmp/x.jpg", "", "sub/dir.png"}) {
    EXPECT_FALSE(surface->saveToFile(name, ImageFormat::Jpeg)) << name;
  }
  setLogToStderr(true);
}

// Uses the fixture that installs no renderer in the director.
class DrawingSurfaceLogicOnly : public test::RenderLogicTest {};

TEST_F(DrawingSurfaceLogicOnly, SkipsDrawsButSavesItsClearColour) {
  auto surface = RenderTexture::create(30, 20);
  setLogToStderr(false);
  surface->beginWithClear({0, 0, 1, 1});
  surface->drawNode(*square({255, 0, 0, 255}, 10, {5, 5}));
  surface->end();
  setLogToStderr(true);
  ASSERT_TRUE(surface->saveToFile("RenderedImage.jpg", ImageFormat::Jpeg));
  Image saved;
  ASSERT_TRUE(saved.load(files::writablePath("RenderedImage.jpg")));
  EXPECT_EQ(saved.width(), 30);
  // Row 15 of 20 from the top is row 4 from the bottom, where the red square would have been. Blue
  // there shows that the draw was skipped and the clear colour still reached the file.
  test::expectColorNear(saved.pixel(5, 15), {0, 0, 255, 255}, 12);
}

}  // namespace
}  // namespace vz
