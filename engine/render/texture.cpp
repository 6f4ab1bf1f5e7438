#include "engine/render/texture.h"

#include <GLES2/gl2.h>

#include <atomic>

#include "engine/base/log.h"
#include "engine/render/picture_decoder.h"

namespace vz {

namespace {
std::atomic<uint64_t> lastSerial{0};  // textures may be decoded off the main thread
}  // namespace

Texture::Texture() : serial_(++lastSerial) {}

Ref<Texture> Texture::createWithImage(Image image, std::string name) {
  image.premultiplyAlpha();
  return createWithPremultipliedImage(std::move(image), std::move(name));
}

Ref<Texture> Texture::createWithPremultipliedImage(Image image, std::string name) {
  if (image.empty()) return nullptr;
  Ref<Texture> t(new Texture());
  t->width_ = image.width();
  t->height_ = image.height();
  t->name_ = std::move(name);
  t->opaque_ = image.isOpaque();
  t->pending_ = std::move(image);
  return t;
}

Ref<Texture> Texture::createFromBytes(const uint8_t* data, size_t size, std::string name,
                                      const DecodeLimits& limits) {
  Image image;
  if (!image.decode(data, size, limits)) {
    log("texture: cannot decode %s", name.empty() ? "picture bytes" : name.c_str());
    return nullptr;
  }
  return createWithImage(std::move(image), std::move(name));
}

namespace {

// The placeholder's magenta and white checker, in 8-pixel cells.
Image checker(int width, int height) {
  constexpr int kCell = 8;
  Image out(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
      out.setPixel(x, y, magenta ? Color4B{255, 0, 255, 255} : Color4B{255, 255, 255, 255});
    }
  }
  return out;
}

}  // namespace

Ref<Texture> Texture::createPlaceholder(std::string name) {
  Ref<Texture> t = createWithImage(checker(kPlaceholderSize, kPlaceholderSize), std::move(name));
  t->placeholder_ = true;
  return t;
}

Ref<Texture> Texture::createDecoding(std::shared_ptr<PendingPicture> pixels, int width, int height,
                                     std::string name, std::function<void()> onFailure) {
  Ref<Texture> t(new Texture());
  t->width_ = width;
  t->height_ = height;
  t->name_ = std::move(name);
  t->decoding_ = std::move(pixels);
  t->onFailure_ = std::move(onFailure);
  return t;
}

void Texture::takeDecoded() const {
  std::shared_ptr<PendingPicture> pixels = std::move(decoding_);
  decoding_.reset();
  Image image;
  std::string whyNot;
  if (pixels->take(image, whyNot) && image.width() == width_ && image.height() == height_) {
    opaque_ = image.isOpaque();
    pending_ = std::move(image);
    return;
  }
  if (whyNot.empty()) whyNot = "its pixels are not the size its header gives";
  log("texture: cannot decode %s: %s", name_.c_str(), whyNot.c_str());
  pending_ = checker(width_, height_);
  pending_.premultiplyAlpha();
  opaque_ = true;
  placeholder_ = true;
  if (onFailure_) onFailure_();
}

Ref<Texture> Texture::createRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  Ref<Texture> t(new Texture());
  t->width_ = width;
  t->height_ = height;
  t->bottomUp_ = true;
  return t;
}

Texture::~Texture() {
  if (glName_ != 0) glDeleteTextures(1, &glName_);
}

unsigned Texture::glName() {
  if (glName_ != 0) return glName_;
  resolve();
  glGenTextures(1, &glName_);
  if (glName_ == 0) {
    log("texture: GL gave no texture for %s", name_.c_str());
    return 0;
  }
  glBindTexture(GL_TEXTURE_2D, glName_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const void* data = pending_.empty() ? nullptr : pending_.pixels().data();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
  pending_ = Image();  // the GPU holds the pixels now
  return glName_;
}

}  // namespace vz
