// Cutting a pass's draws with flushes for a software rasteriser: the plan of
// pieces, the choice of when to cut, and the pixels, which must not change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/flush_plan.h"
#include "engine/render/texture.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "render_fixture.h"

namespace vz {
namespace {

// Counts are in indices and the threshold is in triangles, three indices to one. The vector starts
// with a piece no case expects, so a planner that appended to it would fail every case.
std::vector<DrawPiece> plan(const std::vector<uint32_t>& counts, uint32_t flushTriangles) {
  std::vector<DrawPiece> out{{9, 9, 9, true}};  // stale content is dropped
  planDraws(counts.data(), counts.size(), flushTriangles, out);
  return out;
}

// Turns pieces into text so that a failed comparison prints both lists whole: {1, 0, 12, true}
// reads "{1,0,12,flush} ". Two lists are equal just when their texts are.
std::string show(const std::vector<DrawPiece>& pieces) {
  std::string s;
  for (const DrawPiece& p : pieces) {
    s += "{" + std::to_string(p.batch) + "," + std::to_string(p.firstIndex) + "," +
         std::to_string(p.indexCount) + (p.flushAfter ? ",flush} " : "} ");
  }
  return s;
}

// "across batches" shows the carry: 10 triangles are 30 indices, batch 0 uses 18, so batch 1 is
// cut after 12, and its last 12 stay under the threshold and get no flush. Stray indices are
// dropped from the count batch by batch: 7 and 8 indices count as 2 + 2 triangles, not the 5 that
// 15 indices would make together.
TEST(FlushPlan, CutsAfterEveryThresholdOfTrianglesAcrossBatches) {
  const struct {
    const char* what;
    std::vector<uint32_t> counts;  // indices per batch
    uint32_t flushTriangles;
    std::vector<DrawPiece> pieces;
  } cases[] = {
      {"no threshold", {6, 60000}, 0, {{0, 0, 6, false}, {1, 0, 60000, false}}},
      {"under", {6, 18}, 10, {{0, 0, 6, false}, {1, 0, 18, false}}},
      {"exactly at, one batch", {30}, 10, {{0, 0, 30, true}}},
      {"exactly at, over two batches", {15, 15}, 10, {{0, 0, 15, false}, {1, 0, 15, true}}},
      {"across batches", {18, 24}, 10, {{0, 0, 18, false}, {1, 0, 12, true}, {1, 12, 12, false}}},
      {"mesh of an odd number of triangles",
       {9, 21},
       4,
       {{0, 0, 9, false}, {1, 0, 3, true}, {1, 3, 12, true}, {1, 15, 6, false}}},
      {"stray indices stay with the chunk they follow", {14}, 4, {{0, 0, 14, true}}},
      {"stray indices of batches", {7, 8}, 4, {{0, 0, 7, false}, {1, 0, 8, true}}},
      {"a batch of no indices", {0, 6, 0}, 2, {{1, 0, 6, true}}},
      {"a flush after every triangle", {6}, 1, {{0, 0, 3, true}, {0, 3, 3, true}}},
      {"no batches", {}, 5, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(show(plan(c.counts, c.flushTriangles)), show(c.pieces)) << c.what;
  }
}

// The single batch holds 6000 triangles: 8 flushes, with 400 triangles left unflushed. The uneven
// ones hold 1 + 1400 + 0 + 2000 + 11 + 2587 = 5999, so again 8 flushes, with 399 left. Five of the
// six sizes end in or consist of whole triangles plus strays only where the count is no multiple
// of three.
TEST(FlushPlan, ManyChunksCoverABatchInOrder) {
  // 3000 quads in one batch, cut every 700 triangles; then the same with
  // batches of uneven sizes: the pieces run through every index once, in
  // order, and a flush follows each 700 triangles.
  for (const std::vector<uint32_t>& counts :
       {std::vector<uint32_t>{18000}, std::vector<uint32_t>{5, 4200, 1, 6000, 33, 7761}}) {
    const auto pieces = plan(counts, 700);
    uint32_t triangles = 0, flushes = 0, sinceFlush = 0;
    size_t batch = 0;
    uint32_t next = 0;  // the next index of `batch` to draw
    for (const DrawPiece& p : pieces) {
      // Moving on to a later batch demands that the one left behind was drawn to its last index. A
      // batch that got no piece fails here too, as `next` is still 0, unless its count is 0.
      while (batch < p.batch) {
        EXPECT_EQ(next, counts[batch]) << "batch " << batch << " not drawn to its end";
        ++batch;
        next = 0;
      }
      EXPECT_EQ(p.firstIndex, next);
      next += p.indexCount;
      // Dividing piece by piece gives the same sum as dividing batch by batch only if a cut falls
      // on a whole triangle, so strays may come only at a batch's end.
      triangles += p.indexCount / 3;
      sinceFlush += p.indexCount / 3;
      if (p.flushAfter) {
        EXPECT_EQ(sinceFlush, 700u);
        sinceFlush = 0;
        ++flushes;
      }
      // Checked after the reset above, so it catches a piece that runs past the threshold without
      // a flush.
      EXPECT_LE(sinceFlush, 700u);
    }
    EXPECT_EQ(batch, counts.size() - 1);
    EXPECT_EQ(next, counts.back());
    uint32_t expected = 0;
    for (uint32_t c : counts) expected += c / 3;
    EXPECT_EQ(triangles, expected);
    // Rounded down: the triangles after the last full 700 get no flush of their own.
    EXPECT_EQ(flushes, expected / 700);
  }
}

// The variable counts quads and the policy triangles, so "300" gives 600. A number overrides the
// renderer either way, with 0 turning cuts off, and is not scaled. Text that is not plain digits,
// or a number too large, is reported as invalid and leaves the renderer's own default in force.
TEST(FlushPlan, OnlySoftwareRasterisersAreCutUnlessTold) {
  const FlushPolicy automatic{kSoftwareFlushQuads * 2, true};
  const struct {
    const char* renderer;
    const char* env;
    FlushPolicy policy;
    bool invalid;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", nullptr, automatic, false},
      {"softpipe", nullptr, automatic, false},
      {"Google SwiftShader", nullptr, automatic, false},
      {"Android Emulator OpenGL ES Translator (Google SwiftShader)", nullptr, automatic, false},
      {"Mali-G52", nullptr, {}, false},
      {"Adreno (TM) 610", nullptr, {}, false},
      {"PowerVR Rogue GE8320", nullptr, {}, false},
      {nullptr, nullptr, {}, false},
      {"llvmpipe", "", automatic, false},
      {"llvmpipe", "0", {}, false},
      {"Mali-G52", "300", {600, false}, false},
      {"llvmpipe", "4000", {8000, false}, false},
      {"llvmpipe", "lots", automatic, true},
      {"Mali-G52", "-5", {}, true},
      {"Mali-G52", "+5", {}, true},
      {"Mali-G52", "12x", {}, true},
      {"Mali-G52", "99999999999999999999", {}, true},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected answer, so the call must write the flag in every
    // case, also when the setting is valid.
    bool invalid = !c.invalid;
    const FlushPolicy got = flushPolicyFor(c.renderer, c.env, &invalid);
    const std::string what =
        std::string(c.renderer ? c.renderer : "(none)") + " / " + (c.env ? c.env : "(unset)");
    EXPECT_EQ(got.triangles, c.policy.triangles) << what;
    EXPECT_EQ(got.scaled, c.policy.scaled) << what;
    EXPECT_EQ(invalid, c.invalid) << what;
  }
}

// The automatic threshold is 5000 triangles until a fifth of the pass is more: 25000 / 5 is still
// 5000, 40000 gives 8000 and 100000 gives 20000. A large pass is thus cut about five times however
// big it grows.
TEST(FlushPlan, TheAutomaticCutsSpreadOverALargePassAndAGivenCountStays) {
  const FlushPolicy automatic{kSoftwareFlushQuads * 2, true}, given{600, false}, off{};
  const struct {
    FlushPolicy policy;
    uint32_t passTriangles, triangles;
  } cases[] = {
      {automatic, 0, 5000},     {automatic, 2000, 5000},  {automatic, 10000, 5000},
      {automatic, 25000, 5000}, {automatic, 40000, 8000}, {automatic, 100000, 20000},
      {given, 100000, 600},     {off, 100000, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.policy.forPass(c.passTriangles), c.triangles) << c.passTriangles;
  }
}

// Sets VZ_GL_FLUSH_QUADS while alive, then puts back what was there.
class FlushQuadsOverride {
 public:
  explicit FlushQuadsOverride(const char* value) {
    // Copied into a string, because the pointer from getenv may no longer hold the old value once
    // setenv has run.
    if (const char* old = std::getenv(kName)) old_ = old;
    setenv(kName, value, 1);
  }
  ~FlushQuadsOverride() {
    if (old_) {
      setenv(kName, old_->c_str(), 1);
    } else {
      unsetenv(kName);
    }
  }
  // A copy would restore the variable a second time, perhaps while another override is in force.
  FlushQuadsOverride(const FlushQuadsOverride&) = delete;
  FlushQuadsOverride& operator=(const FlushQuadsOverride&) = delete;

 private:
  static constexpr const char* kName = "VZ_GL_FLUSH_QUADS";
  // Empty when the variable was not set at all, which the destructor answers by unsetting it.
  std::optional<std::string> old_;
};

// A fan of `triangles` triangles round `centre`, in world units (one mesh,
// an index count that is not a multiple of six when `triangles` is odd).
class Fan : public Node {
 public:
  // `triangles` must be at least 1, since draw() divides by it, and small enough for 16-bit
  // indices, the highest being `triangles` + 1.
  Fan(Ref<Texture> texture, Vec2 centre, int triangles)
      : texture_(std::move(texture)), centre_(centre), triangles_(triangles) {}
  void draw(Renderer& renderer, const Affine& toWorld) override {
    std::vector<Vertex> v;
    std::vector<uint16_t> idx;
    v.push_back({centre_.x, centre_.y, 0.5f, 0.5f, {200, 40, 90, 200}});
    // The rim has one vertex more than there are triangles: the last lies where the first does, so
    // the closing triangle needs no wrapped index. With 31 triangles that makes 33 vertices and 93
    // indices.
    for (int i = 0; i <= triangles_; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(triangles_);
      // Runs from 40 to 220, so it fits a byte and neighbouring triangles differ in colour.
      const auto shade = static_cast<uint8_t>(40 + 180 * i / triangles_);
      v.push_back({centre_.x + 60 * std::cos(a),
                   centre_.y + 50 * std::sin(a),
                   0.5f,
                   0.5f,
                   {shade, 90, 160, 230}});
    }
    for (int i = 0; i < triangles_; ++i) {
      idx.insert(idx.end(), {0, static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + 2)});
    }
    (void)toWorld;
    renderer.submitMesh(texture_.get(), BlendFunc::premultiplied(), v.data(), v.size(), idx.data(),
                        idx.size(), 0);
  }

 private:
  Ref<Texture> texture_;
  Vec2 centre_;
  int triangles_;
};

class FlushedFrames : public test::RenderGlTest {
 protected:
  // A few thousand overlapping, translucent pictures of differing tints in
  // runs of two textures (several batches), a mesh between them, all over
  // the same pixels, so any change of order would show.
  Ref<Node> crowd() {
    // Everything below follows from `i` alone, so each call builds the same crowd. Opacity runs
    // from 60 to 219, never full, which lets lower pictures show through, and the colour casts
    // wrap at 256 on purpose of variety.
    auto root = Node::create();
    auto a = Texture::createWithImage(Image(16, 16, {255, 255, 255, 255}));
    auto b = Texture::createWithImage(Image(12, 20, {255, 220, 160, 200}));
    for (int i = 0; i < 3000; ++i) {
      // Runs of 700 give five stretches, a b a b a; the fan, added after sprite 1500, falls inside
      // the third.
      auto s = Sprite::createWithTexture((i / 700) % 2 ? b : a);
      s->setPosition(static_cast<float>(20 + (i * 37) % 216),
                     static_cast<float>(20 + (i * 53) % 152));
      s->setRotation(static_cast<float>(i * 7 % 360));
      s->setScale(1.0f + static_cast<float>(i % 5));
      s->setColor({static_cast<uint8_t>(i * 13), static_cast<uint8_t>(i * 29),
                   static_cast<uint8_t>(i * 71)});
      s->setOpacity(static_cast<uint8_t>(60 + i % 160));
      root->addChild(s);
      if (i == 1500) root->addChild(std::make_shared<Fan>(a, Vec2{128, 96}, 31));
    }
    return root;
  }

