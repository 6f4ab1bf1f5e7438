/*
 * Creates a framebuffer over a texture the first time one is asked for, and again once the GL
 * context is lost. New storage starts from the read-back base in the kept contents if there is
 * one, otherwise transparent; the renderer then replays the kept passes on top. Targets that keep
 * their contents are listed in one shared registry, which the renderer walks after a context loss.
 */
#include "engine/render/render_target.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "engine/base/log.h"

namespace vz {
namespace {
std::vector<RenderTarget*>& keeping() {
  static std::vector<RenderTarget*> targets;  // main thread, like all GL work
  return targets;
}
}  // namespace

size_t KeptContents::bytes() const {
  // Counts elements in use, not vector capacity, and leaves out the pictures the passes hold.
  size_t total = base.pixels().size();
  for (const KeptPass& p : passes)
    total += p.queue.uploadVertexCount() * sizeof(Vertex) +
             p.queue.uploadIndices().size() * sizeof(uint16_t) +
             p.queue.batches().size() * sizeof(Batch);
  return total;
}

RenderTarget::RenderTarget(int width, int height)
    : width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      texture_(Texture::createRenderTarget(width_, height_)) {}

RenderTarget::~RenderTarget() {
  if (fbo_.live()) glDeleteFramebuffers(1, &fbo_.name);
  // Takes this pointer out of the registry, which would otherwise dangle.
  setKeepsContents(false);
}

void RenderTarget::setKeepsContents(bool keep) {
  auto& all = keeping();
  // Comparing with keeps_ stops a repeated call from registering the target twice.
  if (keep && !keeps_) all.push_back(this);
  if (!keep && keeps_) std::erase(all, this);
  if (!keep) kept_ = {};
  keeps_ = keep;
}

std::vector<RenderTarget*> RenderTarget::keepingContents() { return keeping(); }

unsigned RenderTarget::framebuffer() {
  if (fbo_.lost()) {
    // A new GL context: new storage, and nothing known of what it holds.
    fbo_.forget();
    failed_ = false;
    // A stale description could match the next pass, which would then be skipped although the new
    // storage lacks its pixels.
    lastPass_.clear();
  }
  // After a refusal, later calls return at once instead of retrying, until the context is lost.
  if (fbo_.live() || failed_) return fbo_.name;
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  const bool restoring = !kept_.base.empty();
  if (restoring) texture_->restoreStoredRows(kept_.base);
  const unsigned tex = texture_->glName();
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  fbo_.set(fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (tex == 0 || status != GL_FRAMEBUFFER_COMPLETE) {
    log("renderer: off-screen target %dx%d is not usable (status 0x%x)", width_, height_, status);
    glDeleteFramebuffers(1, &fbo);
    fbo_.forget();
    failed_ = true;
  } else if (!restoring) {
    // New storage is undefined: start transparent.
    glViewport(0, 0, width_, height_);
    // glClear obeys the colour mask and scissor, so leftovers of either would leave part of the
    // storage undefined.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return fbo_.name;
}

Image RenderTarget::readPixels() {
  Image image(width_, height_);
  const unsigned fbo = framebuffer();
  if (!fbo) return image;
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  // GL returns the bottom row first.
  image.flipVertically();
  return image;
}

}  // namespace vz
