// The work a frame hands the GPU: pixels counted, opaque pictures written
// over unblended, what they cover left out, and frames that change nothing
// not drawn again. Every saving must leave the same pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/action/actions.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/listeners.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/sched/scheduler.h"
#include "render_fixture.h"

namespace vz {
namespace {

constexpr double kScreenPixels = double{test::kScreenW} * test::kScreenH;

Ref<Texture> solid(Color4B c, int w, int h) { return Texture::createWithImage(Image(w, h, c)); }

// A picture whose lower left pixel is see-through and the rest opaque.
Ref<Texture> withOneClearPixel(int size) {
  Image image(size, size, {0, 200, 0, 255});
  image.setPixel(0, 0, {0, 0, 0, 0});
  return Texture::createWithImage(std::move(image));
}

Ref<Sprite> sprite(const Ref<Texture>& t, float x, float y) {
  auto s = Sprite::createWithTexture(t);
  s->setPosition(x, y);
  return s;
}

class FrameWork : public test::RenderGlTest {
 protected:
  // The frame of `root` drawn afresh, with or without the opaque paths.
  Image draw(Node& root, bool opaquePaths) {
    renderer_->setOpaquePaths(opaquePaths);
    renderer_->redrawNextFrame();
    renderer_->drawFrame(root);
    return renderer_->readFramebuffer();
  }
  void expectSamePixels(Node& root) {
    const Image plain = draw(root, false);
    const RenderStats blendedEverywhere = renderer_->lastFrameStats();
    const Image fast = draw(root, true);
    EXPECT_EQ(plain.pixels(), fast.pixels());
    EXPECT_EQ(blendedEverywhere.blendedPixels, blendedEverywhere.filledPixels);
  }
};

TEST_F(FrameWork, CountsFilledAndBlendedPixelsOfAKnownOverdraw) {
  // An opaque background over the whole screen, a see-through square, an
  // opaque square half off the left edge, and one under a clip.
  auto root = Node::create();
  auto back = sprite(solid({0, 0, 255, 255}, test::kScreenW, test::kScreenH), test::kScreenW / 2,
                     test::kScreenH / 2);
  auto glass = sprite(solid({255, 0, 0, 128}, 32, 32), 100, 100);
  auto half = sprite(solid({0, 255, 0, 255}, 64, 64), 0, 100);
  auto faded = sprite(solid({0, 255, 0, 255}, 20, 20), 200, 40);
  faded->setOpacity(200);  // opaque picture, not at full opacity: blended
  root->addChild(back);
  root->addChild(glass);
  root->addChild(half);
  root->addChild(faded);

  draw(*root, true);
  const RenderStats& s = renderer_->lastFrameStats();
  EXPECT_EQ(s.filledPixels, uint64_t(kScreenPixels + 32 * 32 + 32 * 64 + 20 * 20));
  EXPECT_EQ(s.blendedPixels, uint64_t{32 * 32 + 20 * 20});
  EXPECT_EQ(s.coveredQuads, 0u);

  draw(*root, false);
  EXPECT_EQ(renderer_->lastFrameStats().blendedPixels, renderer_->lastFrameStats().filledPixels);
}

TEST_F(FrameWork, TellsOpaquePicturesWhenLoaded) {
  EXPECT_TRUE(solid({10, 20, 30, 255}, 8, 8)->isOpaque());
  EXPECT_FALSE(solid({10, 20, 30, 254}, 8, 8)->isOpaque());
  EXPECT_FALSE(withOneClearPixel(8)->isOpaque());
  EXPECT_TRUE(Texture::createPlaceholder("p")->isOpaque());
  EXPECT_FALSE(Texture::createRenderTarget(8, 8)->isOpaque());
  // Decoded on a worker: known once the pixels are.
  writePicture("clear.png", 8, 8, {1, 2, 3, 0});
  writePicture("solid.jpg", 8, 8, {1, 2, 3, 255}, ImageFormat::Jpeg);
  EXPECT_FALSE(TextureCache::shared().addImage("clear.png")->isOpaque());
  EXPECT_TRUE(TextureCache::shared().addImage("solid.jpg")->isOpaque());
}

TEST_F(FrameWork, OpaquePicturesDrawnUnblendedGiveTheSamePixels) {
  auto root = Node::create();
  root->addChild(ColorLayer::create({90, 30, 30, 255}));
  root->addChild(sprite(solid({0, 0, 255, 255}, 60, 60), 60, 60));     // written over
  root->addChild(sprite(withOneClearPixel(60), 120, 90));              // blended
  auto tinted = sprite(solid({200, 200, 200, 255}, 40, 40), 200, 60);  // tinted, still opaque
  tinted->setColor({255, 128, 0});
  root->addChild(tinted);
  auto faded = sprite(solid({0, 255, 0, 255}, 40, 40), 200, 140);
  faded->setOpacity(100);
  root->addChild(faded);
  expectSamePixels(*root);
  draw(*root, true);
  // The colour layer, the blue square and the tinted one are written over.
  EXPECT_LT(renderer_->lastFrameStats().blendedPixels, uint64_t{60 * 60 + 40 * 40 + 1});
}

TEST_F(FrameWork, WhatAnOpaquePictureCoversWholeIsNotDrawn) {
  struct Case {
    const char* what;
    Vec2 under;  // centre of a 40x40 red square drawn first
    uint8_t coverOpacity;
    unsigned covered;
  };
  const Case cases[] = {
      {"inside the cover", {80, 80}, 255, 1},
      {"half under it", {150, 80}, 255, 0},
      {"a see-through cover", {80, 80}, 254, 0},
      {"outside it", {220, 160}, 255, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto root = Node::create();
    root->addChild(sprite(solid({255, 0, 0, 255}, 40, 40), c.under.x, c.under.y));
    // The cover: 150x150 from the bottom left corner.
    auto cover = sprite(solid({0, 0, 255, 255}, 150, 150), 75, 75);
    cover->setOpacity(c.coverOpacity);
    root->addChild(cover);
    root->addChild(sprite(solid({0, 255, 0, 128}, 20, 20), 80, 80));  // over it: drawn
    expectSamePixels(*root);
    draw(*root, true);
    EXPECT_EQ(renderer_->lastFrameStats().coveredQuads, c.covered);
  }
}

TEST_F(FrameWork, APictureHalfUnderACoverAcrossItIsDrawnOnlyWhereItShows) {
  struct Case {
    const char* what;
    Vec2 cover;  // centre of a 120x100 opaque cover drawn second
    uint64_t filled;
  };
  // Under it, a gradient picture 80x40 with its centre at (100, 100): the
  // cover cuts it where it spans it across, and nowhere else; the cut lies
  // 1.5 pixels inside the cover (the pixels on its edge stay drawn: 1.5
  // rows of 80 or columns of 40 more).
  const uint64_t picture = 80 * 40, cover = 120 * 100;
  const Case cases[] = {
      {"cover over its lower half", {100, 50}, 80 * 20 + 120 + cover},
      // These two covers reach past the screen's top (192) and left edges.
      {"cover over its upper quarter", {100, 160}, 80 * 30 + 120 + 120 * 82},
      {"cover over its left half", {40, 100}, 40 * 40 + 60 + 100 * 100},
      {"cover over its right eighth", {190, 100}, 70 * 40 + 60 + cover},
      {"cover over a corner, not across", {190, 60}, picture + cover},
  };
  Image gradient(80, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x)
      gradient.setPixel(x, y, {static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 6), 90, 255});
  const Ref<Texture> picture_texture = Texture::createWithImage(gradient);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto root = Node::create();
    root->addChild(sprite(picture_texture, 100, 100));
    root->addChild(sprite(solid({0, 0, 255, 255}, 120, 100), c.cover.x, c.cover.y));
    expectSamePixels(*root);
    draw(*root, true);
    EXPECT_EQ(renderer_->lastFrameStats().filledPixels, c.filled);
  }
}

TEST_F(FrameWork, ACoverDrawnEarlierOrClippedHidesNothingItDoesNotCover) {
  auto root = Node::create();
  // By global z the cover is drawn first, so the square over it shows.
  auto cover = sprite(solid({0, 0, 255, 255}, 150, 150), 75, 75);
  cover->setGlobalZOrder(-1);
  root->addChild(sprite(solid({255, 0, 0, 255}, 40, 40), 80, 80));
  root->addChild(cover);
  expectSamePixels(*root);
  draw(*root, true);
  EXPECT_EQ(renderer_->lastFrameStats().coveredQuads, 0u);
  test::expectColorNear(at(renderer_->readFramebuffer(), 80, 80), {255, 0, 0, 255});
}

// A scene run by the director, drawing each frame.
class Resting : public FrameWork {
 protected:
  void SetUp() override {
    FrameWork::SetUp();
    scene_ = Scene::create();
    picture_ = sprite(solid({255, 255, 255, 255}, 32, 32), 100, 100);
    scene_->addChild(picture_);
    Director::shared().runWithScene(scene_);
  }
  // Runs a frame; true when it was drawn (not kept).
  bool drawn() {
    Director::shared().frame(1.0f / 60);
    return renderer_->lastFrameStats().keptFrames == 0;
  }
  double untilWork() const { return Director::shared().secondsUntilWork(); }
  Ref<Scene> scene_;
  Ref<Sprite> picture_;
};

TEST_F(Resting, AStillSceneIsNotDrawnAgainAndWakesOnATouchATimerAndAnAction) {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(drawn());
  EXPECT_FALSE(drawn());
  EXPECT_FALSE(drawn());
  EXPECT_EQ(untilWork(), kNever);
  // The kept frame still reads back as drawn.
  test::expectColorNear(at(renderer_->readFramebuffer(), 100, 100), {255, 255, 255, 255});

  // A touch: due at once, and what it changes is drawn.
  auto touches = TouchListener::create();
  touches->onBegan = [this](const Touches&) { picture_->setColor({0, 255, 0}); };
  Director::shared().eventDispatcher().addTouchListener(touches, picture_.get());
  Director::shared().eventDispatcher().queueTouch(TouchPhase::Began, 1, {100, 100});
  EXPECT_EQ(untilWork(), 0);
  EXPECT_TRUE(drawn());
  EXPECT_FALSE(drawn());

  // A timer: the wait is its time, frames until then are kept.
  picture_->scheduleOnce([this](float) { picture_->setPosition(150, 100); }, 0.5f, "move");
  EXPECT_FALSE(drawn());  // scheduled between frames, it counts this one
  EXPECT_NEAR(untilWork(), 0.5 - 1.0 / 60, 1e-4);
  int kept = 0;
  while (!drawn()) ++kept;
  EXPECT_NEAR(kept, 28, 1);
  EXPECT_EQ(untilWork(), kNever);

  // An action: due every frame while it runs, drawn, then rest again.
  picture_->runAction(act::moveBy(0.1f, {10, 0}));
  EXPECT_EQ(untilWork(), 0);
  EXPECT_TRUE(drawn());
  for (int i = 0; i < 10; ++i) drawn();
  EXPECT_FALSE(drawn());
  EXPECT_EQ(untilWork(), kNever);
  test::expectColorNear(at(renderer_->readFramebuffer(), 160, 100), {0, 255, 0, 255});

  // Asked for (the screen was uncovered): drawn though nothing changed.
  renderer_->redrawNextFrame();
  EXPECT_TRUE(drawn());
  renderer_->setKeepUnchangedFrames(false);
  EXPECT_TRUE(drawn());
}

TEST(SchedulerWait, TellsTheTimeToTheNextTimer) {
  Scheduler s;
  int owner = 0;
  EXPECT_EQ(s.secondsUntilDue(), std::numeric_limits<double>::infinity());
  s.schedule([](float) {}, &owner, "tick", 0.25f, Scheduler::kForever, 1.0f);
  s.update(0.1f);
  EXPECT_NEAR(s.secondsUntilDue(), 0.9, 1e-6);  // its delay first
  s.update(1.0f);
  EXPECT_NEAR(s.secondsUntilDue(), 0.15, 1e-6);  // then its interval
  s.pauseTarget(&owner);
  EXPECT_EQ(s.secondsUntilDue(), std::numeric_limits<double>::infinity());
  s.resumeTarget(&owner);
  s.schedule([](float) {}, &owner, "frame", 0, Scheduler::kForever, 0);
  EXPECT_EQ(s.secondsUntilDue(), 0);
}

}  // namespace
}  // namespace vz