  // The frame and an off-screen pass of the same crowd, drawn by a renderer
  // made while VZ_GL_FLUSH_QUADS is `flushQuads`.
  struct Drawn {
    Image frame, surface;
    unsigned flushes = 0;
  };
  Drawn drawWith(const char* flushQuads, Node& root) {
    FlushQuadsOverride flushing(flushQuads);
    // Must come after the override, so that the variable is set while the renderer is made. Being
    // declared later, it is also destroyed before the old value returns.
    Renderer r;
    r.setFramebufferSize(test::kScreenW, test::kScreenH);
    // The surface calls below are given no renderer, so this one is made the director's before the
    // surface is created.
    Director::shared().setRenderer(&r);
    Drawn out;
    auto surface = RenderTexture::create(test::kScreenW, test::kScreenH);
    surface->beginWithClear({0, 0, 0, 1});
    surface->drawNode(root);
    surface->end();
    out.surface = surface->readPixels();
    r.drawFrame(root);
    out.flushes = r.lastFrameStats().flushes;
    out.frame = r.readFramebuffer();
    // `r` dies with this function, so the director must be handed the fixture's renderer again
    // before the return.
    Director::shared().setRenderer(renderer_.get());
    return out;
  }
};

TEST_F(FlushedFrames, ReadBackTheSameBytesCutOrNot) {
  auto root = crowd();
  const Drawn plain = drawWith("0", *root);
  const Drawn cut = drawWith("7", *root);  // 14 triangles: cuts inside quads' runs and the mesh
  EXPECT_EQ(plain.flushes, 0u);
  // The 3000 quads alone are 6000 triangles, which at 14 a flush gives at least 428; the fan only
  // adds to that.
  EXPECT_GE(cut.flushes, 3000u * 2 / 14);
  ASSERT_EQ(plain.frame.width(), cut.frame.width());
  ASSERT_EQ(plain.frame.height(), cut.frame.height());
  // Compared inside EXPECT_TRUE so that a failure prints the message and not two whole pixel
  // arrays.
  EXPECT_TRUE(plain.frame.pixels() == cut.frame.pixels()) << "the frame changed";
  EXPECT_TRUE(plain.surface.pixels() == cut.surface.pixels()) << "the surface changed";
  // The crowd is really there (not two empty frames alike).
  EXPECT_NE(at(plain.frame, 128, 96).r, 0);
}

}  // namespace
}  // namespace vz
