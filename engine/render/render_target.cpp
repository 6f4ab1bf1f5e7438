/*
 * Creates the framebuffer on the first call to framebuffer(), which attaches the texture, clears
 * it and remembers a failure. readPixels() goes through the same call, so it also works on a
 * target nobody has drawn into. Both put the caller's framebuffer binding back.
 */
#include "engine/render/render_target.h"

#include <GLES2/gl2.h>

#include "engine/base/log.h"

namespace vz {

RenderTarget::RenderTarget(int width, int height)
    : width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      texture_(Texture::createRenderTarget(width_, height_)) {}

RenderTarget::~RenderTarget() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
}

unsigned RenderTarget::framebuffer() {
  // A failure is remembered too, so later calls return 0 without trying or logging again.
  if (fbo_ || failed_) return fbo_;
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  const unsigned tex = texture_->glName();
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (tex == 0 || status != GL_FRAMEBUFFER_COMPLETE) {
    log("renderer: off-screen target %dx%d is not usable (status 0x%x)", width_, height_, status);
    glDeleteFramebuffers(1, &fbo_);
    fbo_ = 0;
    failed_ = true;
  } else {
    // New storage is undefined: start transparent.
    glViewport(0, 0, width_, height_);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // glClear obeys the colour mask and the scissor box, so either could leave part of the new
    // storage undefined.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return fbo_;
}

Image RenderTarget::readPixels() {
  Image image(width_, height_);
  const unsigned fbo = framebuffer();
  // Without a framebuffer the caller still gets an image of the target's size, with nothing read
  // into it.
  if (!fbo) return image;
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  // GL returns the bottom row first, while the image has its top row first.
  image.flipVertically();
  return image;
}

}  // namespace vz
