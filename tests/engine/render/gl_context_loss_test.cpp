// A lost GL context (the test's context destroyed and made anew, as a phone
// may in the background): every kind of picture, the drawing surfaces and
// the grids draw the same pixels in the new context as before, and nothing
// of the old context is used or deleted in the new one.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/grid_effects.h"
#include "engine/scene/grid_node.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "engine/ui/label.h"
#include "render_fixture.h"

namespace vz {
namespace {

// A picture no two places of which look alike, so a wrong or empty texture
// shows.
Image pattern(int w, int h, uint8_t seed) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y,
                   {static_cast<uint8_t>(x * 255 / w), static_cast<uint8_t>(y * 255 / h), seed,
                    static_cast<uint8_t>(128 + (x + y) % 128)});
  return img;
}

Ref<Sprite> placed(Ref<Sprite> s, Vec2 at) {
  s->setPosition(at);
  return s;
}

class LostContext : public test::RenderGlTest {
 protected:
  void SetUp() override {
    test::RenderGlTest::SetUp();
    files::addSearchPath(VZ_TEST_ASSET_DIR);  // the game's font
  }
  Image drawn(Node& root) {
    renderer_->drawFrame(root);
    return renderer_->readFramebuffer();
  }
  void loseContext() {
    ASSERT_TRUE(test::GlContext::shared().replace()) << test::GlContext::shared().error();
    renderer_->recreateGlObjects();
  }
  static bool same(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() && a.pixels() == b.pixels();
  }
};

TEST_F(LostContext, EveryKindOfPictureDrawsTheSamePixelsInTheNewContextTwice) {
  writePicture("asset.png", 40, 30, {200, 40, 90, 255});
  {
    Image img = pattern(40, 30, 7);
    std::vector<uint8_t> png;
    img.encode(ImageFormat::Png, png);
    files::writeFileAtomic((dir_ / "pattern.png").string(), png);
  }
  Image photo = pattern(50, 40, 99);
  std::vector<uint8_t> jpeg;
  photo.encode(ImageFormat::Jpeg, jpeg);

  auto root = Node::create();
  // A file of the cache, pixels given, bytes decoded, a missing picture,
  // a text; each in its own place.
  root->addChild(placed(Sprite::create("pattern.png"), {30, 30}));
  root->addChild(placed(Sprite::create("asset.png"), {80, 30}));
  root->addChild(
      placed(Sprite::createWithTexture(Texture::createWithImage(pattern(30, 30, 3))), {130, 30}));
  root->addChild(
      placed(Sprite::createWithTexture(Texture::createFromBytes(jpeg, "photo")), {200, 40}));
  root->addChild(placed(Sprite::create("not_there.png"), {40, 120}));
  auto label = Label::createWithTTF("Yum!", "Arial_Rounded_MT_Bold.ttf", 30);
  label->setPosition(170, 140);
  root->addChild(label);

  const Image before = drawn(*root);
  ASSERT_TRUE(label->texture());
  loseContext();
  EXPECT_TRUE(same(drawn(*root), before)) << "after one lost context";
  loseContext();
  EXPECT_TRUE(same(drawn(*root), before)) << "after two";
}

// What a picture keeps in memory to come back: nothing for an asset or a
// text (read or drawn again), its encoded bytes for bytes, its pixels only
// for pixels given as such; once drawn, as before it was.
TEST_F(LostContext, APictureKeepsOnlyWhatItCannotMakeAgain) {
  writePicture("asset.png", 40, 30, {200, 40, 90, 255});
  const std::vector<uint8_t> jpeg =
      test::encodedPicture(50, 40, {9, 99, 9, 255}, ImageFormat::Jpeg);
  auto asset = TextureCache::shared().addImage("asset.png");
  auto bytes = Texture::createFromBytes(jpeg, "photo");
  auto pixels = Texture::createWithImage(pattern(30, 20, 3));
  auto label = Label::createWithTTF("Yum!", "Arial_Rounded_MT_Bold.ttf", 30);
  auto root = Node::create();
  for (const auto& t : {asset, bytes, pixels})
    root->addChild(placed(Sprite::createWithTexture(t), {60, 60}));
  root->addChild(label);
  drawn(*root);
  EXPECT_EQ(asset->reloadBytes(), files::fullPathFor("asset.png").size());
  EXPECT_EQ(bytes->reloadBytes(), jpeg.size());
  EXPECT_EQ(pixels->reloadBytes(), 30u * 20 * 4);
  EXPECT_EQ(label->texture()->reloadBytes(), 0u);
  for (const auto& t : {asset, bytes, label->texture()}) EXPECT_TRUE(t->pendingPixels().empty());
}

