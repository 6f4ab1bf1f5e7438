/*
 * Turns encoded bytes into RGBA8 pixels and back, and edits those pixels in place. Loading reads a
 * file and hands its bytes to decode, which picks the codec by signature; saving encodes in memory
 * first and goes to the disk only if that succeeded. Pixel access and the alpha passes share one
 * layout: four bytes a pixel, alpha last, rows without padding.
 */
#include "engine/render/image.h"

#include <cstring>

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace vz {

ImageFormat detectImageFormat(const uint8_t* data, size_t size) {
  static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static constexpr uint8_t kJpeg[] = {0xff, 0xd8, 0xff};
  // The size test comes before memcmp, so input shorter than the signature is never read past its
  // end.
  if (data && size >= sizeof kPng && std::memcmp(data, kPng, sizeof kPng) == 0) {
    return ImageFormat::Png;
  }
  if (data && size >= sizeof kJpeg && std::memcmp(data, kJpeg, sizeof kJpeg) == 0) {
    return ImageFormat::Jpeg;
  }
  return ImageFormat::Unknown;
}

Image::Image(int width, int height, Color4B fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

bool Image::decode(const uint8_t* data, size_t size, const DecodeLimits& limits,
                   std::string* whyNot) {
  *this = Image();
  std::string error;
  bool ok = false;
  switch (detectImageFormat(data, size)) {
    case ImageFormat::Png:
      ok = decodePng(data, size, limits, *this, error);
      if (!ok) error = "bad PNG: " + error;
      break;
    case ImageFormat::Jpeg:
      ok = decodeJpeg(data, size, limits, *this, error);
      if (!ok) error = "bad JPEG: " + error;
      break;
    case ImageFormat::Unknown:
      error = std::to_string(size) + " bytes are neither PNG nor JPEG";
      break;
  }
  if (ok) return true;
  *this = Image();
  if (whyNot)
    *whyNot = error;
  else
    log("image: %s", error.c_str());
  return false;
}

bool Image::load(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!files::readFile(path, bytes)) {
    *this = Image();
    log("image: cannot read %s", path.c_str());
    return false;
  }
  // Without whyNot, decode logs the reason itself and the line below adds the path. The default
  // limits, those for our own pictures, apply.
  if (!decode(bytes)) {
    log("image: cannot decode %s", path.c_str());
    return false;
  }
  return true;
}

bool Image::encode(ImageFormat format, std::vector<uint8_t>& out, int jpegQuality) const {
  // Cleared before the empty check, so a refused image leaves no stale bytes with the caller.
  out.clear();
  if (empty()) {
    log("image: nothing to encode (empty image)");
    return false;
  }
  switch (format) {
    case ImageFormat::Png:
      return encodePng(*this, out);
    case ImageFormat::Jpeg:
      return encodeJpeg(*this, jpegQuality, out);
    case ImageFormat::Unknown:
      break;
  }
  log("image: unknown output format");
  return false;
}

bool Image::save(const std::string& path, ImageFormat format, int jpegQuality) const {
  std::vector<uint8_t> bytes;
  if (!encode(format, bytes, jpegQuality)) return false;
  if (!files::writeFileAtomic(path, bytes)) {
    log("image: cannot write %s", path.c_str());
    return false;
  }
  return true;
}

Color4B Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // In an image 10 wide, pixel (2, 1) starts at byte (1 * 10 + 2) * 4 = 48.
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Image::flipVertically() {
  const size_t row = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> tmp(row);
  // With 5 rows, 0 and 4 are swapped, then 1 and 3; row 2 stays.
  for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
    uint8_t* a = &pixels_[top * row];
    uint8_t* b = &pixels_[bottom * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

void Image::premultiplyAlpha() {
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    const unsigned a = pixels_[i + 3];
    if (a == 255) continue;
    // Adding 127 rounds to nearest: 101 at alpha 128 gives 13055 / 255 = 51, where truncation
    // would give 50.
    for (int k = 0; k < 3; ++k)
      pixels_[i + k] = static_cast<uint8_t>((pixels_[i + k] * a + 127) / 255);
  }
}

bool Image::isOpaque() const {
  // Without this an empty image would pass the loop untested and count as opaque.
  if (empty()) return false;
  for (size_t i = 3; i < pixels_.size(); i += 4)
    if (pixels_[i] != 255) return false;
  return true;
}

void Image::unpremultiplyAlpha() {
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    const unsigned a = pixels_[i + 3];
    if (a == 255) continue;
    for (int k = 0; k < 3; ++k) {
      // Alpha 0 gives black and avoids dividing by zero. Rounding loses detail: 51 at alpha 128
      // gives 102, though 101 also premultiplies to 51. A colour above its alpha overshoots, as
      // 200 at alpha 100 gives 510, hence the cap.
      unsigned v = a == 0 ? 0 : (pixels_[i + k] * 255u + a / 2) / a;
      pixels_[i + k] = static_cast<uint8_t>(v > 255 ? 255 : v);
    }
  }
}

}  // namespace vz
