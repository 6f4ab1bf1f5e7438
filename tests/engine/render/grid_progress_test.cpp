// The grid node under several wave effects, and the bar progress meter.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/grid_effects.h"
#include "engine/scene/grid_node.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "render_fixture.h"

namespace vz {
namespace {

class GridWaves : public test::RenderGlTest {};

float expectedDepth(const GridNode& g, int i, int j, float t, float waves, float amplitude) {
  const Vec2 v = g.originalVertex(i, j);
  return std::sin(kPi * t * waves * 2 + (v.x + v.y) * 0.01f) * amplitude;
}

TEST_F(GridWaves, TheNewestEffectMovesTheMeshAndTheGridFlattensWhenAllStop) {
  auto grid = GridNode::create();
  auto older = act::waves3D(10, {20, 7}, 7, 7);
  auto newer = act::waves3D(10, {20, 7}, 7, 7);
  older->startWithTarget(grid.get());
  newer->startWithTarget(grid.get());
  EXPECT_EQ(grid->runningEffects(), 2u);
  EXPECT_EQ(grid->gridSize(), (GridSize{20, 7}));

  older->update(0.3f);  // not the owner: the mesh stays flat
  EXPECT_EQ(grid->vertexDepth(3, 2), 0.0f);
  newer->update(0.1f);
  EXPECT_FLOAT_EQ(grid->vertexDepth(3, 2), expectedDepth(*grid, 3, 2, 0.1f, 7, 7));

  newer->stop();  // the older one takes over
  older->update(0.3f);
  EXPECT_FLOAT_EQ(grid->vertexDepth(3, 2), expectedDepth(*grid, 3, 2, 0.3f, 7, 7));
  older->stop();
  EXPECT_FALSE(grid->isDeformed());

  {  // an effect dropped without a stop lets go too
    auto dropped = act::waves3D(1, {4, 4}, 1, 1);
    dropped->startWithTarget(grid.get());
    EXPECT_TRUE(grid->isDeformed());
  }
  EXPECT_FALSE(grid->isDeformed());
}

TEST_F(GridWaves, ManyEffectsDrawThroughOneOffScreenPass) {
  auto root = Node::create();
  auto grid = GridNode::create();
  auto white =
      Sprite::createWithTexture(Texture::createWithImage(Image(8, 8, {255, 255, 255, 255})));
  white->setScale(test::kScreenW, test::kScreenH);  // the whole screen
  white->setPosition(test::kScreenW / 2.0f, test::kScreenH / 2.0f);
  grid->addChild(white);
  root->addChild(grid);
  std::vector<Ref<FiniteAction>> effects;
  for (int i = 0; i < 12; ++i) {
    effects.push_back(act::waves3D(10, {15, 10}, 5, 15));
    effects.back()->startWithTarget(grid.get());
    effects.back()->update(0.05f * i);
    renderer_->drawFrame(*root);
  }
  // The picture under the waves stays the same: the grid's off-screen pass
  // is kept from the first frame, and only the mesh is drawn.
  EXPECT_EQ(renderer_->lastFrameStats().passes, 1u);
  EXPECT_EQ(renderer_->lastFrameStats().keptPasses, 1u);
  EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 1u);
  EXPECT_EQ(renderer_->lastFrameStats().triangles, 15u * 10 * 2);
  test::expectColorNear(at(renderer_->readFramebuffer(), test::kScreenW / 2, test::kScreenH / 2),
                        {255, 255, 255, 255});
  for (auto& e : effects) e->stop();
  renderer_->drawFrame(*root);
  EXPECT_EQ(renderer_->lastFrameStats().passes, 1u);  // flat again: drawn directly
}

// A grid with a picture on part of the screen, under a wave effect.
class GridPasses : public test::RenderGlTest {
 protected:
  void SetUp() override {
    test::RenderGlTest::SetUp();
    root_ = Node::create();
    grid_ = GridNode::create();
    picture_ = Sprite::createWithTexture(square({255, 0, 0, 255}));
    picture_->setPosition(64, 64);
    grid_->addChild(picture_);
    root_->addChild(grid_);
    waves_ = act::waves3D(10, {8, 6}, 1, 0);  // no depth: the mesh lies flat
    waves_->startWithTarget(grid_.get());
  }
  void TearDown() override {
    waves_->stop();
    test::RenderGlTest::TearDown();
  }
  static Ref<Texture> square(Color4B colour) {
    return Texture::createWithImage(Image(32, 32, colour));
  }
  // Draws a frame; how many off-screen passes were drawn and kept.
  std::pair<unsigned, unsigned> frame() {
    renderer_->drawFrame(*root_);
    const RenderStats& s = renderer_->lastFrameStats();
    return {s.passes - 1, s.keptPasses};
  }
  Color4B pixel(int x, int y) { return at(renderer_->readFramebuffer(), x, y); }
  Ref<Node> root_;
  Ref<GridNode> grid_;
  Ref<Sprite> picture_;
  Ref<FiniteAction> waves_;
};

TEST_F(GridPasses, AnOffScreenPassIsDrawnAgainOnlyWhenWhatItDrawsChanges) {
  using Passes = std::pair<unsigned, unsigned>;
  const Color4B red{255, 0, 0, 255}, blue{0, 0, 255, 255}, nothing{0, 0, 0, 255};
  EXPECT_EQ(frame(), (Passes{1, 0}));
  EXPECT_EQ(frame(), (Passes{0, 1}));  // the same picture: kept
  test::expectColorNear(pixel(64, 64), red);

  picture_->setPosition(160, 100);  // moved: drawn again, nothing left behind
  EXPECT_EQ(frame(), (Passes{1, 0}));
  test::expectColorNear(pixel(160, 100), red);
  test::expectColorNear(pixel(64, 64), nothing);
  EXPECT_EQ(frame(), (Passes{0, 1}));

  // Another picture of the same size: drawn again, even where an old one was.
  picture_->setTexture(square(blue));
  EXPECT_EQ(frame(), (Passes{1, 0}));
  test::expectColorNear(pixel(160, 100), blue);
  picture_->setOpacity(128);
  EXPECT_EQ(frame(), (Passes{1, 0}));
  test::expectColorNear(pixel(160, 100), {0, 0, 128, 255}, 4);
}

TEST_F(GridPasses, APassOverADrawingSurfaceOrWithoutAClearIsAlwaysDrawn) {
  // A surface's pixels can change with no change in what shows it.
  auto surface = RenderTexture::create(32, 32);
  surface->setPosition(120, 60);
  grid_->addChild(surface);
  std::pair<unsigned, unsigned> drawn{1, 0};
  EXPECT_EQ(frame(), drawn);
  EXPECT_EQ(frame(), drawn);
  surface->removeFromParent();
  // A surface drawn on without a clear adds to what it holds.
  auto brushed = RenderTexture::create(16, 16);
  auto brush = Sprite::createWithTexture(square({255, 255, 255, 64}));
  brush->setPosition(8, 8);
  for (int k = 0; k < 3; ++k) {
    brushed->begin();
    brushed->drawNode(*brush);
    brushed->end();
  }
  EXPECT_EQ(renderer_->totalStats().keptPasses, 0u);
  // Three strokes of alpha 64 make 148 (one would leave 64).
  EXPECT_NEAR(brushed->readPixels().pixel(8, 8).a, 148, 3);
}

struct BarCase {
  Vec2 midpoint, rate;
  float percent;
  Rect shown;
};

TEST(ProgressBar, ShownPartFollowsMidpointRateAndPercentage) {
  const BarCase cases[] = {
      {{0, 1}, {1, 0}, 50, {0, 0, 0.5f, 1}},      // loading bar: left to right
      {{1, 0}, {0, 1}, 25, {0, 0, 1, 0.25f}},     // boiling meter: bottom to top
      {{0.5f, 0.5f}, {1, 1}, 100, {0, 0, 1, 1}},  // from the centre, full
      {{0.5f, 0.5f}, {1, 0}, 50, {0.25f, 0, 0.5f, 1}},
      {{0, 1}, {1, 0}, 0, {0, 0, 0, 1}},
      {{0, 1}, {1, 0}, 150, {0, 0, 1, 1}},  // clamped to 100
      {{0, 1}, {1, 0}, -20, {0, 0, 0, 1}},  // clamped to 0
  };
  auto bar = ProgressBar::create(
      Sprite::createWithTexture(Texture::createWithImage(Image(80, 20, {255, 255, 255, 255}))));
  EXPECT_EQ(bar->contentSize(), Size(80, 20));
  for (const auto& c : cases) {
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percent);
    const Rect r = bar->shownFraction();
    EXPECT_NEAR(r.minX(), c.shown.minX(), 1e-6) << c.percent;
    EXPECT_NEAR(r.minY(), c.shown.minY(), 1e-6) << c.percent;
    EXPECT_NEAR(r.size.width, c.shown.size.width, 1e-6) << c.percent;
    EXPECT_NEAR(r.size.height, c.shown.size.height, 1e-6) << c.percent;
  }
}

