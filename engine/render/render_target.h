// An off-screen framebuffer with a texture as its colour buffer (drawing
// surfaces, grids). GL objects are made on first bind.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace vz {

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

 private:
  int width_, height_;
  Ref<Texture> texture_;
  unsigned fbo_ = 0;
  bool failed_ = false;
  std::vector<uint8_t> lastPass_;
};

}  // namespace vz
