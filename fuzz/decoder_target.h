// The body of the PNG and JPEG targets: one decoder on any bytes a server
// may send as a poster or an icon, within the limits of pictures from outside.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/image.h"
#include "fuzz/fuzz_check.h"

namespace vz::fuzz {

using Decoder = bool (*)(const uint8_t*, size_t, const DecodeLimits&, Image&, std::string&);

inline int decodeWithin(Decoder decode, const uint8_t* data, size_t size) {
  Image image;
  std::string error;
  if (decode(data, size, kOutsidePictureLimits, image, error)) {
    require(kOutsidePictureLimits.sizeAllowed(image.width(), image.height()), "within the limits");
    require(image.pixels().size() == 4ull * image.width() * image.height(), "whole rows");
  } else {
    require(image.empty(), "a refused picture leaves nothing");
    require(!error.empty(), "a refusal says why");
  }
  return 0;
}

}  // namespace vz::fuzz
