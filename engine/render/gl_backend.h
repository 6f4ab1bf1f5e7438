// Internal to the renderer: the GL side. One shader program (textured,
// tinted; in two variants, see gl_backend.cpp), one streamed vertex buffer
// and index buffer, state changes only where a batch differs from the
// previous one.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/render/flush_plan.h"
#include "engine/render/gl_context.h"
#include "engine/render/render_queue.h"

namespace vz {

class GlBackend {
 public:
  GlBackend() = default;
  ~GlBackend();
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  // Binds a framebuffer (0 = the screen) and sets the viewport.
  static void bindFramebuffer(unsigned fbo, int pixelWidth, int pixelHeight);
  static void clear(Color4F color);
  // Draws a built queue into the bound framebuffer: `world` units span the
  // `pixelWidth` x `pixelHeight` viewport. Returns the batches drawn; on a
  // software rasteriser a batch may take several draw calls, with flushes
  // between them, counted in `flushes`.
  unsigned draw(const RenderQueue& queue, Size world, int pixelWidth, int pixelHeight,
                unsigned* flushes = nullptr);

 private:
  struct Program {
    unsigned id = 0;
    int ortho = -1, texture = -1;
  };
  // The full-colour program and the one for batches of alpha-only colours.
  enum { kFull, kAlpha, kPrograms };

  bool ensureReady();
  static Program link(const char* defines);
  // Forgets programs and buffers made in a GL context that is gone.
  void forgetLostContext();
  Program programs_[kPrograms];
  unsigned vbo_ = 0, ibo_ = 0;
  uint32_t context_ = 0;  // the GL context the names above belong to
  bool failed_ = false;
  // When to flush, decided once from the renderer.
  FlushPolicy flushing_;
  std::vector<uint32_t> indexCounts_;  // scratch for the plan
  std::vector<DrawPiece> pieces_;
};

}  // namespace vz
