// Textures, the cache and pictures without any GL: a logic-only run must be
// able to make, size and swap pictures.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/animation.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "render_fixture.h"

namespace vz {
namespace {

// Makes sprites, textures and animations with no renderer installed and checks sizes, sharing,
// purging, texture coordinates and the picture shown at each moment. Pictures are written to the
// scratch directory, which is also the search path, so sprites find them by bare name. The texture
// cache is shared by the whole process, and the fixture empties it before and after each test,
// which the counts here rely on. Animations are driven either by handing progress straight to the
// action or by running the director's frames.
class SpriteLogic : public test::RenderLogicTest {};

TEST_F(SpriteLogic, PictureFromFileHasItsSizeCentreAnchorAndWaitsForUpload) {
  writePicture("plate.png", 40, 30, {10, 20, 30, 255});
  auto sprite = Sprite::create("plate.png");
  EXPECT_EQ(sprite->contentSize(), Size(40, 30));
  EXPECT_EQ(sprite->anchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_FALSE(sprite->texture()->isPlaceholder());
  EXPECT_FALSE(sprite->texture()->isUploaded());
  // The same name gives the same texture.
  EXPECT_EQ(Sprite::create("plate.png")->texture(), sprite->texture());
}

TEST_F(SpriteLogic, MissingPictureIsAPlaceholderLoggedAndTracedOnce) {
  std::vector<std::string> missing;
  const int listener = trace::addListener([&](const trace::Event& e) {
    if (e.ev == "missing_asset") missing.push_back(e.get("name"));
  });
  setLogToStderr(false);
  auto first = Sprite::create("nowhere.png");
  auto second = Sprite::create("nowhere.png");
  // Both sprites still hold their texture at this purge; the one after they are released can drop
  // it. The third request therefore tests that a missing name stays reported once even across a
  // purge.
  TextureCache::shared().removeUnusedTextures();
  first.reset();
  second.reset();
  TextureCache::shared().removeUnusedTextures();
  auto third = Sprite::create("nowhere.png");  // loaded again after a purge
  // This file exists but three bytes are no picture, so a failed decode must end in the same
  // placeholder and event as a missing file.
  files::writeFileAtomic((dir_ / "broken.png").string(), std::vector<uint8_t>{1, 2, 3});
  auto broken = Sprite::create("broken.png");
  setLogToStderr(true);
  trace::removeListener(listener);

  EXPECT_EQ(missing, (std::vector<std::string>{"nowhere.png", "broken.png"}));
  for (const auto& s : {third, broken}) {
    EXPECT_TRUE(s->texture()->isPlaceholder());
    EXPECT_EQ(s->contentSize(), Size(kPlaceholderSize, kPlaceholderSize));
  }
}

TEST_F(SpriteLogic, PurgeDropsOnlyTexturesNoNodeUses) {
  writePicture("a.png", 4, 4, {});
  writePicture("b.png", 4, 4, {});
  auto kept = Sprite::create("a.png");
  // The sprite dies at the end of this statement, yet the cache still counts two textures, because
  // it keeps its own hold until a purge.
  Sprite::create("b.png");  // made and dropped at once
  ASSERT_EQ(TextureCache::shared().size(), 2u);
  TextureCache::shared().removeUnusedTextures();
  EXPECT_EQ(TextureCache::shared().size(), 1u);
  EXPECT_EQ(TextureCache::shared().textureForKey("a.png"), kept->texture());
  EXPECT_EQ(TextureCache::shared().textureForKey("b.png"), nullptr);
}

TEST_F(SpriteLogic, SwappingTheTextureResetsOrKeepsTheRectangle) {
  writePicture("frame.png", 300, 200, {});
  writePicture("photo.jpg", 768, 1024, {90, 90, 90, 255}, ImageFormat::Jpeg);
  auto frame = Sprite::create("frame.png");
  auto photo = TextureCache::shared().addImage("photo.jpg");

  // Passing true keeps the 300 x 200 content size while the texture rectangle becomes the whole
  // photo. Without it, as further down, the size follows the new texture.
  frame->setTexture(photo, true);
  EXPECT_EQ(frame->contentSize(), Size(300, 200));  // the photo is stretched into it
  EXPECT_EQ(frame->textureRect(), Rect(0, 0, 768, 1024));
  float u0, v0, u1, v1;
  frame->textureCoords(u0, v0, u1, v1);
  // The v pair runs from 1 to 0 because the first corner is the bottom of the sprite, and the
  // bottom row of a picture is at v = 1.
  EXPECT_EQ((std::vector<float>{u0, v0, u1, v1}), (std::vector<float>{0, 1, 1, 0}));

  frame->setTexture(photo);
  EXPECT_EQ(frame->contentSize(), Size(768, 1024));

  frame->setTextureRect(Rect(0, 0, 384, 512));
  frame->setFlippedX(true);
  frame->textureCoords(u0, v0, u1, v1);
  // The rectangle is the top left quarter: 384 / 768 and 512 / 1024 both give 0.5. Unflipped, u
  // would run from 0 to 0.5; flipping in x swaps the two ends and leaves v alone.
  EXPECT_EQ((std::vector<float>{u0, v0, u1, v1}), (std::vector<float>{0.5f, 0.5f, 0, 0}));
}

TEST_F(SpriteLogic, AnimationShowsEachFrameInTurnAndLoops) {
  for (const char* n : {"f1.png", "f2.png", "f3.png"}) writePicture(n, 8, 8, {});
  auto anim = Animation::create({"f1.png", "f2.png", "f3.png"}, 0.1f, 2);
  // Three pictures of 0.1 s, played twice.
  EXPECT_FLOAT_EQ(anim->duration(), 0.6f);
  // Starts on the last picture, so seeing f1 at progress 0 proves that the action set it.
  auto sprite = Sprite::create("f3.png");
  auto action = act::animate(anim);
  action->startWithTarget(sprite.get());
  const struct {
    float progress;  // of the whole 0.6 s
    // Progress 0.4 is 0.24 s, in the third picture; 0.5 is 0.3 s, where the second loop begins
    // with f1. At 1.0 the last picture must stay rather than wrap round to the first.
    const char* shown;
  } steps[] = {{0.0f, "f1.png"}, {0.2f, "f2.png"}, {0.4f, "f3.png"},
               {0.5f, "f1.png"}, {0.9f, "f3.png"}, {1.0f, "f3.png"}};
  for (const auto& s : steps) {
    action->update(s.progress);
    EXPECT_EQ(sprite->texture()->name(), s.shown) << "at progress " << s.progress;
  }
}

// Run by frames, a frame animation changes picture on the frame that reaches
// each delay, even when the frame times add up a hair short of it; with
// frames as long as the delay, no picture is skipped.
TEST_F(SpriteLogic, AnimationChangesPictureOnTheFrameThatReachesEachDelay) {
  const struct {
    float frameTime;
    int framesPerPicture;
  } cases[] = {{1 / 60.0f, 2}, {1 / 30.0f, 1}, {0.05f, 3}, {0.1f, 3}};
  for (const auto& c : cases) {
    // Each case starts from a fresh director, so no scene or action of the case before it runs on.
    Director::shared().reset();
    auto scene = Scene::create();
    Director::shared().runWithScene(scene);
    std::vector<Ref<Texture>> pictures;
    // Seven separate textures, compared by identity, so a skipped or repeated picture shows even
    // though all look the same.
    for (int i = 0; i < 7; ++i) pictures.push_back(Texture::createWithImage(Image(2, 2)));
    auto sprite = Sprite::createWithTexture(pictures[0]);
    scene->addChild(sprite);
    const float delay = c.frameTime * static_cast<float>(c.framesPerPicture);
    sprite->runAction(act::animate(Animation::createWithTextures(pictures, delay, 2)));
    // Two loops of seven pictures make 14 delays, and the count stops one frame before the end of
    // the last.
    for (int f = 1; f < 14 * c.framesPerPicture; ++f) {
      Director::shared().frame(c.frameTime);
      // Integer division gives the delays completed so far: with 2 frames per picture, frame 15
      // gives 7, and 7 % 7 = 0 is the first picture of the second loop.
      EXPECT_EQ(sprite->texture(), pictures[f / c.framesPerPicture % 7])
          << "delay " << delay << " s, frame " << f << " of " << c.frameTime << " s";
    }
  }
}

}  // namespace
}  // namespace vz
