// Draw order and batching, checked on the pixels and the frame counters.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/render/render_queue.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "render_fixture.h"

namespace vz {
namespace {

// One flat colour makes the expected pixel independent of which texel is sampled.
Ref<Texture> solid(Color4B c, int size = 16) {
  return Texture::createWithImage(Image(size, size, c));
}

class Batching : public test::RenderGlTest {};

TEST_F(Batching, ManyPicturesOfOneTextureTakeOneDrawCall) {
  auto root = Node::create();
  auto tex = solid({255, 0, 0, 255});
  for (int i = 0; i < 500; ++i) {
    auto s = Sprite::createWithTexture(tex);
    s->setPosition(static_cast<float>(i % 200), static_cast<float>(i % 150));
    s->setRotation(static_cast<float>(i));
    // Opacity runs from 55 to 254, so it fits a byte and no sprite is fully transparent. Position,
    // rotation and opacity all vary here, and none of them may break the batch.
    s->setOpacity(static_cast<uint8_t>(55 + i % 200));
    root->addChild(s);
  }
  renderer_->drawFrame(*root);
  EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 1u);
  EXPECT_EQ(renderer_->lastFrameStats().quads, 500u);
  EXPECT_EQ(renderer_->lastFrameStats().passes, 1u);
}

TEST_F(Batching, ChangesOfTextureOrBlendBreakBatches) {
  auto a = solid({255, 0, 0, 255}), b = solid({0, 0, 255, 255});
  // The expected count is the number of runs of equal state in draw order. AA+A splits into AA, +
  // and A, which makes 3: the last A cannot join the first two, because it would then be drawn
  // before the additive one.
  const struct {
    const char* pattern;  // A, B: textures; + : A drawn additively
    unsigned drawCalls;
  } cases[] = {{"AAAA", 1}, {"ABAB", 4}, {"AABB", 2}, {"AA+A", 3}, {"A", 1}};
  for (const auto& c : cases) {
    auto root = Node::create();
    for (const char* p = c.pattern; *p; ++p) {
      auto s = Sprite::createWithTexture(*p == 'B' ? b : a);
      if (*p == '+') s->setBlendFunc(BlendFunc::additive());
      root->addChild(s);
    }
    renderer_->drawFrame(*root);
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, c.drawCalls) << c.pattern;
  }
}

TEST_F(Batching, GlobalZOrderWinsOverTreeOrderAndTiesKeepTreeOrder) {
  auto root = Node::create();
  auto red = Sprite::createWithTexture(solid({255, 0, 0, 255}, 40));
  auto green = Sprite::createWithTexture(solid({0, 255, 0, 255}, 40));
  auto blue = Sprite::createWithTexture(solid({0, 0, 255, 255}, 40));
  red->setGlobalZOrder(1);  // added first, but above everything
  red->setPosition(50, 50);
  green->setPosition(60, 50);
  blue->setPosition(70, 50);  // same z as green and added later: above it
  root->addChild(red);
  root->addChild(green);
  root->addChild(blue);
  renderer_->drawFrame(*root);
  const Image frame = renderer_->readFramebuffer();
  // Across x, red covers 30..70, green 40..80 and blue 50..90. All three overlap at 55, green and
  // blue at 75, and only blue is at 85; 150 shows the background.
  test::expectColorNear(at(frame, 55, 50), {255, 0, 0, 255});
  test::expectColorNear(at(frame, 75, 50), {0, 0, 255, 255});
  test::expectColorNear(at(frame, 85, 50), {0, 0, 255, 255});
  test::expectColorNear(at(frame, 150, 50), {0, 0, 0, 255});
}

