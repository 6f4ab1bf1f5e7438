#include "engine/render/renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/memory_policy.h"
#include "engine/render/gl_backend.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_driver.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"

namespace vz {

namespace {

// One level of the pass stack. Objects are reused, and push() resets only the queue, mask and
// clips, so whoever opens a pass must set the target, clear flag, world and pixel size. clearColor
// may be left over from earlier use and counts only while clear is true.
struct Pass {
  RenderTarget* target = nullptr;  // null: the screen
  bool clear = false;
  Color4F clearColor;
  Size world;
  int pixelWidth = 0, pixelHeight = 0;
  RenderQueue queue;
  uint8_t colorMask = kMaskAll;
  // Indices of clips in the queue, innermost last. Each rectangle is already intersected with the
  // ones around it, so the last entry alone is the clip in force.
  std::vector<uint16_t> clipStack;
};

// Quads are derived from the summed triangles, not added up: two passes of 3 triangles give 6 / 2
// = 3 quads, where halving each first would give 2. The quads of `d` are therefore not read.
void add(RenderStats& to, const RenderStats& d) {
  to.drawCalls += d.drawCalls;
  to.triangles += d.triangles;
  to.quads = to.triangles / 2;
  to.passes += d.passes;
  to.keptPasses += d.keptPasses;
  to.flushes += d.flushes;
}

// Appends the raw bytes of a value in the machine's own layout, which suits comparison within one
// run and not storage.
template <class T>
void append(std::vector<uint8_t>& out, const T& value) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
  out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Writes down what a built pass draws: its clear colour and size, each
// batch's state (pictures by serial, clips by rectangle) and the geometry.
// False when the result depends on more than that: a picture that is itself
// a drawing surface, whose pixels may have changed since.
bool describe(const Pass& p, std::vector<uint8_t>& out) {
  out.clear();
  append(out, p.clearColor);
  append(out, p.world);
  append(out, p.pixelWidth);
  append(out, p.pixelHeight);
  for (const Batch& b : p.queue.batches()) {
    const Texture* t = b.state.texture;
    if (t && t->isRenderTarget()) return false;
    // Serials start at 1, so 0 can mark an untextured batch without matching a real texture.
    append(out, t ? t->serial() : uint64_t{0});
    append(out, b.state.blend.src);
    append(out, b.state.blend.dst);
    append(out, b.state.colorMask);
    append(out, p.queue.clip(b.state.clip));
    append(out, b.firstVertex);
    append(out, b.firstIndex);
    append(out, b.indexCount);
  }
  const Vertex* v = p.queue.uploadVertices();
  for (size_t i = 0, n = p.queue.uploadVertexCount(); i < n; ++i) {
    append(out, v[i].x);
    append(out, v[i].y);
    append(out, v[i].u);
    append(out, v[i].v);
    append(out, v[i].color);
  }
  for (uint16_t index : p.queue.uploadIndices()) append(out, index);
  return true;
}

}  // namespace

// Passes kept for a drawing surface before those on top of its first are
// merged into one, and the most vertices that one may hold (about 1.3 MB;
// beyond, the surface is read back instead).
constexpr size_t kMostKeptPasses = 32;
constexpr size_t kMostMergedVertices = 65536;

struct Renderer::Impl {
  GlBackend gl;
  // Passes are kept between frames so their buffers keep their capacity.
  std::vector<std::unique_ptr<Pass>> passes;
  size_t depth = 0;
  int framebufferWidth = 0, framebufferHeight = 0;
  Size visibleSize;  // world units shown; unset (0) = the framebuffer's size
  Color4F clearColor{0, 0, 0, 1};
  RenderStats frame, last, total;
  bool inFrame = false;
  bool warnedNoPass = false;
  Ref<Texture> white;
  std::vector<uint8_t> described;  // scratch for keepsLastPass

  Pass* top() { return depth ? passes[depth - 1].get() : nullptr; }

  // The pass that takes a command, or null when none is open; callers then drop the command.
  Pass* submissionPass() {
    Pass* p = top();
    if (!p && !warnedNoPass) {
      warnedNoPass = true;
      log("renderer: drawing outside a frame or drawing surface is ignored");
    }
    return p;
  }

  // Opens a pass, allocating only when the nesting goes deeper than before. The passes are held by
  // pointer, so growing the vector leaves references to the open ones valid.
  Pass& push() {
    if (depth == passes.size()) passes.push_back(std::make_unique<Pass>());
    Pass& p = *passes[depth++];
    p.queue.clear();
    p.colorMask = kMaskAll;
    p.clipStack.clear();
    return p;
  }