TEST_F(LostContext, APictureOfTheOldContextIsNeverDeletedInTheNewOne) {
  auto old = Texture::createWithImage(pattern(16, 16, 1));
  auto root = Node::create();
  root->addChild(placed(Sprite::createWithTexture(old), {20, 20}));
  drawn(*root);
  const unsigned oldNumber = old->glName();
  root->removeAllChildren();
  loseContext();
  // A texture of the new context under the number the old one had.
  Ref<Texture> fresh;
  for (int i = 0; i < 4096 && !fresh; ++i) {
    auto t = Texture::createWithImage(pattern(64, 64, 2));
    if (t->glName() == oldNumber) fresh = t;
  }
  ASSERT_TRUE(fresh) << "GL never gave the number " << oldNumber << " again";
  root->addChild(placed(Sprite::createWithTexture(fresh), {100, 100}));
  const Image before = drawn(*root);
  old.reset();  // must not delete the new context's texture of that number
  EXPECT_TRUE(same(drawn(*root), before));
}

// Drawing surfaces keep what was drawn into them: a clear and a picture,
// bites cut into alpha on top, many passes, one that draws another surface.
struct SurfaceCase {
  const char* name;
  int passesAfterClear;      // each one bite, not cleared
  bool drawsAnotherSurface;  // the first pass draws a surface's picture
};

void PrintTo(const SurfaceCase& c, std::ostream* os) { *os << c.name; }

class LostContextSurface : public LostContext, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(LostContextSurface, HoldsTheSamePixelsInTheNewContext) {
  const SurfaceCase& c = GetParam();
  auto other = RenderTexture::create(60, 60);
  other->beginWithClear({0.2f, 0.6f, 0.9f, 1});
  auto dot =
      placed(Sprite::createWithTexture(Texture::createWithImage(pattern(20, 20, 40))), {30, 30});
  other->drawNode(*dot);
  other->end();
  other->setPosition(60, 60);

  auto surface = RenderTexture::create(160, 120);
  auto picture =
      placed(Sprite::createWithTexture(Texture::createWithImage(pattern(100, 80, 5))), {80, 60});
  auto bite =
      Sprite::createWithTexture(Texture::createWithImage(Image(12, 12, {255, 255, 255, 255})));
  bite->setBlendFunc(BlendFunc::erase());
  surface->beginWithClear({0, 0, 0, 1});
  surface->drawNode(*picture);
  if (c.drawsAnotherSurface) surface->drawNode(*other);
  surface->end();
  for (int i = 0; i < c.passesAfterClear; ++i) {
    bite->setPosition(10.0f + (i * 7) % 140, 10.0f + (i * 11) % 100);
    surface->begin();
    surface->setColorMask(false, false, false, true);
    surface->drawNode(*bite);
    surface->setColorMask(true, true, true, true);
    surface->end();
  }
  surface->setPosition(test::kScreenW / 2.0f, test::kScreenH / 2.0f);
  const Image pixels = surface->readPixels();
  auto root = Node::create();
  root->addChild(surface);
  const Image screen = drawn(*root);

  loseContext();
  EXPECT_TRUE(same(surface->readPixels(), pixels));
  EXPECT_TRUE(same(drawn(*root), screen));
  loseContext();
  EXPECT_TRUE(same(surface->readPixels(), pixels)) << "after two";
}

INSTANTIATE_TEST_SUITE_P(Cases, LostContextSurface,
                         ::testing::Values(SurfaceCase{"PictureOnly", 0, false},
                                           SurfaceCase{"ThreeBites", 3, false},
                                           SurfaceCase{"ManyBites", 80, false},
                                           SurfaceCase{"AnotherSurface", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LostContext, AGridUnderWavesDrawsItsPictureAgain) {
  auto root = Node::create();
  auto grid = GridNode::create();
  grid->addChild(placed(Sprite::createWithTexture(Texture::createWithImage(pattern(120, 100, 9))),
                        {test::kScreenW / 2.0f, test::kScreenH / 2.0f}));
  root->addChild(grid);
  auto waves = act::waves3D(10, {15, 10}, 5, 15);
  waves->startWithTarget(grid.get());
  waves->update(0.3f);
  drawn(*root);
  const Image before = drawn(*root);  // the grid's pass kept from the frame before
  loseContext();
  EXPECT_TRUE(same(drawn(*root), before));
}

}  // namespace
}  // namespace vz
