// PNG through libpng's simplified API.
#include <png.h>

#include <cstring>

#include "engine/base/log.h"
#include "engine/render/image.h"

namespace vz {

bool decodePng(const uint8_t* data, size_t size, Image& out) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) {
    log("image: bad PNG: %s", png.message);
    return false;
  }
  if (!imageSizeAllowed(png.width, png.height)) {
    log("image: PNG of %ux%u is too large", png.width, png.height);
    png_image_free(&png);
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  Image decoded(static_cast<int>(png.width), static_cast<int>(png.height));
  if (decoded.empty() ||
      !png_image_finish_read(&png, nullptr, decoded.pixels().data(), 0, nullptr)) {
    log("image: bad PNG: %s", png.message);
    png_image_free(&png);
    return false;
  }
  out = std::move(decoded);
  return true;
}

bool encodePng(const Image& image, std::vector<uint8_t>& out) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width());
  png.height = static_cast<png_uint_32>(image.height());
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels().data(), 0, nullptr)) {
    log("image: PNG encoding failed: %s", png.message);
    return false;
  }
  out.resize(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels().data(), 0, nullptr)) {
    log("image: PNG encoding failed: %s", png.message);
    out.clear();
    return false;
  }
  out.resize(size);
  return true;
}

}  // namespace vz