TEST_F(Batching, OpacityTintAndPremultipliedAlphaBlendAsExpected) {
  auto root = Node::create();
  auto back = Sprite::createWithTexture(solid({255, 255, 255, 255}, 256));
  // The 256 px square reaches from 0 to 256 across and from -32 to 224 up, so it lies behind all
  // the pixels read below.
  back->setPosition(128, 96);
  back->setColor({0, 0, 255});  // tint: a blue background
  auto half = Sprite::createWithTexture(solid({255, 255, 255, 255}, 20));
  half->setPosition(30, 30);
  half->setOpacity(128);
  // A half-transparent red texel: premultiplied on upload, blended once.
  auto glass = Sprite::createWithTexture(solid({255, 0, 0, 128}, 20));
  glass->setPosition(100, 30);
  root->addChild(back);
  root->addChild(half);
  root->addChild(glass);
  renderer_->drawFrame(*root);
  const Image frame = renderer_->readFramebuffer();
  // White at 128/255 adds 128 to each channel and keeps 127/255 of the blue: 0 + 128 for red and
  // green, 127 + 128 = 255 for blue. The red glass adds 128 to red alone, leaving blue at 127.
  test::expectColorNear(at(frame, 30, 30), {128, 128, 255, 255});
  test::expectColorNear(at(frame, 100, 30), {128, 0, 127, 255});
  test::expectColorNear(at(frame, 200, 150), {0, 0, 255, 255});
}

TEST_F(Batching, MissingPictureAndColourLayerAreVisible) {
  auto root = Node::create();
  auto layer = ColorLayer::create({0, 128, 0, 255});
  auto missing = Sprite::create("not_there.png");
  missing->setPosition(100, 100);
  root->addChild(layer);
  root->addChild(missing);
  setLogToStderr(false);
  renderer_->drawFrame(*root);
  setLogToStderr(true);
  const Image frame = renderer_->readFramebuffer();
  test::expectColorNear(at(frame, 10, 10), {0, 128, 0, 255});
  // The 64 px checker spans 68..132; its top left 8 px cell is magenta.
  test::expectColorNear(at(frame, 72, 128), {255, 0, 255, 255});
  // One cell to the right the colour changes, and one cell further down it changes back, so both
  // directions of the checker are tested.
  test::expectColorNear(at(frame, 80, 128), {255, 255, 255, 255});
  test::expectColorNear(at(frame, 80, 120), {255, 0, 255, 255});
}

TEST(RenderQueue, SortsByGlobalZStablyAndSplitsAtSixteenBitIndices) {
  // This address is no real texture. It works only as long as the queue compares the pointer and
  // does not follow it.
  Texture* a = reinterpret_cast<Texture*>(0x10);
  Vertex quad[4];
  RenderQueue q;
  DrawState s;
  s.texture = a;
  for (int i = 0; i < 4; ++i) {
    quad[0].x = static_cast<float>(i);  // marks the command
    // The second command gets the lower z and must come first; the other three tie and keep the
    // order 0, 2, 3.
    q.addQuads(s, i == 1 ? -1.0f : 0.0f, quad, 1);
  }
  q.build();
  ASSERT_EQ(q.batches().size(), 1u);
  std::vector<float> order;
  // Only the first of each quad's four vertices carries the mark, hence the step of 4.
  for (size_t v = 0; v < q.uploadVertexCount(); v += 4) order.push_back(q.uploadVertices()[v].x);
  EXPECT_EQ(order, (std::vector<float>{1, 0, 2, 3}));

  RenderQueue big;
  std::vector<Vertex> many(4 * 16385);
  // A 16-bit index reaches 65535, so one batch holds 65536 / 4 = 16384 quads. The one quad left
  // over starts a second batch, although all of them came in one call.
  big.addQuads(s, 0, many.data(), 16385);  // 65540 vertices
  big.build();
  ASSERT_EQ(big.batches().size(), 2u);
  EXPECT_EQ(big.batches()[0].indexCount, 16384u * 6);
  EXPECT_EQ(big.batches()[1].firstVertex, 65536u);
  EXPECT_EQ(big.uploadIndices().back(), 3u);  // counted from its batch
}

}  // namespace
}  // namespace vz