TEST(ProgressBar, ActionsFillFromTheirStartAndEndOnTheirTarget) {
  auto bar = ProgressBar::create(
      Sprite::createWithTexture(Texture::createWithImage(Image(4, 4, {255, 255, 255, 255}))));
  auto fill = act::progressFromTo(4, 0, 100);
  fill->startWithTarget(bar.get());
  fill->update(0.5f);
  EXPECT_FLOAT_EQ(bar->percentage(), 50);
  auto back = act::progressTo(1, 30);  // from where the bar is
  back->startWithTarget(bar.get());
  back->update(0.5f);
  EXPECT_FLOAT_EQ(bar->percentage(), 40);
  back->update(1);
  EXPECT_FLOAT_EQ(bar->percentage(), 30);

  // They end exactly on percentages whose difference does not add back in float.
  auto down = act::progressFromTo(1, 89.383f, 30.886f);
  down->startWithTarget(bar.get());
  down->update(1);
  EXPECT_EQ(bar->percentage(), 30.886f);
  bar->setPercentage(68.69f);
  auto to = act::progressTo(1, 20.059f);
  to->startWithTarget(bar.get());
  to->update(1);
  EXPECT_EQ(bar->percentage(), 20.059f);
}

class ProgressBarDrawn : public test::RenderGlTest {};

TEST_F(ProgressBarDrawn, HalfFullBarCoversTheLeftHalf) {
  auto root = Node::create();
  auto bar = ProgressBar::create(
      Sprite::createWithTexture(Texture::createWithImage(Image(100, 20, {255, 255, 255, 255}))));
  bar->setMidpoint({0, 1});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(50);
  bar->setPosition(60, 20);  // spans 10..110
  root->addChild(bar);
  renderer_->drawFrame(*root);
  const Image frame = renderer_->readFramebuffer();
  test::expectColorNear(at(frame, 20, 20), {255, 255, 255, 255});
  test::expectColorNear(at(frame, 55, 20), {255, 255, 255, 255});
  test::expectColorNear(at(frame, 65, 20), {0, 0, 0, 255});
}

}  // namespace
}  // namespace vz
