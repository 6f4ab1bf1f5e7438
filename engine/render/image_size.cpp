#include "engine/render/image_size.h"

#include "engine/render/image.h"

namespace vz {
namespace {

uint32_t bigEndian(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

// The first chunk after the signature must be IHDR: length 13, then the
// width and height as 32-bit big-endian numbers.
bool pngSize(const uint8_t* data, size_t size, uint32_t& w, uint32_t& h) {
  if (size < 24 || bigEndian(data + 8, 4) != 13 || bigEndian(data + 12, 4) != 0x49484452)
    return false;
  w = bigEndian(data + 16, 4);
  h = bigEndian(data + 20, 4);
  return true;
}

// Walks the markers to the first start of frame (SOF0 to SOF15 but for
// the Huffman, arithmetic and JPG-extension markers): precision, then
// height and width as 16-bit big-endian numbers.
bool jpegSize(const uint8_t* data, size_t size, uint32_t& w, uint32_t& h) {
  size_t at = 2;
  while (at + 4 <= size) {
    if (data[at] != 0xff) return false;
    const uint8_t marker = data[at + 1];
    if (marker == 0xff) {  // padding
      ++at;
      continue;
    }
    if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
      at += 2;  // markers without a length
      continue;
    }
    const uint32_t length = bigEndian(data + at + 2, 2);
    if (length < 2) return false;
    const bool frame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      if (length < 7 || at + 9 > size) return false;
      h = bigEndian(data + at + 5, 2);
      w = bigEndian(data + at + 7, 2);
      return true;
    }
    if (marker == 0xd9 || marker == 0xda) return false;  // end, or scan before any frame
    at += 2 + length;
  }
  return false;
}

}  // namespace

bool readImageSize(const uint8_t* data, size_t size, int& width, int& height,
                   const DecodeLimits& limits) {
  uint32_t w = 0, h = 0;
  bool ok = false;
  switch (detectImageFormat(data, size)) {
    case ImageFormat::Png:
      ok = pngSize(data, size, w, h);
      break;
    case ImageFormat::Jpeg:
      ok = jpegSize(data, size, w, h);
      break;
    case ImageFormat::Unknown:
      break;
  }
  if (!ok || w == 0 || h == 0 || !limits.sizeAllowed(w, h)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace vz