  // Mask and clip are copied into the state, so changing them later leaves commands already
  // submitted as they were.
  DrawState stateFor(const Pass& p, Texture* texture, BlendFunc blend) const {
    DrawState s;
    s.texture = texture;
    s.blend = blend;
    s.colorMask = p.colorMask;
    s.clip = p.clipStack.empty() ? kNoClip : p.clipStack.back();
    return s;
  }

  // A pass that clears its target and draws exactly what the target's last
  // pass drew leaves the same pixels, so it need not be drawn again (a
  // grid's waves over a picture that stays the same, a surface drawn anew
  // each frame): on a GPU that spares the switch of framebuffers and the
  // fill; on a software rasteriser the wait for it too.
  bool keepsLastPass(const Pass& p) {
    std::vector<uint8_t>& last = p.target->lastPass();
    // An uncleared or indescribable pass leaves pixels the record cannot vouch for. The record is
    // emptied so that a later pass is not matched against content that is gone.
    if (!p.clear || !describe(p, described)) {
      last.clear();
      return false;
    }
    if (described == last) return true;
    // The target gets the new description and the old buffer becomes scratch, with no copy. The
    // caller must now draw the pass, since the record already says it was drawn.
    last.swap(described);
    return false;
  }

  // Writes down a pass just drawn into a target that keeps its contents, to
  // draw it again in a new GL context. Passes drawn on top of each other
  // (bites) are merged into one now and then, so the list stays short. A
  // pass that draws another target's picture (which may change before it is
  // drawn again), or more drawing than a merged pass holds, reads the
  // target back instead: one wait for the GPU, and its pixels in memory.
  void keep(const Pass& p) {
    KeptContents& kept = p.target->kept();
    if (p.clear) kept = {};
    bool drawsATarget = false;
    for (const Batch& b : p.queue.batches())
      drawsATarget = drawsATarget || (b.state.texture && b.state.texture->isRenderTarget());
    if (!drawsATarget) {
      KeptPass& k = kept.passes.emplace_back();
      k.clear = p.clear;
      k.clearColor = p.clearColor;
      k.queue = p.queue;
      for (const Batch& b : p.queue.batches()) {
        Texture* t = b.state.texture;
        if (t && (k.pictures.empty() || k.pictures.back().get() != t))
          k.pictures.push_back(t->shared_from_this());
      }
      if (kept.passes.size() <= kMostKeptPasses || merge(kept)) return;
    }
    Image rows = p.target->readPixels();
    rows.flipVertically();  // as stored: bottom-up
    kept.base = std::move(rows);
    kept.passes.clear();
  }

  // The passes after a clearing first one become one pass that draws the
  // same, in the same order; false when that would hold too much.
  static bool merge(KeptContents& kept) {
    const size_t from = kept.passes.front().clear ? 1 : 0;
    KeptPass merged;
    float order = 0;  // each pass after the one before, as drawn
    for (size_t i = from; i < kept.passes.size(); ++i) {
      const RenderQueue& q = kept.passes[i].queue;
      const Vertex* vertices = q.uploadVertices();
      for (const Batch& b : q.batches()) {
        if (b.indexCount == 0) continue;
        const uint16_t* indices = q.uploadIndices().data() + b.firstIndex;
        const size_t vertexCount = *std::max_element(indices, indices + b.indexCount) + size_t{1};
        DrawState state = b.state;
        if (state.clip != kNoClip) state.clip = merged.queue.addClip(q.clip(state.clip));
        merged.queue.addMesh(state, order, vertices + b.firstVertex, vertexCount, indices,
                             b.indexCount);
      }
      order += 1;
      for (auto& picture : kept.passes[i].pictures) merged.pictures.push_back(picture);
    }
    merged.queue.build();
    if (merged.queue.uploadVertexCount() > kMostMergedVertices) return false;
    std::sort(merged.pictures.begin(), merged.pictures.end());
    merged.pictures.erase(std::unique(merged.pictures.begin(), merged.pictures.end()),
                          merged.pictures.end());
    kept.passes.resize(from);
    kept.passes.push_back(std::move(merged));
    return true;
  }

  // Draws a target's kept contents again, in a new GL context.
  void restore(RenderTarget& target) {
    const unsigned fbo = target.framebuffer();  // with the read-back base
    if (!fbo) return;
    const int w = target.width(), h = target.height();
    for (const KeptPass& k : target.kept().passes) {
      GlBackend::bindFramebuffer(fbo, w, h);
      if (k.clear) GlBackend::clear(k.clearColor);
      gl.draw(k.queue, {static_cast<float>(w), static_cast<float>(h)}, w, h);
    }
    GlBackend::bindFramebuffer(0, framebufferWidth, framebufferHeight);
  }

