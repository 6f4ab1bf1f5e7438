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

// What one decode may take. A picture beyond a limit is refused, as early
// as its header shows it, and otherwise as soon as the decoder reaches the
// limit: a small file must not be able to claim memory or time out of all
// proportion to itself (a progressive JPEG can ask for thousands of passes
// over a huge picture, a PNG for a huge picture of compressed zeros).
struct DecodeLimits {
  unsigned maxSide = 0;                   // pixels a side
  unsigned long long maxPixels = 0;       // width * height
  unsigned long long maxMemoryBytes = 0;  // the pixels and the decoder's own buffers; 0 = any
  int maxScans = 0;                       // scans of a progressive JPEG; 0 = any
  double maxSeconds = 0;                  // time of one decode; 0 = any
  // A JPEG that libjpeg reports as damaged (cut short, corrupt entropy data)
  // is refused instead of shown with its missing part grey.
  bool refuseDamaged = false;

  bool sizeAllowed(unsigned long w, unsigned long h) const {
    return w <= maxSide && h <= maxSide && 1ull * w * h <= maxPixels;
  }
};

// Pictures of our own (the asset pack): large ones allowed, no clock.
inline constexpr DecodeLimits kOwnPictureLimits{16384, 64ull << 20, 0, 0, 0};
// Pictures from outside: downloads and the files of the writable directory.
// Posters and icons are far smaller than this; each decode ends within about
// two seconds on a slow phone, with at most 128 MiB.
inline constexpr DecodeLimits kOutsidePictureLimits{4096, 16ull << 20, 128ull << 20, 100, 2.0};

// The format of encoded bytes by their magic number.
ImageFormat detectImageFormat(const uint8_t* data, size_t size);

class Image {
 public:
  Image() = default;
  Image(int width, int height, Color4B fill = {0, 0, 0, 0});

  // Decodes PNG or JPEG bytes within `limits`. On failure (bytes that are
  // no picture, or a limit reached) the image is left empty, false is
  // returned and the reason is logged, or, when `whyNot` is given, put there
  // instead (a decode on another thread leaves the log to the main thread).
  bool decode(const uint8_t* data, size_t size, const DecodeLimits& limits = kOwnPictureLimits,
              std::string* whyNot = nullptr);
  bool decode(const std::vector<uint8_t>& bytes, const DecodeLimits& limits = kOwnPictureLimits,
              std::string* whyNot = nullptr) {
    return decode(bytes.data(), bytes.size(), limits, whyNot);
  }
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

// Codec entry points (one file each); they fill `out`, or fail with the
// reason in `error` (decoders log nothing; encoders log).
bool decodePng(const uint8_t* data, size_t size, const DecodeLimits& limits, Image& out,
               std::string& error);
bool decodeJpeg(const uint8_t* data, size_t size, const DecodeLimits& limits, Image& out,
                std::string& error);
bool encodePng(const Image& image, std::vector<uint8_t>& out);
bool encodeJpeg(const Image& image, int quality, std::vector<uint8_t>& out);

}  // namespace vz
