/*
 * Makes textures from pixels, encoded bytes, a decode running on a worker or bare GPU storage, and
 * uploads them on the first glName() call. Until then the pixels wait in pending_, or are still
 * owed by decoding_, which resolve() waits for. After a lost GL context the same path runs again:
 * startReload() forgets the old name, reload() refills pending_ or starts a new decode, and
 * glName() uploads the result.
 */
#include "engine/render/texture.h"

#include <GLES2/gl2.h>

#include <atomic>

#include "engine/base/log.h"
#include "engine/platform/files.h"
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
  t->pending_ = std::move(image);
  t->keepsPixels_ = true;
  return t;
}

Ref<Texture> Texture::createFromBytes(const uint8_t* data, size_t size, std::string name,
                                      const DecodeLimits& limits) {
  Image image;
  if (!image.decode(data, size, limits)) {
    log("texture: cannot decode %s", name.empty() ? "picture bytes" : name.c_str());
    return nullptr;
  }
  Ref<Texture> t = createWithImage(std::move(image), std::move(name));
  // Copies the caller's buffer, which need not outlive this call. Naming a source also clears
  // keepsPixels_, so the decoded pixels are freed after the upload.
  t->reloadFromBytes(std::vector<uint8_t>(data, data + size), limits);
  return t;
}

namespace {

// The placeholder's magenta and white checker, in 8-pixel cells.
Image checker(int width, int height) {
  constexpr int kCell = 8;
  Image out(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer division gives the cell: pixel (9, 3) is in cell (1, 0), sum 1, white; pixel (9,
      // 12) is in cell (1, 1), sum 2, magenta.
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
  t->reloadByRendering([] { return checker(kPlaceholderSize, kPlaceholderSize); });
  return t;
}

Ref<Texture> Texture::createDecoding(std::shared_ptr<PendingPicture> pixels, int width, int height,
                                     std::string name, std::function<void()> onFailure) {
  // No source is recorded and keepsPixels_ stays false, so the caller names a source with a
  // reload* call, as TextureCache::addImage does.
  Ref<Texture> t(new Texture());
  t->width_ = width;
  t->height_ = height;
  t->name_ = std::move(name);
  t->decoding_ = std::move(pixels);
  t->onFailure_ = std::move(onFailure);
  return t;
}

void Texture::takeDecoded() const {
  // Emptied first, so that onFailure_ can call isPlaceholder() or pendingPixels() without coming
  // back in here.
  std::shared_ptr<PendingPicture> pixels = std::move(decoding_);
  decoding_.reset();
  Image image;
  std::string whyNot;
  // The upload reads width_ x height_ pixels from pending_, so a picture of any other size must
  // not get there.
  if (pixels->take(image, whyNot) && image.width() == width_ && image.height() == height_) {
    pending_ = std::move(image);
    return;
  }
  if (whyNot.empty()) whyNot = "its pixels are not the size its header gives";
  log("texture: cannot decode %s: %s", name_.c_str(), whyNot.c_str());
  becomePlaceholder();
  if (onFailure_) onFailure_();
}

void Texture::becomePlaceholder() const {
  pending_ = checker(width_, height_);
  pending_.premultiplyAlpha();
  placeholder_ = true;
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
  // A name from a lost context is not deleted: in the new context the same number may belong to
  // another texture.
  if (gl_.live()) glDeleteTextures(1, &gl_.name);
}

unsigned Texture::glName() {
  if (gl_.live()) return gl_.name;
  // The reload comes before resolve(), which then waits for the decode it may have started.
  startReloadIfLost();
  resolve();
  GLuint name = 0;
  glGenTextures(1, &name);
  if (name == 0) {
    log("texture: GL gave no texture for %s", name_.c_str());
    return 0;
  }
  gl_.set(name);
  glBindTexture(GL_TEXTURE_2D, name);
  // OpenGL ES 2 samples sides that are not powers of two only with clamped edges and no mipmaps.
  // The default minifying filter needs mipmaps, and none are uploaded here.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // With null, GL allocates the storage and leaves its content undefined until something is drawn
  // into it.
  const void* data = pending_.empty() ? nullptr : pending_.pixels().data();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
  // The GPU holds the pixels now; a copy that is the texture's only source
  // stays.
  if (!keepsPixels_) pending_ = Image();
  return gl_.name;
}

void Texture::dropSource() {
  sourcePath_.clear();
  sourceBytes_.reset();
  sourceRender_ = nullptr;
  // A copy kept after the upload is not needed any more; pixels not yet
  // uploaded are.
  if (keepsPixels_ && gl_.name != 0) pending_ = Image();
  keepsPixels_ = false;
}

void Texture::reloadFromFile(std::string path, const DecodeLimits& limits) {
  dropSource();
  sourcePath_ = std::move(path);
  sourceLimits_ = limits;
}

void Texture::reloadFromBytes(std::vector<uint8_t> bytes, const DecodeLimits& limits) {
  dropSource();
  sourceBytes_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  sourceLimits_ = limits;
}

void Texture::reloadByRendering(std::function<Image()> render) {
  dropSource();
  sourceRender_ = std::move(render);
}

void Texture::restoreStoredRows(Image rows) {
  // Once the storage is live, glName() returns early and would not upload these rows.
  if (!bottomUp_ || gl_.live()) return;
  if (rows.width() != width_ || rows.height() != height_) return;
  pending_ = std::move(rows);
}

void Texture::startReload() {
  gl_.forget();
  reload();
}

void Texture::reload() {
  // Covers a kept copy, pixels not yet uploaded and a decode still running; a second decode would
  // be wasted.
  if (!pending_.empty() || decoding_) return;  // the pixels are still here
  std::vector<uint8_t> bytes;
  if (!sourcePath_.empty()) {
    if (!files::readFile(sourcePath_, bytes)) {
      log("texture: %s cannot be read again after a lost GL context; drawing a placeholder",
          sourcePath_.c_str());
      becomePlaceholder();
      return;
    }
  } else if (sourceBytes_) {
    // A copy, because the decoder takes the vector over and the kept bytes must serve the next
    // lost context too.
    bytes = *sourceBytes_;
  } else if (sourceRender_) {
    // Runs on the calling thread, unlike the decodes, so its size can be checked at once.
    Image drawn = sourceRender_();
    if (drawn.width() != width_ || drawn.height() != height_) {
      log("texture: %s is not drawn again at its size after a lost GL context", name_.c_str());
      becomePlaceholder();
      return;
    }
    drawn.premultiplyAlpha();
    pending_ = std::move(drawn);
    return;
  } else {
    // A render target: its owner puts the content back (or draws it anew).
    return;
  }
  // Decoded on a worker, like the first time; waited for at the upload.
  decoding_ = PictureDecoder::shared().start(std::move(bytes), sourceLimits_);
}

size_t Texture::reloadBytes() const {
  size_t bytes = sourcePath_.size();
  if (sourceBytes_) bytes += sourceBytes_->size();
  // Pixels that only wait for their first upload are not counted, as they go away with it.
  if (keepsPixels_) bytes += pending_.pixels().size();
  return bytes;
}

}  // namespace vz
