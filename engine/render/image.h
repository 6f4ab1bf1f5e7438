// Decoded pictures: RGBA8 pixels, row 0 at the top, straight (not
// premultiplied) alpha unless the producer says otherwise. PNG and JPEG are
// told apart by their first bytes, never by the file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace vz {

enum class ImageFormat { Unknown, Png, Jpeg };

// Decoders refuse pictures larger than this rather than allocate them: a
// downloaded file must not be able to exhaust memory through its header.
constexpr unsigned kMaxImageSide = 16384;
constexpr unsigned long long kMaxImagePixels = 64ull << 20;
inline bool imageSizeAllowed(unsigned long w, unsigned long h) {
  return w <= kMaxImageSide && h <= kMaxImageSide && 1ull * w * h <= kMaxImagePixels;
}

// The format of encoded bytes by their magic number.
ImageFormat detectImageFormat(const uint8_t* data, size_t size);

class Image {
 public:
  Image() = default;
  Image(int width, int height, Color4B fill = {0, 0, 0, 0});

  // Decodes PNG or JPEG bytes. On failure the image is left empty, the
  // reason is logged and false is returned.
  bool decode(const uint8_t* data, size_t size);
  bool decode(const std::vector<uint8_t>& bytes) { return decode(bytes.data(), bytes.size()); }
  // Reads and decodes a file.
  bool load(const std::string& path);

  // PNG keeps alpha; JPEG stores red, green and blue only (alpha dropped).
  bool encode(ImageFormat format, std::vector<uint8_t>& out, int jpegQuality = 90) const;
  // Encodes and writes atomically (files::writeFileAtomic).
  bool save(const std::string& path, ImageFormat format, int jpegQuality = 90) const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  // width * height * 4 bytes, row 0 at the top.
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // (x, y) counted from the top left corner.
  Color4B pixel(int x, int y) const;
  void setPixel(int x, int y, Color4B c);

  void flipVertically();
  void premultiplyAlpha();
  void unpremultiplyAlpha();

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

// Codec entry points (one file each); they fill `out` or log and fail.
bool decodePng(const uint8_t* data, size_t size, Image& out);
bool decodeJpeg(const uint8_t* data, size_t size, Image& out);
bool encodePng(const Image& image, std::vector<uint8_t>& out);
bool encodeJpeg(const Image& image, int quality, std::vector<uint8_t>& out);

}  // namespace vz
