// A picture ready to draw. Its pixels are premultiplied by alpha when it is
// made and stay in memory until the first draw uploads them to the GPU, so
// logic-only runs (no GL context) can make and measure textures freely.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/image.h"

namespace vz {

class PendingPicture;

// The stand-in drawn for a missing picture: a magenta and white checker.
constexpr int kPlaceholderSize = 64;

class Texture {
 public:
  // From decoded straight-alpha pixels (premultiplied here). `name` is for
  // logs and the cache.
  static Ref<Texture> createWithImage(Image image, std::string name = {});
  // From pixels already premultiplied (a decode done on another thread).
  static Ref<Texture> createWithPremultipliedImage(Image image, std::string name = {});
  // Decodes PNG or JPEG bytes (format by content) on the calling thread;
  // null, logged, when they do not decode within `limits`. Pictures from
  // outside go through PictureDecoder instead, off the main thread.
  static Ref<Texture> createFromBytes(const uint8_t* data, size_t size, std::string name = {},
                                      const DecodeLimits& limits = kOwnPictureLimits);
  static Ref<Texture> createFromBytes(const std::vector<uint8_t>& bytes, std::string name = {},
                                      const DecodeLimits& limits = kOwnPictureLimits) {
    return createFromBytes(bytes.data(), bytes.size(), std::move(name), limits);
  }
  static Ref<Texture> createPlaceholder(std::string name = {});
  // A picture being decoded on a worker (PictureDecoder::start):
  // `width` x `height`, as its header says, from the start; its pixels are
  // waited for when first needed (pendingPixels, isPlaceholder, the upload),
  // so the pictures of a screen decode side by side while the screen is
  // built. If they then do not decode, the texture is the placeholder's
  // checker at that size, the reason is logged and `onFailure` runs (all on
  // the thread that needed the pixels, the main one).
  static Ref<Texture> createDecoding(std::shared_ptr<PendingPicture> pixels, int width, int height,
                                     std::string name, std::function<void()> onFailure);
  // GPU storage only (a drawing surface's target). Its rows run bottom-up,
  // as OpenGL renders them.
  static Ref<Texture> createRenderTarget(int width, int height);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  const std::string& name() const { return name_; }
  bool isPlaceholder() const {
    resolve();
    return placeholder_;
  }
  // No transparent pixel: drawn at full opacity it covers what lies under
  // it, so it needs no blending. Known once the pixels are (render targets
  // never are).
  bool isOpaque() const {
    resolve();
    return opaque_;
  }
  // Row 0 is the bottom of the picture (render targets).
  bool rowsBottomUp() const { return bottomUp_; }
  bool isUploaded() const { return glName_ != 0; }
  // A number no other texture of the process has had, so that a texture can
  // be told from one made later at the same address. A texture's pixels
  // never change, except a render target's (drawn into).
  uint64_t serial() const { return serial_; }
  bool isRenderTarget() const { return bottomUp_; }
  // Counts the passes drawn into a render target, so that what a frame
  // draws from it can be told from what an earlier frame drew.
  uint64_t contentVersion() const { return contentVersion_; }
  void contentChanged() { ++contentVersion_; }
  // The premultiplied pixels waiting for upload; empty once uploaded.
  const Image& pendingPixels() const {
    resolve();
    return pending_;
  }

  // The GL texture name; creates and fills it on first use. Needs a current
  // GL context; 0 if GL refused.
  unsigned glName();

 private:
  Texture();
  // Takes the pixels of a decoding that ran on a worker, waiting for it.
  void resolve() const {
    if (decoding_) takeDecoded();
  }
  void takeDecoded() const;

  int width_ = 0, height_ = 0;
  std::string name_;
  mutable bool placeholder_ = false;
  mutable bool opaque_ = false;
  bool bottomUp_ = false;
  mutable Image pending_;
  mutable std::shared_ptr<PendingPicture> decoding_;
  std::function<void()> onFailure_;
  unsigned glName_ = 0;
  uint64_t serial_;
  uint64_t contentVersion_ = 0;
};

}  // namespace vz
