// An off-screen framebuffer with a texture as its colour buffer (drawing
// surfaces, grids). GL objects are made on first bind, and again after a
// lost GL context.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/gl_context.h"
#include "engine/render/render_queue.h"
#include "engine/render/texture.h"

namespace vz {

// What a target that keeps its contents holds, as the renderer wrote it
// down, to draw it again in a new GL context: the passes since the last
// clear, with the pictures they drew (held), on top of a read-back base.
struct KeptPass {
  bool clear = false;
  Color4F clearColor;
  RenderQueue queue;  // built
  std::vector<Ref<Texture>> pictures;
};
struct KeptContents {
  Image base;  // rows bottom-up; empty: the passes start from transparent
  std::vector<KeptPass> passes;
  // CPU memory this costs.
  size_t bytes() const;
};

class RenderTarget {
 public:
  RenderTarget(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Rows bottom-up; premultiplied content unless its owner says otherwise.
  const Ref<Texture>& texture() const { return texture_; }
  // The GL framebuffer name, made on first call; 0 when GL refused it.
  unsigned framebuffer();
  // The target's pixels as stored, row 0 at the top. Needs GL.
  Image readPixels();
  // What the last pass that cleared the target drew, as the renderer wrote
  // it down; empty when that is unknown (never drawn, or drawn over without
  // a clear).
  std::vector<uint8_t>& lastPass() { return lastPass_; }

  // A target drawn on demand (a drawing surface) keeps its contents, to get
  // them back after a lost GL context; one drawn anew every frame (a grid)
  // need not.
  void setKeepsContents(bool keep);
  bool keepsContents() const { return keeps_; }
  KeptContents& kept() { return kept_; }
  // The live targets that keep their contents, in the order they were made.
  static std::vector<RenderTarget*> keepingContents();

 private:
  int width_, height_;
  Ref<Texture> texture_;
  GlName fbo_;
  bool failed_ = false;
  std::vector<uint8_t> lastPass_;
  bool keeps_ = false;
  KeptContents kept_;
};

}  // namespace vz
