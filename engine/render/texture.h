// A picture ready to draw. Its pixels are premultiplied by alpha when it is
// made and stay in memory until the first draw uploads them to the GPU, so
// logic-only runs (no GL context) can make and measure textures freely.
//
// A texture knows where its pixels come from, so that it comes back when the
// GL context that held it is lost (gl_context.h): a file it reads again, the
// encoded bytes it keeps, a function that draws it again (text), or, for
// pixels given as such, a copy it keeps in memory. A drawing surface's
// target has none: its RenderTarget puts its content back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/gl_context.h"
#include "engine/render/image.h"

namespace vz {

class PendingPicture;

// The stand-in drawn for a missing picture: a magenta and white checker.
constexpr int kPlaceholderSize = 64;

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  // From decoded straight-alpha pixels (premultiplied here). `name` is for
  // logs and the cache. The pixels stay in memory after the upload, to come
  // back after a lost context, unless a reload* call names another source.
  static Ref<Texture> createWithImage(Image image, std::string name = {});
  // From pixels already premultiplied (a decode done on another thread).
  static Ref<Texture> createWithPremultipliedImage(Image image, std::string name = {});
  // Decodes PNG or JPEG bytes (format by content) on the calling thread;
  // null, logged, when they do not decode within `limits`. Pictures from
  // outside go through PictureDecoder instead, off the main thread. The
  // bytes are kept, to decode again after a lost context.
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
  // Row 0 is the bottom of the picture (render targets).
  bool rowsBottomUp() const { return bottomUp_; }
  bool isUploaded() const { return gl_.live(); }
  // A number no other texture of the process has had, so that a texture can
  // be told from one made later at the same address. A texture's pixels
  // never change, except a render target's (drawn into).
  uint64_t serial() const { return serial_; }
  bool isRenderTarget() const { return bottomUp_; }
  // The premultiplied pixels waiting for upload; empty once uploaded, unless
  // they are the texture's own copy (see createWithImage).
  const Image& pendingPixels() const {
    resolve();
    return pending_;
  }

  // The GL texture name; creates and fills it on first use, and again after
  // a lost context. Needs a current GL context; 0 if GL refused.
  unsigned glName();

  // --- Where the pixels come from after a lost context -----------------------
  // Each replaces the source the texture had (and drops a kept copy).
  // An asset or a file that does not change: read and decoded again.
  void reloadFromFile(std::string path, const DecodeLimits& limits = kOwnPictureLimits);
  // Encoded bytes (a download, a file that may be rewritten): kept.
  void reloadFromBytes(std::vector<uint8_t> bytes, const DecodeLimits& limits);
  // Drawn again by `render` (straight alpha, the texture's size).
  void reloadByRendering(std::function<Image()> render);
  // A drawing surface's content, rows bottom-up, uploaded at the next
  // glName() instead of empty storage (render targets only).
  void restoreStoredRows(Image rows);
  // Starts decoding the source of a texture whose context was lost, so the
  // pictures of a frame decode side by side before they are uploaded.
  void startReloadIfLost() {
    if (gl_.lost()) startReload();
  }
  // Bytes of memory the texture keeps to come back after a lost context.
  size_t reloadBytes() const;

 private:
  Texture();
  // Takes the pixels of a decoding that ran on a worker, waiting for it.
  void resolve() const {
    if (decoding_) takeDecoded();
  }
  void takeDecoded() const;
  // Forgets the lost GL name and takes the pixels again from the source.
  void startReload();
  void reload();
  void dropSource();
  // The magenta and white checker at the texture's size.
  void becomePlaceholder() const;

  int width_ = 0, height_ = 0;
  std::string name_;
  mutable bool placeholder_ = false;
  bool bottomUp_ = false;
  mutable Image pending_;
  mutable std::shared_ptr<PendingPicture> decoding_;
  std::function<void()> onFailure_;
  GlName gl_;
  uint64_t serial_;
  // The source (see the reload* calls); a copy of the pixels when none.
  std::string sourcePath_;
  std::shared_ptr<const std::vector<uint8_t>> sourceBytes_;
  DecodeLimits sourceLimits_ = kOwnPictureLimits;
  std::function<Image()> sourceRender_;
  bool keepsPixels_ = false;
};

}  // namespace vz