  void flushAndPop() {
    Pass& p = *passes[depth - 1];
    p.queue.build();
    const unsigned fbo = p.target ? p.target->framebuffer() : 0;
    RenderStats d;
    if (p.target && fbo && keepsLastPass(p)) {
      d.keptPasses = 1;
    } else if (!p.target || fbo) {
      GlBackend::bindFramebuffer(fbo, p.pixelWidth, p.pixelHeight);
      if (p.clear) GlBackend::clear(p.clearColor);
      d.drawCalls = gl.draw(p.queue, p.world, p.pixelWidth, p.pixelHeight, &d.flushes);
      d.triangles = p.queue.triangleCount();
      d.passes = 1;
      if (p.target && p.target->keepsContents()) keep(p);
    }
    p.queue.clear();
    --depth;
    if (inFrame) add(frame, d);
    add(total, d);
  }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {
  keepGlDriverLoaded();
  useFrameMemoryPolicy();
}

Renderer::~Renderer() = default;

void Renderer::setFramebufferSize(int width, int height) {
  impl_->framebufferWidth = width;
  impl_->framebufferHeight = height;
}

int Renderer::framebufferWidth() const { return impl_->framebufferWidth; }
int Renderer::framebufferHeight() const { return impl_->framebufferHeight; }
void Renderer::setClearColor(Color4F color) { impl_->clearColor = color; }
void Renderer::setVisibleSize(Size world) { impl_->visibleSize = world; }

void Renderer::drawFrame(Drawable& root) {
  Impl& m = *impl_;
  if (m.framebufferWidth <= 0 || m.framebufferHeight <= 0) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    m.framebufferWidth = viewport[2];
    m.framebufferHeight = viewport[3];
  }
  Size world = m.visibleSize;
  if (world.width <= 0 || world.height <= 0) {
    world = {static_cast<float>(m.framebufferWidth), static_cast<float>(m.framebufferHeight)};
  }
  m.frame = {};
  m.inFrame = true;
  Pass& p = m.push();
  p.target = nullptr;
  p.clear = true;
  p.clearColor = m.clearColor;
  p.world = world;
  p.pixelWidth = m.framebufferWidth;
  p.pixelHeight = m.framebufferHeight;
  const size_t frameDepth = m.depth;
  root.visit(*this, Affine::identity());
  // A target left open by a node is closed so the frame stays consistent.
  while (m.depth > frameDepth) {
    log("renderer: an off-screen pass was left open; closing it");
    m.flushAndPop();
  }
  m.flushAndPop();
  m.inFrame = false;
  m.last = m.frame;
}

void Renderer::submitQuad(Texture* texture, BlendFunc blend, const Vertex (&corners)[4],
                          float globalZ) {
  submitQuads(texture, blend, corners, 1, globalZ);
}

void Renderer::submitQuads(Texture* texture, BlendFunc blend, const Vertex* corners,
                           size_t quadCount, float globalZ) {
  Pass* p = impl_->submissionPass();
  if (!p) return;
  p->queue.addQuads(impl_->stateFor(*p, texture, blend), globalZ, corners, quadCount);
}

Vertex* Renderer::appendQuad(Texture* texture, BlendFunc blend, float globalZ) {
  Pass* p = impl_->submissionPass();
  if (!p) return nullptr;
  return p->queue.appendQuads(impl_->stateFor(*p, texture, blend), globalZ, 1);
}

void Renderer::submitMesh(Texture* texture, BlendFunc blend, const Vertex* vertices,
                          size_t vertexCount, const uint16_t* indices, size_t indexCount,
                          float globalZ) {
  Pass* p = impl_->submissionPass();
  if (!p) return;
  p->queue.addMesh(impl_->stateFor(*p, texture, blend), globalZ, vertices, vertexCount, indices,
                   indexCount);
}

// Draws a quad with a single white pixel as texture, created on first use and sampled at its
// centre, so the vertex colour alone decides the result. Red with alpha 128 becomes (128, 0, 0,
// 128) for the premultiplied blend.
void Renderer::drawSolidRect(const Affine& toWorld, const Rect& rect, Color4B color,
                             float globalZ) {
  if (!impl_->white) impl_->white = Texture::createWithImage(Image(1, 1, {255, 255, 255, 255}));
  const BlendFunc blend = BlendFunc::premultiplied();
  Vertex corners[4];
  rectCorners(toWorld, rect, 0.5f, 0.5f, 0.5f, 0.5f,
              vertexColor({color.r, color.g, color.b}, color.a, blend), corners);
  submitQuad(impl_->white.get(), blend, corners, globalZ);
}

Color4B Renderer::vertexColor(Color3B tint, uint8_t opacity, BlendFunc blend) {
  if (!blend.sourceIsPremultiplied()) return {tint.r, tint.g, tint.b, opacity};
  // Untinted (most pictures): (255 * o + 127) / 255 is o.
  if (tint == Color3B{}) return {opacity, opacity, opacity, opacity};
  // Adding 127 rounds to the nearest value: 100 at opacity 130 gives 13127 / 255 = 51, where plain
  // division would give 50. The product is computed as int, so it does not overflow a byte.
  auto mul = [opacity](uint8_t c) { return static_cast<uint8_t>((c * opacity + 127) / 255); };
  return {mul(tint.r), mul(tint.g), mul(tint.b), opacity};
}

// Transforms all four corners separately, so rotation and skew come out right. With a = d = 2, b =
// c = 0 and tx = 10, ty = 0, the corner (5, 5) lands at (20, 10).
void Renderer::rectCorners(const Affine& m, const Rect& r, float u0, float v0, float u1, float v1,
                           Color4B color, Vertex (&out)[4]) {
  const float x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
  out[0] = {m.a * x0 + m.c * y0 + m.tx, m.b * x0 + m.d * y0 + m.ty, u0, v0, color};
  out[1] = {m.a * x1 + m.c * y0 + m.tx, m.b * x1 + m.d * y0 + m.ty, u1, v0, color};
  out[2] = {m.a * x0 + m.c * y1 + m.tx, m.b * x0 + m.d * y1 + m.ty, u0, v1, color};
  out[3] = {m.a * x1 + m.c * y1 + m.tx, m.b * x1 + m.d * y1 + m.ty, u1, v1, color};
}

void Renderer::pushClipRect(const Rect& worldRect) {
  Pass* p = impl_->submissionPass();
  if (!p) return;
  Rect r = worldRect;
  if (!p->clipStack.empty()) {
    const Rect& outer = p->queue.clip(p->clipStack.back());
    const float x0 = std::max(r.minX(), outer.minX()), y0 = std::max(r.minY(), outer.minY());
    const float x1 = std::min(r.maxX(), outer.maxX()), y1 = std::min(r.maxY(), outer.maxY());
    // Rectangles that do not meet give a size of 0 instead of a negative one. With an outer clip
    // over x 0 to 100, a rectangle from 80 to 150 keeps width 20, and one from 120 to 150 gets
    // width 0.
    r = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
  }
  p->clipStack.push_back(p->queue.addClip(r));
}

// Ignored without a log when no pass is open or no clip is left, which also covers the pop of a
// push that was dropped outside a pass.
void Renderer::popClipRect() {
  Pass* p = impl_->top();
  if (p && !p->clipStack.empty()) p->clipStack.pop_back();
}

// Holds for this pass until the next call; alpha alone gives 8. A nested pass starts with all
// channels on and leaves this mask untouched.
void Renderer::setColorMask(bool red, bool green, bool blue, bool alpha) {
  Pass* p = impl_->submissionPass();
  if (!p) return;
  p->colorMask =
      static_cast<uint8_t>((red ? 1 : 0) | (green ? 2 : 0) | (blue ? 4 : 0) | (alpha ? 8 : 0));
}

// Only the address of the target is kept, so it must stay alive until the pass is closed.
void Renderer::beginTarget(RenderTarget& target, const Color4F* clear) {
  Pass& p = impl_->push();
  p.target = &target;
  p.clear = clear != nullptr;
  if (clear) p.clearColor = *clear;
  p.world = {static_cast<float>(target.width()), static_cast<float>(target.height())};
  p.pixelWidth = target.width();
  p.pixelHeight = target.height();
}

void Renderer::endTarget() {
  Pass* p = impl_->top();
  // The screen pass has no target, so an unmatched endTarget cannot close it in the middle of a
  // frame.
  if (!p || !p->target) {
    log("renderer: endTarget without beginTarget");
    return;
  }
  impl_->flushAndPop();
}

bool Renderer::isDrawing() const { return impl_->depth > 0; }

size_t Renderer::recreateGlObjects() {
  glContextReplaced();
  size_t restored = 0, kept = 0;
  for (RenderTarget* target : RenderTarget::keepingContents()) {
    impl_->restore(*target);
    ++restored;
    kept += target->kept().bytes();
  }
  log("renderer: a new GL context; pictures come back as they are drawn, %zu drawing surfaces "
      "drawn again from %zu KB kept for them",
      restored, (kept + 1023) / 1024);
  return restored;
}
const RenderStats& Renderer::lastFrameStats() const { return impl_->last; }
const RenderStats& Renderer::totalStats() const { return impl_->total; }

Image Renderer::readFramebuffer() {
  const int w = impl_->framebufferWidth, h = impl_->framebufferHeight;
  Image image(w, h);
  if (image.empty()) return image;
  // The last pass may have left another framebuffer bound.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
  // GL returns the bottom row first.
  image.flipVertically();
  auto& px = image.pixels();
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return image;
}

}  // namespace vz
